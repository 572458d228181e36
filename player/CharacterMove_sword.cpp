// The blade: its animation players, the end-of-swing check, the stamina bar
// and the sheaths, as far as start-up and the controls use them.
#include <string>

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/ScaleStopTime.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"

using engine::SceneObject;

namespace {

// Blade sounds play by name at default volume and pitch once registered; a
// catalogue row may leave any of them empty.
void swordPlaySound(const std::string& name) {
    if (engine::SoundManager::isRegistered(name)) engine::SoundManager::playEffect(name);
}

// The cost of one swing and the least fill that still allows one.
constexpr float kSwordSwingCost = 0.25f;

}  // namespace

// Toggles between blade and gun, so two calls in a row end in the starting mode if neither leaves
// early; preventLagFire puts its warm-up shots between two such calls. On the motorboat the mode
// is kept.
void CharacterMove::setTipoArmaSpada() {
    // Comes before the rope check, so the lasers go off even when the hero is on a rope and the
    // change itself is refused.
    deattivaAllLaser();
    if (isInRope) return;
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(true);
    shieldOff();
    if (!isMotoscafo) {
        resetFire();
        // Refuses the change late: by now the sheath is shown, the shield is down and resetFire
        // has run, while the mode, the button and the arms stay as they were.
        if (isStopFire) return;
        armSelect* arms = armSelect::getInstance();
        engine::Image* button = change_type_attack.get();
        if (isSpada) {
            if (button) button->sprite = sprite_btn_gun_to_sword;
            shieldOff();
            isSpada = false;
            // armSelect holds its own copy of the mode, so isSpada and isSword have to change
            // together in both branches.
            arms->isSword = false;
        } else {
            // The icon is picked from the kill count and not from isSpada, so this call may come
            // before the flag is set.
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
    // Tested after the toggle, so it holds when the gun has just been chosen. It also holds on the
    // motorboat with the gun in use, where cacciaPistola1 returns at once and just the icon is
    // blanked.
    if (!isSpada) {
        setVisibleCanvasSuperColpo(false);
        cacciaPistola1();
    }
}

// Each attack restarts both timers. Without the cancels, a call left by an earlier swing would
// come too soon: with swings at 0 and 0.6 s, resettaIsInattaccoSword would run at 1.0 s as well as
// at 1.6 s.
void CharacterMove::isInAttacoAction() {
    isAttaccoSwordCHeck = false;
    cancelInvoke("disableOnAttaccoCheck");
    invoke("disableOnAttaccoCheck", 0.1f);
    isInAttaccoSword = true;
    cancelInvoke("resettaIsInattaccoSword");
    invoke("resettaIsInattaccoSword", 1);
}

// The attack is marked before the stamina test, so a refused swing still restarts the timers of
// isInAttacoAction but costs nothing and plays nothing.
void CharacterMove::swingSword() {
    isInAttacoAction();
    if (isResistenzaBar_minore_di_trentatre()) return;
    resistenzaBar_decrementa();
    // Worked out before swordFight, which sets uccisoConSpada back to 0 on a super strike; asked
    // afterwards, the test could miss the strike just made.
    const bool superAllowed = isPuoiSparareSuperColpoSpada();
    const bool superStrike = superAllowed && getStatoFireBar() == 3;
    swordFight();
    // The super strike has its own sound in swordChainSound, so the swing sound is left out and
    // its counter does not move.
    if (superStrike) return;
    const armModel* blade = armSelect::getInstance()->arm_sword.get();
    if (!blade) return;
    // The three sounds take turns, 0 to 1 to 2 and back to 0. The counter is separate from
    // counterSwordFight because sound and animation advance under different conditions.
    switch (counterSwingSword) {
        case 0: swordPlaySound(blade->Name_sound()); counterSwingSword = 1; break;
        case 1: swordPlaySound(blade->Name_sound2()); counterSwingSword = 2; break;
        case 2: swordPlaySound(blade->Name_sound3()); counterSwingSword = 0; break;
        default: break;
    }
}

void CharacterMove::swordFight() {
    if (SceneObject* sheath = foderaSword.get(); sheath && sheath->activeSelf()) sheath->setActive(false);
    const bool superAllowed = isPuoiSparareSuperColpoSpada();
    // verficaAnimazioneFightInCorso does nothing while tagSword is empty, so the name is taken
    // before the strike starts.
    if (SceneObject* blade = object_swordAnimator.get()) tagSword = blade->name();
    if (getStatoFireBar() == 3 && superAllowed && !isRunnerGame()) {
        lanciaColpoSpada();
        // The kills are spent here and not in lanciaColpoSpada; the next super strike has to be
        // earned from 0 again.
        uccisoConSpada = 0;
        return;
    }
    if (!animatorSword) return;
    // The hidden arms also serve as the sign of a swing under way: verficaAnimazioneFightInCorso
    // looks for them to know that there is something to restore.
    if (SceneObject* arms = bracciaAnimazione.get()) arms->setActive(false);
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(false);
    const char* state = nullptr;
    switch (counterSwordFight) {
        case 0: state = "sword_fight_one"; counterSwordFight = 1; break;
        case 1: state = "sword_fight_due"; counterSwordFight = 2; break;
        case 2: state = "sword_fight_tre"; counterSwordFight = 0; break;
        default: return;
    }
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(state, animatorSword, 1);
}

void CharacterMove::azioneShowSword() {
    if (SceneObject* arms = bracciaAnimazione.get()) arms->setActive(false);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("sword_show", animatorSword, 1);
    // Holds off verficaAnimazioneFightInCorso, which could otherwise bring the bare arms back once
    // it found an animation finished.
    isShowSword = true;
}

int CharacterMove::swordSuperCount() const {
    const armModel* blade = armSelect::getInstance()->arm_sword.get();
    return blade ? blade->Count_super_colpo_spada() : -1;
}

bool CharacterMove::isPuoiSparareSuperColpoSpada() const {
    const int count = swordSuperCount();
    // -1 stands for no blade and needs its own test, as it is below a kill count of 0. The
    // comparison is strict: a blade with a count of 5 is ready at the 6th kill.
    return count != -1 && count < uccisoConSpada;
}

std::shared_ptr<engine::Sprite> CharacterMove::getSpriteFromCheckSpadaColpoSuper() const {
    return isPuoiSparareSuperColpoSpada() ? super_colpo_green_sprite : super_colpo_yellow_sprite;
}

void CharacterMove::setVisibleCanvasSuperColpo(bool visible) {
    engine::Image* icon = image_canvas_super_colpo.get();
    if (!icon) return;
    // Hiding swaps in the transparent sprite and leaves the image itself active, so showing it
    // again needs just another sprite.
    icon->sprite = visible ? getSpriteFromCheckSpadaColpoSuper() : trasparente;
}

void CharacterMove::incrementaUccisoConSpada() {
    ++uccisoConSpada;
    // Stays true for further kills until a super strike resets the count, so isFullSound is called
    // on those kills too.
    if (isPuoiSparareSuperColpoSpada()) {
        if (engine::Image* icon = image_canvas_super_colpo.get()) icon->sprite = super_colpo_green_sprite;
        if (ScaleStopTime* pulse = scale_cavnas_super_colpo_spada.get()) pulse->isFullSound();
        setVisibleCanvasSuperColpo(true);
    }
    if (ScaleStopTime* pulse = scale_cavnas_super_colpo_spada.get()) pulse->playAnimation();
}

engine::Animator* CharacterMove::getAnimatorSword() const { return animatorSword.get(); }

engine::Animator* CharacterMove::getAnimFire() const { return animation_fire.get(); }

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
    // Shield first, blade second. The shield's animator is filled by
    // ARMI_recuperaAnimazioni_e_Posizioni, which therefore has to run earlier. The list is not
    // cleared, so a second call would add the pair again.
    listaSwordAnimation.push_back(shieldAnimatior);
    listaSwordAnimation.push_back(animatorSword);
    animatorBraccia = bracciaAnimazione->getComponent<engine::Animator>();
}

void CharacterMove::verficaAnimazioneFightInCorso() {
    if (tagSword.empty() || isInShield || !isSpada || isShowSword) return;
    if (!zStaticUtils::isAnimazioneFinita(sowrdTagAnimator)) return;
    if (SceneObject* sheath = foderaSword.get(); sheath && !sheath->activeSelf()) sheath->setActive(true);
    SceneObject* arms = bracciaAnimazione.get();
    // Active arms mean that the swing has already been closed, so the steps below run once per
    // swing however often the check is called.
    if (!arms || arms->activeSelf()) return;
    isAttaccoSwordCHeck = false;
    arms->setActive(true);
    if (isNuota) setIsNuotaBraciaFinishAnimation();
}

void CharacterMove::resistenzaBar_zero() { setFill(resistenzaBar, 0); }

void CharacterMove::resistenzaBar_fill() { setFill(resistenzaBar, 1); }

void CharacterMove::resistenzaBar_decrementa() {
    engine::Image* bar = resistenzaBar.get();
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() - kSwordSwingCost);
    // Read back from the bar instead of computed, so the held value matches the fill that the bar
    // really has.
    resistenza_timeHeld = bar->fillAmount();
}

