// The lasers in the hero's hands: the enemy side starts one on a laser
// shot's hit; the hero keeps which one runs, its looping sounds, and
// switches them all off on a weapon change, the shield, water or the end.
#include <string>
#include <utility>

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CLaserController.h"
#include "weapons/z_z_close_laser.h"

using engine::Ref;
using engine::SceneObject;

// Keeps three things in step: the flag for a running laser, the shared list of looping laser
// sounds and the ten laser objects. setIsLaserInExecute ends the listed loops whichever value it
// is given, so a new loop has to be started after it, not before. deattivaAllLaser is the full
// shutdown of flag, objects, hit targets, sounds and fire state, while resettaLaser itself resets
// just the flag and the fire state.
void CharacterMove::setIsLaserInExecute(bool laserExec) {
    isLaserInExecute = laserExec;
    zStaticUtils::snd_stopAllLoopSoundLaserName(&listaLoopLaserSound);
}

void CharacterMove::playSoundLaserConNome(const std::string& nameLaser) {
    zStaticUtils::snd_playLoopSoundLaserName(&listaLoopLaserSound, nameLaser, true);
}

void CharacterMove::deattivaAllLaser() {
    isLaserInExecute = false;
    for (Ref<SceneObject>* laser : {&laser_blue_curvo, &laser_rosso, &laser_rosso331, &laser_blue_rifle, &laser_fucile,
                                    &laser_verde_fisso, &laser_black_double, &laser_black_double_2,
                                    &laser_super_rifle_viola_verde, &laser_super_rifle_viola}) {
        SceneObject* o = laser->get();
        // A laser that is not set is passed over, so the rest of the list is still switched off.
        if (!o) continue;
        o->setActive(false);
        // Drops the remembered hit targets as well, so a laser switched on later does not start
        // with an old enemy. A laser without a controller is accepted, because the callee tests
        // for null.
        resettaNemicoColpitoLASER(o->getComponent<CLaserController>());
    }
    // Called directly, so the loops end within this call; stopSoundLaser is the route that waits
    // 0.05 seconds.
    stoSoundWithDelay();
    resetFire();
}

void CharacterMove::stopSoundLaser() { invoke("stoSoundWithDelay", 0.05f); }

void CharacterMove::stoSoundWithDelay() {
    zStaticUtils::snd_stopAllLoopSoundLaserName(&listaLoopLaserSound);
    zStaticUtils::snd_stopByName(&listaLoopLaserSound, z_nomi::snd_name_laser_black_double_2_gun);
}

void CharacterMove::resettaLaser() {
    isLaserInExecute = false;
    resetFire();
}

void CharacterMove::resettaNemicoColpitoLASER(CLaserController* lController) {
    if (!lController) return;
    lController->nemicoColpito = nullptr;
    lController->nemicoColpitoApe = nullptr;
}

bool CharacterMove::isSganciaSuperColpoLaser(const std::string& nomeAnimazione, float second, SceneObject* armaLaser) {
    if (!nomeAnimazione.empty()) startAnimazioneInModoCorrett(nomeAnimazione);
    // The reference is checked here, before the raw pointer is used on the next line.
    Ref<SceneObject>(armaLaser).checked()->setActive(true);
    auto* closer = armaLaser->getComponent<z_z_close_laser>();
    // On this path the weapon object stays switched on, but fire is not blocked and no
    // ripristinaFire is queued.
    if (!closer) return false;
    isStopFire = true;
    invoke("ripristinaFire", second);
    closer->laserFire();
    return true;
}

SceneObject* CharacterMove::laserByNumber(int number) const {
    const std::pair<int, const Ref<SceneObject>*> lasers[] = {
        {z_nomi::tag_laser_verde_fisso_int, &laser_verde_fisso},
        {z_nomi::tag_laser_blue_curvo_int, &laser_blue_curvo},
        {z_nomi::tag_laser_rosso_int, &laser_rosso},
        {z_nomi::tag_laser_rosso331_int, &laser_rosso331},
        {z_nomi::tag_laser_blue_rifle_int, &laser_blue_rifle},
        {z_nomi::tag_laser_super_rifle_viola_int, &laser_super_rifle_viola},
        {z_nomi::tag_laser_super_rifle_viola_verde_int, &laser_super_rifle_viola_verde},
        {z_nomi::tag_laser_fucile_int, &laser_fucile},
        {z_nomi::tag_laser_black_double_int, &laser_black_double},
        {z_nomi::tag_laser_black_double_2_int, &laser_black_double_2},
    };
    // An unknown number and a laser that is not set both give nullptr, so the caller has to test
    // the result.
    for (const auto& [n, laser] : lasers)
        if (n == number) return laser->get();
    return nullptr;
}
