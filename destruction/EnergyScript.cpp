/*
 * A touch either heals the hero and uses the battery up, or answers with a pulse and a refusal
 * sound. onTriggerEnter chooses by the hero's current health; on the healing path
 * instantiateExplosion removes the picture and explosionStart spawns the burst, throws the pieces
 * and schedules the removal. isEnter marks a battery that has burst, and isSoundPlay mutes the
 * refusal for a while. waitSound and destroyElement are invoked by name, so a rename has to change
 * those strings and the registration too.
 */
#include "destruction/EnergyScript.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/particle_system.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/wait.h"
#include "player/AdaptorPlayer.h"
#include "player/CharacterMove.h"
#include "utils/TranslateFromAsset.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

const char* const kEnergyScaleState = "energy_scale_real";
constexpr float kEnergyScaleSpeed = 2;
constexpr float kEnergyRefusalLock = 2;
constexpr float kEnergyRemoveAfter = 2;
constexpr float kEnergyPieceWait = 2;

// Looks the hero up again if the stored reference is empty, and throws when the health record is
// null, so callers can use the result unchecked.
AdaptorPlayer& healthOf(engine::Ref<CharacterMove>& player) {
    if (!player) player = zStaticUtils::getPlayer();
    AdaptorPlayer* health = player.checked()->getAdaptorPlayer();
    if (!health) throw engine::MissingReferenceError("the hero has no health record");
    return *health;
}

}  // namespace

// Entry i launches listaElementExp[i]: the third piece, for example, gets speed 1 and an angle of
// 92 degrees.
const EnergyScript::Throw EnergyScript::kThrows[6] = {{1, 50}, {2, -70}, {1, 92}, {2, -170}, {1, 120}, {1, -40}};

void EnergyScript::start() {
    animatorEnergy = getComponent<engine::Animator>();
    zStaticUtils::preloadSoundRuntime(z_nomi::snd_power_up, this);
    zStaticUtils::preloadSoundRuntime(z_nomi::snd_power_up_not, this);
    zStaticUtils::rotateAngleZ(&object(), static_cast<float>(zStaticUtils::randomRangeRotate(0, 360)));
    player = zStaticUtils::getPlayer();
}

void EnergyScript::onTriggerEnter(engine::Collider& other) {
    if (healthOf(player).getHealthPoints() < AdaptorPlayer::health_10) {
        // One heal per battery: the battery stays 2 s after its burst.
        if (!other.compareTag("Player") || isEnter) return;
        increaseHealthPoint();
        instantiateExplosion();
        // Without a burst the battery is used up at once.
        if (!exp) object().setActive(false);
        // A heal from 8 or 9 points fills the health, so the next contact would take the refusal
        // path; the lock keeps that sound from following the heal at once.
        lockRefusal();
        return;
    }
    if (engine::Animator* pulse = animatorEnergy.get())
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeed(kEnergyScaleState, pulse, kEnergyScaleSpeed);
    if (isSoundPlay) return;
    engine::SoundManager::playEffect(z_nomi::snd_power_up_not);
    lockRefusal();
}

void EnergyScript::lockRefusal() {
    isSoundPlay = true;
    // Cancelling first restarts the wait, so an earlier pending call cannot lift the new lock too
    // soon.
    cancelInvoke("waitSound");
    invoke("waitSound", kEnergyRefusalLock);
}

void EnergyScript::increaseHealthPoint() {
    AdaptorPlayer& health = healthOf(player);
    // 5 points become 7, while 9 would become 11 and is cut to 10.
    const int points = std::min(health.getHealthPoints() + 2, AdaptorPlayer::health_10);
    health.setHelathPoints(points);
    health.setImageHealtByInt(points);
}

void EnergyScript::instantiateExplosion() {
    if (!exp) return;
    if (engine::SceneObject* picture = batteryEnergy.get()) engine::SceneObject::destroy(picture);
    explosionStart();
}

void EnergyScript::explosionStart() {
    const engine::Vector3 at = object().position();
    // isEnter is still false at the first call, since it is set only at the end of this method. A
    // repeated call spawns no second burst, but it throws the pieces again and restarts the
    // removal delay.
    if (const engine::SceneObject* burst = exp.get(); burst && !isEnter) {
        engine::SoundManager::playEffect(z_nomi::snd_power_up);
        engine::SceneObject* copy = engine::SceneObject::instantiate(*burst, at, burst->rotation());
        if (copy->getComponent<engine::ParticleSystem>()) {
            engine::SceneObject* sparks = engine::SceneObject::instantiate(*copy, at, copy->rotation());
            sparks->getComponent<engine::ParticleSystem>()->play();
        }
    }
    // The shorter of the two lists sets the limit, so surplus pieces stay untouched; an empty slot
    // is skipped without shifting the launches of the others.
    for (std::size_t i = 0; i < std::size(kThrows) && i < listaElementExp.size(); ++i)
        if (listaElementExp[i])
            startRoutine(ExplosionGeneralCourutine(kThrows[i].speed, kThrows[i].angle, 0, listaElementExp[i]));
    cancelInvoke("destroyElement");
    invoke("destroyElement", kEnergyRemoveAfter);
    isEnter = true;
}

engine::Routine EnergyScript::ExplosionGeneralCourutine(float speed, float angle, float,
                                                        engine::Ref<engine::SceneObject> pezzoCadavere) {
    engine::SceneObject& piece = *pezzoCadavere.checked();
    piece.setActive(true);
    piece.setPosition(object().position());
    if (auto* mover = piece.getComponent<TranslateFromAsset>()) mover->speed = speed;
    zStaticUtils::rotateAngleZ(pezzoCadavere, angle);
    co_await engine::wait::seconds(kEnergyPieceWait);
}

void EnergyScript::waitSound() { isSoundPlay = false; }

void EnergyScript::destroyElement() { engine::SceneObject::destroy(&object()); }

void EnergyScript::posizoneEsplosione(engine::Vector3 p) {
    // The burst and the pieces start from the object's position, so moving the battery moves them
    // too. z is taken from p without an offset.
    object().setPosition({p.x + offsetStartX, p.y + offsetStartY, p.z});
}

ENGINE_REGISTER_COMPONENT(EnergyScript, r) {
    r.field("exp", &EnergyScript::exp);
    r.field("batteryEnergy", &EnergyScript::batteryEnergy);
    r.field("offsetStartY", &EnergyScript::offsetStartY);
    r.field("offsetStartX", &EnergyScript::offsetStartX);
    r.field("listaElementExp", &EnergyScript::listaElementExp);
    r.method("increaseHealthPoint", &EnergyScript::increaseHealthPoint);
    r.method("instantiateExplosion", &EnergyScript::instantiateExplosion);
    r.method("explosionStart", &EnergyScript::explosionStart);
    r.method("waitSound", &EnergyScript::waitSound);
    r.method("destroyElement", &EnergyScript::destroyElement);
    r.method("posizoneEsplosione", &EnergyScript::posizoneEsplosione);
}
