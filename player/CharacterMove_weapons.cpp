// Weapons in hand: the projectile catalogue, firing, the fire bar and the
// weapon change, as far as start-up and the controls use them.
#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

// Still to come: loading every projectile template by path, then filling the shot pools.
void CharacterMove::settaTutteLeTipologieDiProiettili() {}

void CharacterMove::aggiungiProiettileAlPooler(const engine::Ref<SceneObject>& colpo) {
    SceneObject* holder = poolerList.get();
    if (auto* registry = holder ? holder->getComponent<Quarnel>() : nullptr) registry->addPoolsFromGameoObject(colpo);
}

void CharacterMove::settaProtiettileFire(const engine::Ref<SceneObject>& bullet01, float xOff, float yOff) {
    (void)bullet01;
    (void)xOff;
    (void)yOff;
}

void CharacterMove::settaProtiettileFire2(const engine::Ref<SceneObject>& bullet02) { (void)bullet02; }

void CharacterMove::settaProtiettileFire_SWORD(const engine::Ref<SceneObject>& bullet01, float offsetY) {
    (void)bullet01;
    (void)offsetY;
}

// The caches live for the whole run; nothing is spawned.
void CharacterMove::preloadExplosion() {
    zStaticUtils::getInstance_EslopsioniNemico();
    zStaticUtils::getInstance_EslopsioniAll();
    zStaticUtils::getListBloodExplosion();
    zStaticUtils::getInstance_EslopsioniWater();
    zStaticUtils::getInstance_CrashTerrain();
    zStaticUtils::getListEsplosioniProiettili();
    zStaticUtils::getExplosionCoins();
}

// Still to come: the hidden preload shot.
void CharacterMove::preLoadProiettili() {}

// Still to come: wiring the change-fire button and the two hidden shots that avoid the first-shot lag.
void CharacterMove::preventLagFire() {}

// Still to come: the attack (laser finish, ball shot, motorboat guns, blade swing, firearm volley).
void CharacterMove::attacco() {}

// Still to come: charging the fire bar and its charge sound.
void CharacterMove::valutaSuperAttacco() {}

void CharacterMove::ARMI_recuperaAnimazioni_e_Posizioni() {
    zStaticUtils::getAllAmmoByTag(listaArmiDaFuoco);
    pistol1_position = zStaticUtils::getWithFindTag("p1", true);
    pistol2_position = zStaticUtils::getWithFindTag("p2", true);
    pistol3_position = zStaticUtils::getWithFindTag("p3", true);
    directionWater = zStaticUtils::getWithFindTag("directionWater", true);
    object_animation_Fire = zStaticUtils::getWithFindTag("pistol_animation", true);
    if (SceneObject* fire = object_animation_Fire.get()) animation_fire = fire->getComponent<engine::Animator>();
    scudo = zStaticUtils::getWithFindTag("shield", true);
    shield1 = zStaticUtils::getWithFindTag("shield1", false);
    if (SceneObject* shield = shield1.get()) {
        shieldAnimatior = shield->getComponent<engine::Animator>();
        shield->setName("2");
    }
    foderaSword = zStaticUtils::getWithFindTag("swordCorpoFodera", true);
}

// Still to come: a click on the weapon-type button switching gun and blade (setTipoArmaSpada).
void CharacterMove::addOnClicRuntime_change_type_attack() {}

// Still to come: changing between the two firearms.
void CharacterMove::ChangeFireOnClicl() {}

void CharacterMove::caricaSoloIsuoniDelleArmiNecessarie() { zStaticUtils::preloadSoundRuntime("gun", this); }

// Still to come: registering and warming the equipped weapons' sounds, and the level music clip.
void CharacterMove::preloadAUDIO_ARMI_SELEZIONATE_() {}
