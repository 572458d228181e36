// The blade: its animation players, the end-of-swing check, the stamina bar
// and the sheaths, as far as start-up and the controls use them.
#include <string>

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"

using engine::SceneObject;

void CharacterMove::setTipoArmaSpada() {
    deattivaAllLaser();
    if (isInRope) return;
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(true);
    shieldOff();
    if (!isMotoscafo) {
        resetFire();
        if (isStopFire) return;
        armSelect* arms = armSelect::getInstance();
        engine::Image* button = change_type_attack.get();
        if (isSpada) {
            if (button) button->sprite = sprite_btn_gun_to_sword;
            shieldOff();
            isSpada = false;
            arms->isSword = false;
        } else {
            setVisibleCanvasSuperColpo(true);
            if (button) button->sprite = sprite_btn_sword_to_gun;
            if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(true);
            arms->isSword = true;
            zStaticUtils::forceCloseLAserAll(&listaArmiDaFuoco);
            if (SceneObject* arm = object_animation_Fire.get()) arm->setActive(false);
            isSpada = true;
        }
        showSwipe();
    }
    if (!isSpada) {
        setVisibleCanvasSuperColpo(false);
        cacciaPistola1();
    }
}

void CharacterMove::swordFight() {}

void CharacterMove::setVisibleCanvasSuperColpo(bool visible) { (void)visible; }

bool CharacterMove::isPuoiSparareSuperColpoSpada() const { return false; }

engine::Animator* CharacterMove::getAnimatorSword() const { return animatorSword.get(); }

void CharacterMove::ripristinaFireSword() {
    isStopFire = false;
    SceneObject::destroy(laserSword.get());
}

void CharacterMove::recuperaAnimazioniSpada() {
    if (!bracciaAnimazione) return;
    if (SceneObject* blade = object_swordAnimator.get()) {
        animatorSword = blade->getComponent<engine::Animator>();
        blade->setName(z_nomi::tag_sword_anim);
        tagSword = blade->name();
    }
    listaSwordAnimation.push_back(shieldAnimatior);
    listaSwordAnimation.push_back(animatorSword);
    animatorBraccia = bracciaAnimazione->getComponent<engine::Animator>();
}

void CharacterMove::verficaAnimazioneFightInCorso() {
    if (tagSword.empty() || isInShield || !isSpada || isShowSword) return;
    if (!zStaticUtils::isAnimazioneFinita(sowrdTagAnimator)) return;
    if (SceneObject* sheath = foderaSword.get(); sheath && !sheath->activeSelf()) sheath->setActive(true);
    SceneObject* arms = bracciaAnimazione.get();
    if (!arms || arms->activeSelf()) return;
    isAttaccoSwordCHeck = false;
    arms->setActive(true);
    if (isNuota) setIsNuotaBraciaFinishAnimation();
}

void CharacterMove::resistenzaBar_zero() { setFill(resistenzaBar, 0); }

void CharacterMove::resistenzaBar_fill() { setFill(resistenzaBar, 1); }

void CharacterMove::recuperaFoderaTag() {
    if (fodera_tipo_great_sword) return;
    fodera_tipo_great_sword = SceneObject::find("fodera_tipo_great_sword");
    fodera_tipo_electric_sword_blue = SceneObject::find("fodera_tipo_electric_sword_blue");
    fodera_tipo_electric_sword_red = SceneObject::find("fodera_tipo_electric_sword_red");
    fodera_tipo_electric_axe_red = SceneObject::find("fodera_tipo_electric_axe_red");
    fodera_tipo_electric_axe_green = SceneObject::find("fodera_tipo_electric_axe_green");
    fodera_tipo_axe_normal = SceneObject::find("fodera_tipo_axe_normal");
    fodera_tipo_hammer_magic = SceneObject::find("fodera_tipo_hammer_magic");
    fodera_tipo_sword_dragon = SceneObject::find("fodera_tipo_sword_dragon");
    fodera_tipo_samurai_sword = SceneObject::find("fodera_tipo_samurai_sword");
}

void CharacterMove::setFoderaSwordSelection() {
    const armModel* blade = armSelect::getInstance()->arm_sword.get();
    if (!fodera_tipo_great_sword || !blade) return;
    const std::pair<int, engine::Ref<SceneObject>*> sheaths[] = {
        {z_nomi::arma_tipo_great_sword, &fodera_tipo_great_sword},
        {z_nomi::arma_tipo_electric_sword_blue, &fodera_tipo_electric_sword_blue},
        {z_nomi::arma_tipo_electric_sword_red, &fodera_tipo_electric_sword_red},
        {z_nomi::arma_tipo_electric_axe_red, &fodera_tipo_electric_axe_red},
        {z_nomi::arma_tipo_electric_axe_green, &fodera_tipo_electric_axe_green},
        {z_nomi::arma_tipo_axe_normal, &fodera_tipo_axe_normal},
        {z_nomi::arma_tipo_samurai_sword, &fodera_tipo_samurai_sword},
        {z_nomi::arma_tipo_sword_dragon, &fodera_tipo_sword_dragon},
        {z_nomi::arma_tipo_hammer_magic, &fodera_tipo_hammer_magic},
    };
    for (const auto& [number, sheath] : sheaths)
        if (SceneObject* o = sheath->get()) o->setActive(false);
    for (const auto& [number, sheath] : sheaths)
        if (number == blade->Name1()) {
            if (SceneObject* o = sheath->get()) o->setActive(true);
            break;
        }
    setFill(fireBar, 0);
    _timeHeld_fire = 0;
}
