/*
 * Holds its own list and counter and leaves the copying and cycling to the cyclic_pool helpers.
 */
#include "utils/ObjectPoller2.h"

#include "engine/scene_object.h"
#include "utils/ObjectPooler.h"

void ObjectPoller2::awake() { current = this; }

void ObjectPoller2::start() {
    // The rename needs a template; without one the name stays and start still sets an empty list.
    if (pooledObject) object().setName(pooledObject->name());
    listPooledObject = cyclic_pool::makeCopies(pooledObject, pulledAmount);
}

engine::SceneObject* ObjectPoller2::getPooledObject() {
    if (!listPooledObject) return nullptr;
    return cyclic_pool::next(*listPooledObject, counter);
}

ENGINE_REGISTER_COMPONENT(ObjectPoller2, r) {
    r.field("pooledObject", &ObjectPoller2::pooledObject);
    r.field("pulledAmount", &ObjectPoller2::pulledAmount);
    r.field("willGrow", &ObjectPoller2::willGrow);
}
