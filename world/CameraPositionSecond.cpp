#include "world/CameraPositionSecond.h"

ENGINE_REGISTER_COMPONENT(CameraPositionSecond, r) {
    r.field("targetCamera", &CameraPositionSecond::targetCamera);
    r.method("startCameraPosition", &CameraPositionSecond::startCameraPosition);
}
