// The blade's super strike and the follow-up shots of each blade. Steps keep
// no state: each reads the hero's facing and fire position when it runs.
#include <string>

#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armSelect.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Looks the blade up on each call, so a delayed step plays the sound of the blade selected at that
// moment.
void swordChainSound() {
    const armModel* blade = armSelect::getInstance()->arm_sword.get();
    if (!blade) return;
    const std::string& name = blade->Name_sound_sword_super();
    if (engine::SoundManager::isRegistered(name)) engine::SoundManager::playEffect(name);
}

// A copy of explosion entry `entry` beside the blade's fire position; a
// missing list or entry shows nothing rather than failing the strike.
void swordChainFlash(CharacterMove& hero, std::size_t entry, float offsetX) {
    const auto list = zStaticUtils::getListEsplosioniProiettili();
    if (!list || entry >= list->size() || !(*list)[entry]) return;
    // The list entry serves as a template: the copy is placed, the entry itself stays unchanged
    // for later strikes.
    SceneObject* flash = SceneObject::instantiate(*(*list)[entry]);
    zStaticUtils::setExpPos(flash, hero.spadaFirePosition, Ref<CharacterMove>(&hero), offsetX, 0);
}

}  // namespace

// Fires the first step of the strike; later steps are queued by name with invoke, each queuing the
// next. swordFight decides beforehand whether a strike is allowed and resets the kills afterwards,
// so a direct call here would skip both.
void CharacterMove::lanciaColpoSpada() {
    if (SceneObject* arms = bracciaAnimazione.get()) arms->setActive(false);
    // Back to yellow before the blade is looked up, in step with the kill count that swordFight
    // clears right after this call.
    if (engine::Image* icon = image_canvas_super_colpo.get()) icon->sprite = super_colpo_yellow_sprite;
    const armModel* blade = armSelect::getInstance()->arm_sword.get();
    if (!blade) return;
    const Ref<CharacterMove> self(this);
    switch (blade->Name1()) {
        case z_nomi::arma_tipo_electric_sword_blue:
            swordChainSound();
            swordChainFlash(*this, 10, 1);
            zStaticUtils::startFireSword(self, proiettile_electric_sword_blue, 35, 0, 0);
            break;
        case z_nomi::arma_tipo_electric_sword_red:
            swordChainSound();
            swordChainFlash(*this, 14, 1.5f);
            zStaticUtils::startFireSword(self, proiettile_electric_sword_red, 35, 0, 0);
            // Starts a chain of three shots at 0, 0.2 and 0.4 s, with 0, 10 and -5 as their last
            // argument.
            invoke("sword_fireBulletRed2", 0.2f);
            break;
        case z_nomi::arma_tipo_electric_axe_red:
            swordChainSound();
            // Fires its four shots within this one call, so the single sound and the single flash
            // stand for the whole fan.
            proiettile_axe_red_1();
            swordChainFlash(*this, 14, 1);
            break;
        case z_nomi::arma_tipo_electric_axe_green:
            swordChainSound();
            swordChainFlash(*this, 6, 1);
            zStaticUtils::startFireColpo1OFX(self, proiettile_electric_axe_green, 55, 0.4f, 0);
            // Called directly and not through invoke, so the second shot leaves together with the
            // first. The remaining two follow at 0.15 and 0.3 s.
            super_proiettile_axe_green_2();
            break;
        case z_nomi::arma_tipo_hammer_magic:
            swordChainFlash(*this, 3, 1);
            // No sound is played in this case because the called step plays it; a call here would
            // double it. That step also adds flash 12 to flash 3.
            hammer_magic_launcher_granade1();
            break;
        case z_nomi::arma_tipo_sword_dragon:
            swordChainSound();
            swordChainFlash(*this, 12, 1);
            zStaticUtils::startFireSword(self, proiettile_electric_sword_dragon1, 35, addY_ruotato_dragon(0.2f), 0);
            // The dragon blade has just two shots, each from its own template, and the chain ends
            // with the second.
            invoke("samurai_proiettile_2_sword_dragon", 0.34f);
            break;
        case z_nomi::arma_tipo_samurai_sword:
            swordChainSound();
            swordChainFlash(*this, 12, 1);
            zStaticUtils::startFireSword(self, proiettile_samurai_sword, 35, 0, 0);
            // Starts the longest chain: with delays of 0.1, 0.15 and 0.2 s, the four shots leave
            // at 0, 0.1, 0.25 and 0.45 s.
            invoke("samurai_proiettile_2_samurai_sword", 0.1f);
            break;
        default:  // the plain axe, the great sword and unknown numbers fire nothing
            break;
    }
}

float CharacterMove::addY_ruotato_dragon(float yOffset) const { return haRuotato ? yOffset + 0.65f : yOffset; }

