/*
 * Copies a template once at start, then serves requests by moving a counter round the list. The
 * list and counter belong to the calling pooler; the helpers keep no state.
 */
#include "utils/ObjectPooler.h"

#include "engine/scene_object.h"

namespace cyclic_pool {

ObjectList makeCopies(const engine::Ref<engine::SceneObject>& pooledObject, int pulledAmount) {
    ObjectList list;
    for (int i = 0; i < pulledAmount; ++i) {
        if (!pooledObject) continue;
        engine::SceneObject* copy = engine::SceneObject::instantiate(*pooledObject);
        copy->setActive(false);
        list.emplace_back(copy);
    }
    return list;
}

engine::SceneObject* next(const ObjectList& list, int& counter) {
    // With 20 copies the requests give indices 1 to 19, then 1 again, whether or not that copy is
    // still in use. With one copy the counter becomes 1, past the end, so the result is nullptr.
    if (counter + 1 == static_cast<int>(list.size()))
        counter = 1;
    else
        ++counter;
    if (counter < 0 || counter >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(counter)].get();
}

}  // namespace cyclic_pool

void ObjectPooler::awake() { current = this; }

void ObjectPooler::start() { listPooledObject = cyclic_pool::makeCopies(pooledObject, pulledAmount); }

engine::SceneObject* ObjectPooler::getPooledObject() {
    if (!listPooledObject) return nullptr;
    return cyclic_pool::next(*listPooledObject, counter);
}

ENGINE_REGISTER_COMPONENT(ObjectPooler, r) {
    r.field("pooledObject", &ObjectPooler::pooledObject);
    r.field("pulledAmount", &ObjectPooler::pulledAmount);
    r.field("willGrow", &ObjectPooler::willGrow);
}
