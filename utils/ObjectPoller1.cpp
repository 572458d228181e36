/*
 * Makes its copies at start through the shared cyclic_pool helpers and hands them out in turn. A
 * later instance's awake replaces the earlier one in current.
 */
#include "utils/ObjectPoller1.h"

#include "engine/scene_object.h"
#include "utils/ObjectPooler.h"

void ObjectPoller1::awake() { current = this; }

void ObjectPoller1::start() {
    if (pooledObject) object().setName(pooledObject->name());
    listPooledObject = cyclic_pool::makeCopies(pooledObject, pulledAmount);
}

engine::SceneObject* ObjectPoller1::getPooledObject() {
    // The list is set in start, so earlier requests stop here and leave counter unchanged.
    if (!listPooledObject) return nullptr;
    return cyclic_pool::next(*listPooledObject, counter);
}

ENGINE_REGISTER_COMPONENT(ObjectPoller1, r) {
    r.field("pooledObject", &ObjectPoller1::pooledObject);
    r.field("pulledAmount", &ObjectPoller1::pulledAmount);
    r.field("willGrow", &ObjectPoller1::willGrow);
}