// The four shots share template, 32 and 0.2, and differ only in the last argument: 0, 20, -20 and
// 10. A change to the shared values has to be made in four places.
void CharacterMove::proiettile_axe_red_1() {
    zStaticUtils::startFireSwordSpecialAxe(Ref<CharacterMove>(this), proiettile_electric_axe_red_rotate, 32, 0.2f, 0);
    proiettile_axe_red_2();
    proiettile_axe_red_3();
    proiettile_axe_red_4();
}
void CharacterMove::proiettile_axe_red_2() {
    zStaticUtils::startFireSwordSpecialAxe(Ref<CharacterMove>(this), proiettile_electric_axe_red_rotate, 32, 0.2f, 20);
}
void CharacterMove::proiettile_axe_red_3() {
    zStaticUtils::startFireSwordSpecialAxe(Ref<CharacterMove>(this), proiettile_electric_axe_red_rotate, 32, 0.2f, -20);
}
void CharacterMove::proiettile_axe_red_4() {
    zStaticUtils::startFireSwordSpecialAxe(Ref<CharacterMove>(this), proiettile_electric_axe_red_rotate, 32, 0.2f, 10);
}

void CharacterMove::super_proiettile_axe_green_2() {
    swordChainSound();
    zStaticUtils::startFireColpo1OFX(Ref<CharacterMove>(this), proiettile_electric_axe_green, 55, 0.4f, 20);
    // The delay counts from this step and not from the start of the strike. Cancelling a queued
    // step by its name also ends the steps after it, as they are not queued yet.
    invoke("super_proiettile_axe_green_3", 0.15f);
}
void CharacterMove::super_proiettile_axe_green_3() {
    swordChainSound();
    zStaticUtils::startFireColpo1OFX(Ref<CharacterMove>(this), proiettile_electric_axe_green, 55, 0.4f, 10);
    invoke("super_proiettile_axe_green_4", 0.15f);
}
// Last link of the green axe's chain: it queues nothing, so the strike ends here.
void CharacterMove::super_proiettile_axe_green_4() {
    swordChainSound();
    zStaticUtils::startFireColpo1OFX(Ref<CharacterMove>(this), proiettile_electric_axe_green, 55, 0.4f, -10);
}

void CharacterMove::sword_fireBulletRed2() {
    swordChainSound();
    swordChainFlash(*this, 14, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_electric_sword_red, 35, 0, 10);
    invoke("sword_fireBulletRed3", 0.2f);
}
void CharacterMove::sword_fireBulletRed3() {
    swordChainSound();
    swordChainFlash(*this, 14, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_electric_sword_red, 35, 0, -5);
}

void CharacterMove::samurai_proiettile_2_samurai_sword() {
    swordChainSound();
    // This step and the fourth show no flash; entry 12 appears with the first and third shots.
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_samurai_sword, 35, 0, 10);
    invoke("samurai_proiettile_3_samurai_sword", 0.15f);
}
void CharacterMove::samurai_proiettile_3_samurai_sword() {
    swordChainSound();
    swordChainFlash(*this, 12, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_samurai_sword, 35, 0, -2);
    invoke("samurai_proiettile_4_samurai_sword", 0.2f);
}
void CharacterMove::samurai_proiettile_4_samurai_sword() {
    swordChainSound();
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_samurai_sword, 35, 0, -2);
}

void CharacterMove::samurai_proiettile_2_sword_dragon() {
    swordChainSound();
    swordChainFlash(*this, 12, 1);
    // The height is worked out when this step runs, 0.34 s after the first shot. A hero who sets
    // haRuotato in between gets 0.2 for the first shot and 1.05 for this one.
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), proiettile_electric_sword_dragon2, 35,
                                 addY_ruotato_dragon(0.4f), 0);
}

// First of three shots at 0, 0.1 and 0.2 s. They share one template but not their numbers: 22.5,
// 26 and 22, so each step has to be tuned by itself.
void CharacterMove::hammer_magic_launcher_granade1() {
    swordChainSound();
    swordChainFlash(*this, 12, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), super_proiettile_launcher_granade2, 22.5f, 1, 5);
    invoke("hammer_magic_launcher_granade2", 0.1f);
}
void CharacterMove::hammer_magic_launcher_granade2() {
    swordChainSound();
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), super_proiettile_launcher_granade2, 26, 0, 5);
    invoke("hammer_magic_launcher_granade3", 0.1f);
}
void CharacterMove::hammer_magic_launcher_granade3() {
    swordChainSound();
    swordChainFlash(*this, 12, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), super_proiettile_launcher_granade2, 22, 0, 15);
}
void CharacterMove::hammer_magic_launcher_granade4() {
    swordChainFlash(*this, 12, 1);
    zStaticUtils::startFireSword(Ref<CharacterMove>(this), super_proiettile_launcher_granade2, 16, 0, -2);
}

// Places a shot at the hero's position and then adjusts its missile. An empty reference is
// ignored, and a shot without a CollisioneMissile is still moved but otherwise left as it is.
void CharacterMove::settaProtiettileSword(const Ref<SceneObject>& projectile) {
    SceneObject* shot = projectile.get();
    if (!shot) return;
    const engine::Vector3 at = object().position();
    // Takes x and y from the hero but sets z to 0, so the shot lies in the plane z = 0 whatever
    // the hero's depth.
    shot->setPosition({at.x, at.y, 0});
    auto* missile = shot->getComponent<CollisioneMissile>();
    if (!missile) return;
    if (isNuota) {
        missile->setDirection(at.x - shot->position().x, at.y - shot->position().y);
        missile->speed = -missile->speed;
    } else if (haRuotato) {
        // Reached only when the hero is not swimming, as isNuota is tested first and takes
        // precedence over haRuotato.
        missile->roateBullet();
    }
}
