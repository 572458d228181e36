/*
 * Switches the hero between walking and swimming as his colliders cross the volume. Entry and stay
 * both pass through heroAllowedIn, and setting the swimming state makes it refuse further contacts
 * until he is out. The 3D exit undoes the entry changes and launches him upward, while the 2D exit
 * only ends the ball and the swimming. Both exits start the short pause in which entry is refused,
 * and the delayed delayExit call ends it.
 */
#include "world/WaterEnterExit.h"

#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

// Null when the hero has no mover object or it lacks a PlayerInput; callers then skip the mover's
// steps and carry on with the rest.
PlayerInput* waterMoverOf(const CharacterMove& hero) {
    SceneObject* o = hero.getPInput();
    return o ? o->getComponent<PlayerInput>() : nullptr;
}

void waterShowShadow(const CharacterMove& hero, bool shown) {
    if (SceneObject* shadow = hero.getBlob()) shadow->setActive(shown);
}

}  // namespace

void WaterEnterExit::start() {
    // An object named Player replaces any hero assigned in the scene; without one the assigned
    // hero stays.
    if (SceneObject* hero = SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    for (const std::string* clip : {&sound_entrata_in_acqua, &sound_uscita_in_acqua, &sound_uscita_in_acqua_2})
        if (auto loaded = engine::Resources::load<engine::AudioClip>(*clip)) engine::SoundManager::registerEffect(loaded);
    // Played once at load, so that the first real splash does not wait on them.
    for (const std::string* clip : {&sound_uscita_in_acqua_2, &sound_uscita_in_acqua, &sound_entrata_in_acqua})
        zStaticUtils::playSfxWithCheck(*clip);
}

CharacterMove* WaterEnterExit::heroAllowedIn(engine::Collider& other) const {
    if (!other.compareTag(z_nomi::collison_player3d)) return nullptr;
    CharacterMove* hero = player.get();
    // Refusing a hero who already swims keeps onTriggerStay from repeating its work at each
    // contact.
    if (!hero || hero->getIsNuota() || delay_exit) return nullptr;
    return hero;
}

void WaterEnterExit::onTriggerEnter(engine::Collider& other) {
    CharacterMove* hero = heroAllowedIn(other);
    if (!hero) return;
    zStaticUtils::playSfxWithCheck(sound_entrata_in_acqua);
    const engine::Vector3 at = other.object().position();
    hero->schizziDiAcqua(at.x, at.y, at.z);
    if (PlayerInput* mover = waterMoverOf(*hero)) mover->settaRadiousCharacterControllerUnderWater();
    hero->setAutoSwipe(false);
    hero->setButtonImageSwipeForce(true);
    waterShowShadow(*hero, false);
    hero->SferaDiFuocoActionOFF_Acqua();
    is_delayControlExit = false;
    // Set last: from here heroAllowedIn refuses him, so the entry steps run once per swim.
    hero->setIsNuota(true);
}

// Catches a hero whom onTriggerEnter turned away, for instance one who fell back in during the
// 0.08 s pause and is still inside when it ends. He starts swimming here without the splash or the
// entry sound.
void WaterEnterExit::onTriggerStay(engine::Collider& other) {
    CharacterMove* hero = heroAllowedIn(other);
    if (!hero) return;
    if (PlayerInput* mover = waterMoverOf(*hero)) mover->settaRadiousCharacterControllerUnderWater();
    hero->setAutoSwipe(false);
    // Staying in as a burning ball ends it in full, sound and explosion included.
    hero->SferaDiFuocoActionOFF();
    is_delayControlExit = false;
    hero->setIsNuota(true);
}

void WaterEnterExit::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag(z_nomi::collison_player3d)) return;
    CharacterMove* hero = player.get();
    // A hero who was not swimming gets no exit jump, sound or refill.
    if (!hero || !hero->getIsNuota()) return;
    PlayerInput* mover = waterMoverOf(*hero);
    // A small reserve for the next dive: 24 or less becomes 25, while 30 is left as it is.
    if (mover && mover->getOssigeno() <= 24) mover->settaOxygen(25);
    hero->setIsInTerrain(false);
    hero->azionaNoJumpForSecond();
    hero->jumpCount = 0;
    // The pause starts before swimming ends; otherwise heroAllowedIn could accept him again while
    // he still touches the volume.
    closeExitWindow();
    hero->ripristinaFuoriDallaNuotata();
    if (mover) mover->jumpForce(0.8f);
    waterShowShadow(*hero, true);
    playExitSound();
    setVisibleButtonAutoswipe();
    if (mover) {
        mover->object().setRotation(engine::Quaternion::identity());
        mover->settaRadiousCharacterControllerOutWater();
    }
    // Entry switched auto-swipe off, so it comes back only if the saved preference asks for it.
    if (zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString)) hero->setAutoSwipe(true);
    const engine::Vector3 at = other.object().position();
    hero->schizziDiAcqua(at.x, at.y, at.z);
    // Drops any tilt from swimming and keeps only the facing: a yaw of 180 when haRuotato is set,
    // else 0.
    hero->object().setEulerAngles({0, hero->haRuotato ? 180.0f : 0.0f, 0});
}

