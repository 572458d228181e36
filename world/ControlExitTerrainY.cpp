/*
 * Raises a flag on the hero's PlayerInput when a 3D collider tagged Player enters and clears it on
 * exit. The hero is cached at start, but his PlayerInput is looked up at each event.
 */
#include "world/ControlExitTerrainY.h"

#include "engine/physics3d.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

namespace {
// Goes from the hero through his input object to the component, giving null if a step is missing;
// both callers test for that.
PlayerInput* exitZoneMover(CharacterMove* hero) {
    if (!hero) return nullptr;
    engine::SceneObject* input = hero->getPInput();
    return input ? input->getComponent<PlayerInput>() : nullptr;
}
}  // namespace

void ControlExitTerrainY::start() { player = zStaticUtils::getPlayer(); }

void ControlExitTerrainY::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    PlayerInput* mover = exitZoneMover(player.get());
    if (mover && !mover->getIsControlExitTerrainY()) mover->setIsControlExitTerrainY(true);
}

void ControlExitTerrainY::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (PlayerInput* mover = exitZoneMover(player.get())) mover->setIsControlExitTerrainY(false);
}

ENGINE_REGISTER_COMPONENT(ControlExitTerrainY, r) {}
