/*
 * Writes the local position once, replacing the one the object was placed with; changing the
 * fields after that moves nothing by itself.
 */
#include "utils/BlobFakeParameter.h"

#include "engine/scene_object.h"

void BlobFakeParameter::start() {
    object().setLocalPosition({parameterPosX, parameterPosY, isEnableZ ? parameterPosZ : 0});
}

ENGINE_REGISTER_COMPONENT(BlobFakeParameter, r) {
    r.field("isEnableZ", &BlobFakeParameter::isEnableZ);
    r.field("parameterPosX", &BlobFakeParameter::parameterPosX);
    r.field("parameterPosY", &BlobFakeParameter::parameterPosY);
    r.field("parameterPosZ", &BlobFakeParameter::parameterPosZ);
}
