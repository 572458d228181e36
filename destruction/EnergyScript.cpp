#include "destruction/EnergyScript.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/AdaptorPlayer.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {

AdaptorPlayer& healthOf(engine::Ref<CharacterMove>& player) {
    if (!player) player = zStaticUtils::getPlayer();
    AdaptorPlayer* health = player.checked()->getAdaptorPlayer();
    if (!health) throw engine::MissingReferenceError("the hero has no health record");
    return *health;
}

}  // namespace

void EnergyScript::start() { player = zStaticUtils::getPlayer(); }

void EnergyScript::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (healthOf(player).getHealthPoints() >= AdaptorPlayer::health_10) {
        if (refusalClip) engine::SoundManager::playEffect(refusalClip);
        return;
    }
    increaseHealthPoint();
    if (const engine::SceneObject* burst = exp.get())
        engine::SceneObject::instantiate(*burst, object().position(), burst->rotation());
    object().setActive(false);
}

void EnergyScript::increaseHealthPoint() {
    AdaptorPlayer& health = healthOf(player);
    const int points = std::min(health.getHealthPoints() + 2, AdaptorPlayer::health_10);
    health.setHelathPoints(points);
    health.setImageHealtByInt(points);
}

ENGINE_REGISTER_COMPONENT(EnergyScript, r) {
    r.field("exp", &EnergyScript::exp);
    r.field("refusalClip", &EnergyScript::refusalClip);
    r.method("increaseHealthPoint", &EnergyScript::increaseHealthPoint);
}
