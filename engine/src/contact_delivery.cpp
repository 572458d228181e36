/*
 * Tells the engine's own physics components from others, answers whether a contact has any
 * listener, and counts freed physics parts.
 */
#include "contact_delivery.h"

#include <algorithm>
#include <array>

#include "engine/character_controller.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

namespace engine::detail {

namespace {
using Infos = std::array<const ClassInfo*, 15>;

// The registry is asked once, on first use; the array's length must follow the list, as a
// shortfall would leave null entries.
const Infos& physicsInfos() {
    static const Infos infos = [] {
        ClassRegistry& r = ClassRegistry::instance();
        return Infos{&r.of<Rigidbody2D>(),       &r.of<BoxCollider2D>(),   &r.of<CircleCollider2D>(),
                     &r.of<PolygonCollider2D>(), &r.of<EdgeCollider2D>(),  &r.of<CapsuleCollider2D>(),
                     &r.of<HingeJoint2D>(),      &r.of<Rigidbody>(),       &r.of<BoxCollider>(),
                     &r.of<SphereCollider>(),    &r.of<CapsuleCollider>(), &r.of<MeshCollider>(),
                     &r.of<CharacterController>(), &r.of<Collider2D>(),    &r.of<Collider>()};
    }();
    return infos;
}
}  // namespace

// Compares class info by identity, so a derived class with its own info is not matched.
bool isPhysicsPart(const Component& c) {
    const ClassInfo* info = &c.classInfo();
    for (const ClassInfo* p : physicsInfos())
        if (p == info) return true;
    return false;
}

bool hasHandlers(SceneObject* shapeObject, SceneObject* bodyObject, unsigned flags) {
    bool any = false;
    forEachHandler(shapeObject, bodyObject, flags, [&](Component*) { any = true; });
    return any;
}

namespace {
// Only grows, so comparing it with a remembered value shows whether a part was freed in between.
std::uint64_t g_physicsPartsFreed = 0;
}

std::uint64_t physicsPartsFreed() { return g_physicsPartsFreed; }
void notePhysicsPartFreed() { ++g_physicsPartsFreed; }

}  // namespace engine::detail
