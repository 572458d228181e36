/*
 * Ends a barrier in one of two ways, by a timer set at start or by one shot more than it can
 * absorb; both lead to distruggiBarriera, which places the explosions and removes the object. The
 * push on the hero is separate and changes nothing in the count or the timer.
 */
#include "destruction/BarrierCounter.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {

// Entry of the projectile-explosion list the barrier ends with.
constexpr std::size_t kBarrierEndExplosion = 4;
constexpr float kBarrierPush = 500;

}  // namespace

void BarrierCounter::start() {
    if (currentDuration > 0) invoke("distruggiBarriera", currentDuration);
}

void BarrierCounter::incraseHit(int) {
    // With maxBarrier 6, six shots bring currentHit from 0 to 6 and the seventh ends the barrier.
    // Absorbed shots do not restart the timer.
    if (currentHit < maxBarrier) {
        ++currentHit;
        return;
    }
    distruggiBarriera();
}

void BarrierCounter::distruggiBarriera() {
    // The shared list must hold at least five entries, as the index counts from 0.
    const engine::Ref<engine::SceneObject>& boom = zStaticUtils::getListEsplosioniProiettili()->at(kBarrierEndExplosion);
    const engine::Vector3 at = object().position();
    // A barrier at x 10 gets its explosions at x 10.5 and 11.5, with its own y and z.
    for (float dx : {0.5f, 1.5f}) {
        engine::SceneObject* copy = zStaticUtils::istanziaNoPooler(boom);
        copy->setPosition({at.x + dx, at.y, at.z});
    }
    engine::SceneObject::destroy(&object());
}

void BarrierCounter::spostaPlayer() {
    const CharacterMove* hero = player.get();
    if (!hero || !isBarrierCircle) return;
    // The force is relative to the hero's body, and haRuotato picks its sign: +500 along x when
    // set, -500 when not.
    hero->rb.checked()->addRelativeForce({hero->haRuotato ? kBarrierPush : -kBarrierPush, 0});
}

ENGINE_REGISTER_COMPONENT(BarrierCounter, r) {
    r.field("maxBarrier", &BarrierCounter::maxBarrier);
    r.field("currentHit", &BarrierCounter::currentHit);
    r.field("currentDuration", &BarrierCounter::currentDuration);
    r.field("isBarrierCircle", &BarrierCounter::isBarrierCircle);
    r.field("player", &BarrierCounter::player);
    r.method("incraseHit", &BarrierCounter::incraseHit);
    r.method("distruggiBarriera", &BarrierCounter::distruggiBarriera);
    r.method("spostaPlayer", &BarrierCounter::spostaPlayer);
}
