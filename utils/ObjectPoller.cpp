/*
 * Registers the ten numbered poolers and defines the two that rename their object. For those,
 * awake publishes the instance, start renames the object and fills the list, and requests then
 * cycle through that list.
 */
#include "utils/ObjectPoller.h"

#include "engine/scene_object.h"

template <int N>
void ObjectPoller<N, true>::awake() {
    current = this;
}

template <int N>
void ObjectPoller<N, true>::start() {
    // Without a template the object keeps its own name and the list is set but empty.
    if (pooledObject) this->object().setName(pooledObject->name());
    listPooledObject = cyclic_pool::makeCopies(pooledObject, pulledAmount);
}

template <int N>
engine::SceneObject* ObjectPoller<N, true>::getPooledObject() {
    // An unset list means start has not run; an empty one gets its nullptr from next.
    if (!listPooledObject) return nullptr;
    return cyclic_pool::next(*listPooledObject, counter);
}

// The header declares these two extern, so their members must be instantiated here or other files
// would fail to link.
template class ObjectPoller<1>;
template class ObjectPoller<2>;

namespace {

// A template because the two classes share no base that holds these fields.
template <class P>
void registerNamingPooler(engine::ClassBuilder<P>& r) {
    r.field("pooledObject", &P::pooledObject);
    r.field("pulledAmount", &P::pulledAmount);
    r.field("willGrow", &P::willGrow);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ObjectPoller1, r) { registerNamingPooler(r); }
ENGINE_REGISTER_COMPONENT(ObjectPoller2, r) { registerNamingPooler(r); }
ENGINE_REGISTER_COMPONENT(ObjectPoller3, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller4, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller5, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller6, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller7, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller8, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller9, r) { r.inherits<ObjectPooler>(); }
ENGINE_REGISTER_COMPONENT(ObjectPoller10, r) { r.inherits<ObjectPooler>(); }
