/*
 * Adjusts the group once at start: first the depth of the whole group, then sorting orders by
 * child index, so the order of the children in the hierarchy matters. Objects without a sprite are
 * skipped.
 */
#include "utils/BallsOrderLayer.h"

#include <algorithm>

#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace {
constexpr int kOrderStep = 10;

void lowerOrder(const engine::SceneObject* o) {
    if (!o) return;
    if (auto* s = o->getComponent<engine::SpriteRenderer>()) s->sortingOrder -= kOrderStep;
}
}  // namespace

void BallsOrderLayer::start() {
    engine::SceneObject& self = object();
    engine::Vector3 p = self.position();
    p.z += 10;
    self.setPosition(p);

    const int count = self.childCount();
    if (count <= 4) return;
    lowerOrder(&self);
    for (int i = 0; i < 4; ++i) lowerOrder(self.child(i));
    // Children 4 and 5 carry a sprite of their own and one on their first child.
    for (int i = 4; i < std::min(count, 6); ++i) {
        // Five children give only child 4 here, six or more give 4 and 5; children from index 6 on
        // keep their order.
        engine::SceneObject* c = self.child(i);
        lowerOrder(c);
        if (c->childCount() > 0) lowerOrder(c->child(0));
    }
}

ENGINE_REGISTER_COMPONENT(BallsOrderLayer, r) {}
