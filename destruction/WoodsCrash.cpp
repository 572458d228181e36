#include "destruction/WoodsCrash.h"

#include "engine/physics3d.h"

void WoodsCrash::startExp() {
    if (isEsploso) return;
    isEsploso = true;
    if (auto* box = getComponent<engine::BoxCollider>()) box->isTrigger = true;
    // Still to come: the break effect and sound of the block's material, its coins, and moving it out of play.
}

ENGINE_REGISTER_COMPONENT(WoodsCrash, r) {
    r.field("isCassa", &WoodsCrash::isCassa);
    r.field("isGameLeops", &WoodsCrash::isGameLeops);
    r.method("startExp", &WoodsCrash::startExp);
}
