/*
 * Collects the direct children at start, works out one shift and adds it to each child sprite's
 * order, so their order among themselves stays the same. Children without a sprite renderer are
 * skipped.
 */
#include "utils/OrderLayerFrom.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/renderer.h"
#include "utils/zStaticUtils.h"

namespace {
engine::SpriteRenderer* spriteOf(const engine::Ref<engine::SceneObject>& child) {
    engine::SceneObject* o = child.get();
    return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
}
}  // namespace

void OrderLayerFrom::start() {
    lista = zStaticUtils::getChildList(gameObject());
    // Needs lista filled, and must come before the loop, which changes the orders it reads.
    const int shift = inPositivo ? decreaseIfPositive() : sortPadre;
    for (const auto& child : lista)
        if (engine::SpriteRenderer* s = spriteOf(child)) s->sortingOrder += shift;
    // Applied once: the component goes away.
    engine::SceneObject::destroy(this);
}

int OrderLayerFrom::decreaseIfPositive() {
    // Starting at 0 ignores positive orders. With orders -5 and 3 and sortPadre 2, the shift is
    // |-5 - 2| = 7, giving 2 and 10.
    int lowest = 0;
    for (const auto& child : lista)
        if (engine::SpriteRenderer* s = spriteOf(child)) lowest = std::min(lowest, s->sortingOrder);
    // 64 bits: the distance between two 32-bit orders may not fit in 32.
    return static_cast<int>(std::llabs(static_cast<std::int64_t>(lowest) - sortPadre));
}

ENGINE_REGISTER_COMPONENT(OrderLayerFrom, r) {
    r.field("sortPadre", &OrderLayerFrom::sortPadre);
    r.field("inPositivo", &OrderLayerFrom::inPositivo);
    r.field("lista", &OrderLayerFrom::lista);
    r.method("decreaseIfPositive", &OrderLayerFrom::decreaseIfPositive);
}