void CharacterMove::resistenzaBar_incrementa() {
    if (engine::Image* bar = resistenzaBar.get()) bar->setFillAmount(bar->fillAmount() + kSwordSwingCost);
}

// The limit is 0.25, whatever the name suggests, and exactly 0.25 still passes. Without a refill,
// a full bar pays for four swings (0.75, 0.5, 0.25, 0) and the fifth is refused. With no bar,
// stamina sets no limit.
bool CharacterMove::isResistenzaBar_minore_di_trentatre() const {
    const engine::Image* bar = resistenzaBar.get();
    return bar && bar->fillAmount() < kSwordSwingCost;
}

void CharacterMove::clearAllFodera() {
    // The great sword's sheath stands for the whole set: while it is empty, the look-up in
    // recuperaFoderaTag counts as not done.
    if (!fodera_tipo_great_sword) return;
    for (auto* sheath : {&fodera_tipo_great_sword, &fodera_tipo_electric_sword_blue, &fodera_tipo_electric_sword_red,
                         &fodera_tipo_electric_axe_red, &fodera_tipo_electric_axe_green, &fodera_tipo_axe_normal,
                         &fodera_tipo_hammer_magic, &fodera_tipo_sword_dragon, &fodera_tipo_samurai_sword})
        if (SceneObject* o = sheath->get()) o->setActive(false);
}

