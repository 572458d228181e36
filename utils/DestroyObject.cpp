/*
 * Exposes one method, callable by name, that destroys the component's own object.
 */
#include "utils/DestroyObject.h"

#include "engine/scene_object.h"

void DestroyObject::DestroyGameObject() { engine::SceneObject::destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(DestroyObject, r) { r.method("DestroyGameObject", &DestroyObject::DestroyGameObject); }
