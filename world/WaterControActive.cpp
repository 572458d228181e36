/*
 * The hide is always a delayed deactiveWater call. Entering the volume and the height check in
 * update both cancel a pending call before scheduling their own, so the latest one sets the time.
 * The triggers show the water again, while deactiveWater hides it and lets update schedule anew.
 * Until start finds a water object, idle_ keeps update and the triggers off.
 */
#include "world/WaterControActive.h"

#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/Water.h"

using engine::SceneObject;

namespace {
constexpr float kFirstLookSeconds = 0.5f;
constexpr float kNextLookSeconds = 5;
}  // namespace

void WaterControActive::start() {
    player = zStaticUtils::getPlayer();
    if (!water) return;
    idle_ = false;
    invoke("deactiveWater", kFirstLookSeconds);
    if (SceneObject* marker = levlWater_UP_Position.get()) {
        posizioneMAxYWAter = marker->position();
        SceneObject::destroy(marker);
    } else {
        engine::Log::error(describe() + ": no levlWater_UP_Position marker; the water's top is taken at 0");
    }
}

void WaterControActive::update() {
    if (idle_) return;
    CharacterMove* hero = player.get();
    SceneObject* w = water.get();
    if (!hero || !w) return;
    const float y = hero->object().position().y;
    // With the top at y 10 the band runs from 8 to 12: a hero at 12.5 is outside, one at exactly
    // 12 still inside.
    const bool outsideBand = y > posizioneMAxYWAter.y + kBand || y < posizioneMAxYWAter.y - kBand;
    if (outsideBand && w->activeSelf() && !isOVerCall) {
        cancelInvoke("deactiveWater");
        invoke("deactiveWater", kNextLookSeconds);
        // The class has no exit handler, so the flag falls here; WaterStartControl reads it.
        isInWater = false;
        // Without this flag each update outside the band would restart the 5 s, and the hide would
        // not come while he stays there.
        isOVerCall = true;
    }
}

void WaterControActive::deactiveWater() {
    SceneObject* w = water.get();
    CharacterMove* hero = player.get();
    if (!w || !w->activeSelf() || !hero) return;
    if (!hero->getIsNuota()) {
        // Flattened before hiding, so that old waves do not reappear when the water is next shown.
        if (Water* surface = w->getComponent<Water>()) surface->resetVelocty();
        w->setActive(false);
    }
    // Cleared for a swimming hero too, so that update can schedule another try if he is outside
    // the band.
    isOVerCall = false;
}

void WaterControActive::WaterStartControl() {
    if (!isInWater)
        if (SceneObject* w = water.get()) w->setActive(false);
}

void WaterControActive::onTriggerEnter(engine::Collider& other) {
    if (idle_ || !other.compareTag(z_nomi::collison_player3d)) return;
    cancelInvoke("deactiveWater");
    invoke("deactiveWater", kNextLookSeconds);
    isInWater = true;
    if (SceneObject* w = water.get()) w->setActive(true);
}

void WaterControActive::onTriggerStay(engine::Collider& other) {
    if (idle_ || !other.compareTag(z_nomi::collison_player3d)) return;
    isInWater = true;
    if (SceneObject* w = water.get()) w->setActive(true);
}

ENGINE_REGISTER_COMPONENT(WaterControActive, r) {
    r.field("water", &WaterControActive::water);
    r.field("levlWater_UP_Position", &WaterControActive::levlWater_UP_Position);
    r.field("isInWater", &WaterControActive::isInWater);
    r.field("isOVerCall", &WaterControActive::isOVerCall);
    r.method("deactiveWater", &WaterControActive::deactiveWater);
    r.method("WaterStartControl", &WaterControActive::WaterStartControl);
}