bool CharacterMove::isInFoderSword() const {
    const SceneObject* sheath = foderaSword.get();
    return sheath && sheath->activeSelf();
}

void CharacterMove::rinfodera() {
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(true);
    if (SceneObject* blade = object_swordAnimator.get()) blade->setActive(true);
}

void CharacterMove::invisibleFoderaSpada() {
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(false);
    if (SceneObject* blade = object_swordAnimator.get()) blade->setActive(false);
    // The holder is looked up by tag on each call and not kept; rinfodera restores the sheath and
    // the blade but not this object.
    if (SceneObject* holder = zStaticUtils::getWithFindTag("porta_spada", false)) holder->setActive(false);
}

void CharacterMove::recuperaFoderaTag() {
    // Makes repeated calls cheap once the great sword's sheath is found. In a scene without it,
    // each call searches for the nine names again.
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
    // Leaving here also skips the reset of the fire bar at the end.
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
    // Hiding the whole set first means that at most one sheath shows afterwards; a blade number
    // that is not in the table leaves them hidden.
    for (const auto& [number, sheath] : sheaths)
        if (SceneObject* o = sheath->get()) o->setActive(false);
    for (const auto& [number, sheath] : sheaths)
        if (number == blade->Name1()) {
            if (SceneObject* o = sheath->get()) o->setActive(true);
            break;
        }
    // The fill and the held time describe the same charge, so they are reset together; a charge
    // built up with the former blade does not carry over.
    setFill(fireBar, 0);
    _timeHeld_fire = 0;
}
