/*
 * Changes the vertical force of the ball game when the hero's shape enters, then destroys the
 * switch. The static changeSpeedIsChange picks the branch for whichever switch is reached next, so
 * the switches need no links to each other.
 */
#include "world/ChangeSpeed.h"

#include "destruction/ExplosionThread.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

void ChangeSpeed::start() {
    zStaticUtils::getBarrierGreenGravity();
    changeSpeedIsChange = false;
    player = zStaticUtils::getPlayer();
    playerInput = zStaticUtils::getPlayerInput();
    threadExp = std::make_shared<ExplosionThread>(player.get());
}

void ChangeSpeed::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (PlayerInput* mover = playerInput.get()) {
        // With ptenzaGiocoPalla at 60 and the default oldSpeed, the first switch sets 60 and the
        // second sets 105.5.
        if (changeSpeedIsChange) {
            mover->istanziaBarrier(true);
            mover->setPtenzaGiocoPalla(oldSpeed);
            changeSpeedIsChange = false;
        } else {
            mover->setPtenzaGiocoPalla(ptenzaGiocoPalla);
            changeSpeedIsChange = true;
            mover->istanziaBarrier(false);
        }
    }
    // Runs without a PlayerInput too; the shared flag then stays as it was.
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(ChangeSpeed, r) {
    r.field("ptenzaGiocoPalla", &ChangeSpeed::ptenzaGiocoPalla);
    r.field("oldSpeed", &ChangeSpeed::oldSpeed);
}
