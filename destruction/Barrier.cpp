/*
 * Decides which contacts count against a barrier and when it breaks. A contact passes through
 * onTriggerEnter to distruzioneBarriera, which either looks at the pillars or adds up weapon
 * power, and from there to esplosioneBarrier. The fade is started after each counted contact,
 * whether or not the barrier broke. awake must run first, since it picks the mode and finds the
 * boss and fade components the later steps use.
 */
#include "destruction/Barrier.h"

#include "enemies/Animazione3d.h"
#include "enemies/Autoregnerate.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/AnimationFadeInOut.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"

namespace {

const char* const kBarrierTargetAsse = "TargetAsse";

}  // namespace

void Barrier::awake() {
    if (const engine::SceneObject* boss = goAnim3d.get()) anim3d = boss->getComponent<Animazione3d>();
    // Overwrites whatever value the scene gave the flag: the list alone picks the mode. It is read
    // once, so a list filled later does not switch the barrier to pillar mode.
    isPirulettiExplosion = !listaPiruletti.empty();
    player = zStaticUtils::getPlayer();
    if (const engine::SceneObject* fade = fadeObject.get()) fadeAnim = fade->getComponent<AnimationFadeInOut>();
    if (AnimationFadeInOut* fade = fadeAnim.get()) fade->isLoop = false;
    else engine::Log::warning(describe() + ": no fade; its hits show no fade");
}

void Barrier::onTriggerEnter(engine::Collider& other) {
    const engine::Ref<engine::Collider> shape = &other;
    const bool hit = other.compareTag(z_nomi::bullet_pistol_one) || zStaticUtils::isSpada(shape) ||
                     zStaticUtils::isSpadaElectric(shape);
    if (hit) {
        // With the minions dead a weapon hit ends here, so it neither counts nor shows the fade.
        // The "TargetAsse" contact takes the other branch and skips this test.
        if (minionsAllDead()) return;
    } else if (other.object().name() != kBarrierTargetAsse) {
        return;
    }
    distruzioneBarriera();
    startFadeBarrier();
}

// A missing spawner, or one without Autoregnerate, gives false, so a barrier with no minions bound
// to it takes hits at any time.
bool Barrier::minionsAllDead() const {
    const engine::SceneObject* spawner = autoGenerateEnemy.get();
    if (!spawner) return false;
    const Autoregnerate* minions = spawner->getComponent<Autoregnerate>();
    return minions && minions->isEnemyDistrutti();
}

// A pillar is gone when its reference no longer holds an object; an entry left empty counts as
// gone too.
bool Barrier::allPillarsGone() const {
    for (const engine::Ref<engine::SceneObject>& pillar : listaPiruletti)
        if (pillar) return false;
    return true;
}

void Barrier::distruzioneBarriera() {
    // Pillar mode comes first and returns, so isVerde and the power count play no part while it is
    // set. Cutting the last pillar does not break the barrier by itself; that takes one more
    // counted hit.
    if (isPirulettiExplosion) {
        if (allPillarsGone()) esplosioneBarrier();
        return;
    }
    // A barrier with neither pillars nor the green flag only shows its fade when hit.
    if (!isVerde) return;
    // Each hit adds the power of the weapon selected at that moment. With puntiBarriera 10 and
    // power 4 the count goes 4, 8, 12, and the third hit breaks the barrier.
    counterHitBarriera += armSelect::getInstance()->getPowerBulletArmaSelect();
    if (counterHitBarriera >= puntiBarriera) esplosioneBarrier();
}

void Barrier::esplosioneBarrier() {
    const engine::SceneObject* effect = esplosioneBarriera.get();
    // Leaving before the boss is touched keeps his hit speed unchanged when the barrier cannot
    // break.
    if (!effect) return;
    if (Animazione3d* boss = anim3d.get()) boss->colpito_speed = boss->colpito_after_barriera;
    engine::SceneObject::instantiate(*effect, object().position(), effect->rotation());
    engine::SceneObject::destroy(&object());
}

void Barrier::startFadeBarrier() {
    if (AnimationFadeInOut* fade = fadeAnim.get()) fade->init();
}

ENGINE_REGISTER_COMPONENT(Barrier, r) {
    r.field("autoGenerateEnemy", &Barrier::autoGenerateEnemy);
    r.field("goAnim3d", &Barrier::goAnim3d);
    r.field("isPirulettiExplosion", &Barrier::isPirulettiExplosion);
    r.field("listaPiruletti", &Barrier::listaPiruletti);
    r.field("esplosioneBarriera", &Barrier::esplosioneBarriera);
    r.field("isVerde", &Barrier::isVerde);
    r.field("puntiBarriera", &Barrier::puntiBarriera);
    r.field("counterHitBarriera", &Barrier::counterHitBarriera);
    r.field("fadeObject", &Barrier::fadeObject);
    r.method("distruzioneBarriera", &Barrier::distruzioneBarriera);
    r.method("esplosioneBarrier", &Barrier::esplosioneBarrier);
    r.method("startFadeBarrier", &Barrier::startFadeBarrier);
}