// Reacts to a different tag from the 3D handlers and does not ask whether the hero was swimming.
void WaterEnterExit::onTriggerExit2D(engine::Collider2D& other) {
    if (!other.compareTag(z_nomi::collison_player)) return;
    CharacterMove* hero = player.get();
    if (!hero) return;
    hero->azionaNoJumpForSecond();
    hero->SferaDiFuocoActionOFF();
    closeExitWindow();
    hero->ripristinaFuoriDallaNuotata();
}

void WaterEnterExit::closeExitWindow() {
    delay_exit = true;
    // A second exit restarts the time: exits at 0 and 0.05 s keep entry closed until 0.13 s.
    cancelInvoke("delayExit");
    invoke("delayExit", 0.08f);
}

void WaterEnterExit::playExitSound() {
    // The two sounds alternate: 0 plays the first and stores 3, and any other value plays the
    // second and stores 0. The 3 is not counted down.
    if (counterUscite != 0) {
        zStaticUtils::playSfxWithCheck(sound_uscita_in_acqua_2);
        counterUscite = 0;
    } else {
        zStaticUtils::playSfxWithCheck(sound_uscita_in_acqua);
        counterUscite = 3;
    }
}

void WaterEnterExit::setVisibleButtonAutoswipe() {
    CharacterMove* hero = player.get();
    engine::Image* swipe = hero ? hero->getImageButtonSwipe() : nullptr;
    if (!swipe) return;
    // Both conditions are needed to hide the button; with auto-swipe on but no blade it stays
    // visible.
    const bool hide = zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString) && hero->getIsSpada();
    swipe->object().setActive(!hide);
}

ENGINE_REGISTER_COMPONENT(WaterEnterExit, r) {
    r.field("player", &WaterEnterExit::player);
    r.field("counterUscite", &WaterEnterExit::counterUscite);
    r.field("sound_entrata_in_acqua", &WaterEnterExit::sound_entrata_in_acqua);
    r.field("sound_uscita_in_acqua", &WaterEnterExit::sound_uscita_in_acqua);
    r.field("sound_uscita_in_acqua_2", &WaterEnterExit::sound_uscita_in_acqua_2);
    r.field("is_delayControlExit", &WaterEnterExit::is_delayControlExit);
    r.field("delay_exit", &WaterEnterExit::delay_exit);
    r.method("delayExit", &WaterEnterExit::delayExit);
    r.method("setVisibleButtonAutoswipe", &WaterEnterExit::setVisibleButtonAutoswipe);
    r.method("isEneable", &WaterEnterExit::isEneable);
}
