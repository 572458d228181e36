/*
 * Credits the touch to the input found at start, shows smoke where the toucher is, and then
 * destroys its own object so that it counts once.
 */
#include "world/OxygenCollider.h"

#include "destruction/ExplosionThread.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void OxygenCollider::start() {
    playerInput = zStaticUtils::getPlayerInput();
    expThread = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
}

void OxygenCollider::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    PlayerInput* mover = playerInput.get();
    // Without a mover the pickup stays in the scene instead of being spent for nothing.
    if (!mover) return;
    mover->addOxigen();
    if (expThread) expThread->fumo_blue_big_Coriuntine(other.object().position(), 0, 0);
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(OxygenCollider, r) { r.field("playerInput", &OxygenCollider::playerInput); }
