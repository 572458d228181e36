/*
 * Prepares an enemy's damage state before hits arrive and publishes its fields and methods by
 * name. Set-up collects what the later damage and death steps share: the hero, the effect thread,
 * the energy bar, the pool object, the blood lists and the mesh's start colour. Lookups that find
 * nothing mostly leave a member empty, so its users test it first. The hero's input is fetched by
 * a delayed call, and enabling looks for the hero again if he was not found. The registration at
 * the end ties scene data and calls by name to the members, so its strings have to stay in step
 * with both.
 */
#include "enemies/EnemyColpito.h"

#include "destruction/CircularExp.h"
#include "destruction/ExplosionThread.h"
#include "enemies/Autoregnerate.h"
#include "enemies/swallowed.h"
#include "engine/audio.h"
#include "engine/lightning_arc.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/Sound.h"
#include "shell/z_audio_effect.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

namespace {

// Scheduling, cancelling and registering all use this constant; a differing string in one of them
// would leave the delayed call without its method.
constexpr const char* kRecuperPInput = "recuperPInput";
constexpr float kRecuperPInputDelay = 0.2f;
constexpr const char* kBloodSound = "blood_splat_1";

}  // namespace

// ---------------------------------------------------------------- set-up

void EnemyColpito::awake() {
    parametrizzaBlobShadow();
    // The enemy works with its own copy and the template stays untouched. Without a template,
    // explosionExploder keeps the value the scene gave it.
    if (engine::SceneObject* e = exploderObj.get()) explosionExploder = engine::SceneObject::instantiate(*e);
    // The bar is found by object name and shared by all enemies, so every enemy that wakes empties
    // it. The object may lack an Image, hence the second test.
    if (engine::SceneObject* bar = engine::SceneObject::find("enemyBarH")) {
        enemyBar = bar->getComponent<engine::Image>();
        if (engine::Image* img = enemyBar.get()) img->setFillAmount(0);
    }
    zStaticUtils::preloadSoundRuntime(sonoroAnimazioneDeath, this);
    // Has to come before the pool registration at the end of this method, which reads poolerList.
    poolerList = zStaticUtils::getPoolerList();
    // Only a boss starts its minion spawner, and only when child_boss carries an Autoregnerate; a
    // missing link skips the step.
    if (isBoss)
        if (engine::SceneObject* spawner = child_boss.get())
            if (auto* minions = spawner->getComponent<Autoregnerate>()) minions->lanciaControlli();
    if (engine::SceneObject* mesh = meshEnemy.get())
        if (auto* r = mesh->getComponent<engine::Renderer>()) {
            // The start colour has to be read before the first hit flash, because the flash adds
            // rgbColpito to it; a colour read later could already be tinted. Slots may be empty,
            // so the first is tested for null. With one material material2 stays null; with two or
            // more it is the one at index 1.
            const auto materials = r->materials();
            if (!materials.empty() && materials[0]) colorPartenza = materials[0]->color();
            if (materials.size() > 1) material2 = materials[1];
        }
    // The key starts hidden even if the scene left it active.
    if (engine::SceneObject* k = key.get()) k->setActive(false);
    player = zStaticUtils::getPlayer();
    // Built after the hero lookup because it takes the raw pointer as it is at this moment, which
    // is null when no hero was found.
    expThread = std::make_shared<ExplosionThread>(player.get());
    if (player) {
        // Cancelling first leaves at most one pending call under this name. Without a hero nothing
        // is scheduled, as recuperPInput would have nobody to ask.
        cancelInvoke(kRecuperPInput);
        invoke(kRecuperPInput, kRecuperPInputDelay);
    }
    explosion_balck_crow_obj = zStaticUtils::getResourceGameobjectName("ProiettiliDrago/explosion_balck_crow");
    // A clip that fails to load skips both steps; otherwise it is registered before it is played.
    if (auto clip = engine::Resources::load<engine::AudioClip>(kBloodSound)) {
        engine::SoundManager::registerEffect(clip);
        engine::SoundManager::playEffect(clip);
    }
    // The lists are copied, so later changes to the source lists do not reach this enemy, though
    // the references still name the same objects. A missing list leaves the member as it was.
    if (auto blood = zStaticUtils::getListBlood()) lista = *blood;
    if (auto bursts = zStaticUtils::getListBloodExplosion()) listaEsplosioniDiSangue = *bursts;
    // Hands the explosion template of the death effect to the pool registry. The death object, its
    // CircularExp, the pool object and its Quarnel must all exist, otherwise the step is skipped
    // without a message.
    if (engine::SceneObject* death = esplosione.get())
        if (auto* circular = death->getComponent<CircularExp>())
            if (engine::SceneObject* pools = poolerList.get())
                if (auto* registry = pools->getComponent<Quarnel>()) registry->addToMasterPoolNoDuplicate(circular->exp);
}

void EnemyColpito::onEnable() {
    // Covers a hero who did not exist yet at set-up. Only the player reference is filled here; a
    // reference already held is kept.
    if (!player) player = zStaticUtils::getPlayer();
}

// Can be called again without harm to the result, since it writes fixed values instead of adding
// to the current ones.
void EnemyColpito::parametrizzaBlobShadow() {
    engine::SceneObject* shadow = blobShadow.get();
    if (!shadow) return;
    shadow->setActive(true);
    // A substring search that minds upper and lower case: "SCORPIONE_control_2" matches as well.
    // Other enemies keep the scale and position from the scene and only have the shadow switched
    // on.
    if (object().name().find("SCORPIONE_control") == std::string::npos) return;
    shadow->setLocalScale({9.7f, 6.6f, 1});
    shadow->setLocalPosition({0.7f, -3.68f, 1});
    // Nothing of ours makes a shadow follow its enemy, so there is no
    // follower to take off it here.
}

// Reached by name through the delayed call from awake. If the hero or his input object is gone by
// then, pInput stays as it was.
void EnemyColpito::recuperPInput() {
    if (CharacterMove* hero = player.get())
        if (engine::SceneObject* p = hero->getPInput()) pInput = p->getComponent<PlayerInput>();
}

// The slot and the number are written together because the number decides which slot is dropped.
// An earlier gem stays in its own slot: gem 1 followed by gem 3 leaves both filled and selects 3.
void EnemyColpito::setta_go_diamante_1(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_1 = diamante;
    diamanteSelezionato = 1;
}

void EnemyColpito::setta_go_diamante_2(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_2 = diamante;
    diamanteSelezionato = 2;
}

void EnemyColpito::setta_go_diamante_3(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_3 = diamante;
    diamanteSelezionato = 3;
}

void EnemyColpito::stoppaSoundLoopSeEsistente() {
    if (auto* sound = getComponent<z_audio_effect>()) sound->stopSound();
}

// Each string is the name that scene data or a call by name uses, so renaming a member must leave
// its string alone. Members absent here, such as player, pInput, poolerList and material2, are
// filled at run time. awake reads several of these fields, so their scene values have to be in
// place before it runs.
ENGINE_REGISTER_COMPONENT(EnemyColpito, r) {
    // ---- drops and effects
    r.field("positionMoneyY", &EnemyColpito::positionMoneyY);
    r.field("posMonYSword", &EnemyColpito::posMonYSword);
    r.field("blobShadow", &EnemyColpito::blobShadow);
    r.field("exploderObj", &EnemyColpito::exploderObj);
    r.field("explosionExploder", &EnemyColpito::explosionExploder);
    r.field("isInvincibleSword", &EnemyColpito::isInvincibleSword);
    r.field("enemyBar", &EnemyColpito::enemyBar);
    r.field("isNoDiamante", &EnemyColpito::isNoDiamante);
    r.field("go_diamante_1", &EnemyColpito::go_diamante_1);
    r.field("go_diamante_2", &EnemyColpito::go_diamante_2);
    r.field("go_diamante_3", &EnemyColpito::go_diamante_3);
    // Registered so that a scene can choose a gem without calling a setter; the number then needs
    // the matching slot filled.
    r.field("diamanteSelezionato", &EnemyColpito::diamanteSelezionato);
    r.field("isSpadaScintille", &EnemyColpito::isSpadaScintille);
    r.field("sonoroDeathDealy", &EnemyColpito::sonoroDeathDealy);
    r.field("sonoroAnimazioneDeath", &EnemyColpito::sonoroAnimazioneDeath);
    r.field("isLaserDaCnetrare", &EnemyColpito::isLaserDaCnetrare);
    r.field("attachLaserCurve", &EnemyColpito::attachLaserCurve);
    r.field("bossBlobShadow", &EnemyColpito::bossBlobShadow);
    r.field("deathBossAnimation", &EnemyColpito::deathBossAnimation);
    r.field("cameraSecurity", &EnemyColpito::cameraSecurity);
    r.field("bossScorpCollider", &EnemyColpito::bossScorpCollider);
    r.field("chiave", &EnemyColpito::chiave);
    r.field("child_boss", &EnemyColpito::child_boss);
    r.field("tempoDiStorimentoRepeat", &EnemyColpito::tempoDiStorimentoRepeat);
    r.field("zScintille", &EnemyColpito::zScintille);
    r.field("rgbColpito", &EnemyColpito::rgbColpito);
    r.field("meshEnemy", &EnemyColpito::meshEnemy);
    r.field("meshEnemy2", &EnemyColpito::meshEnemy2);
    r.field("meshEnemy3", &EnemyColpito::meshEnemy3);
    r.field("isBoss", &EnemyColpito::isBoss);
    r.field("barriera", &EnemyColpito::barriera);
    r.field("barrierPositionLimit", &EnemyColpito::barrierPositionLimit);
    r.field("enemy3dFlipHorizontal", &EnemyColpito::enemy3dFlipHorizontal);
    r.field("isWithSangue", &EnemyColpito::isWithSangue);
    r.field("old_anim", &EnemyColpito::old_anim);
    // Either of the two flags is enough for isKeyInNemico to answer true.
    r.field("is_key_laser_blue", &EnemyColpito::is_key_laser_blue);
    r.field("is_key_laser_red", &EnemyColpito::is_key_laser_red);
    r.field("key", &EnemyColpito::key);
    r.field("spritesFlash", &EnemyColpito::spritesFlash);
    r.field("isVolatile", &EnemyColpito::isVolatile);
    r.field("is_squalo_exp", &EnemyColpito::is_squalo_exp);
    r.field("motosegaPoint", &EnemyColpito::motosegaPoint);
    // ---- energy and contacts
    r.field("laserHit", &EnemyColpito::laserHit);
    r.field("shieldEnemy", &EnemyColpito::shieldEnemy);
    r.field("isRobot", &EnemyColpito::isRobot);
    r.field("iCanTouchTerrain", &EnemyColpito::iCanTouchTerrain);
    // As damage already taken, a stored value makes an enemy start hurt: 4 against a maxHit of 10
    // leaves 6 points.
    r.field("counterBulletOneHit", &EnemyColpito::counterBulletOneHit);
    r.field("laserArcPoint", &EnemyColpito::laserArcPoint);
    r.field("laserArcMaxHit", &EnemyColpito::laserArcMaxHit);
    r.field("maxHit", &EnemyColpito::maxHit);
    r.field("headEnemy", &EnemyColpito::headEnemy);
    r.field("yOffset", &EnemyColpito::yOffset);
    r.field("xOffset", &EnemyColpito::xOffset);
    // isTurret compares the whole string, so "turret_10" does not count as a turret.
    r.field("nameEnemy", &EnemyColpito::nameEnemy);
    // ---- death
    r.field("keyEnterNoCoins", &EnemyColpito::keyEnterNoCoins);
    r.field("esplosione", &EnemyColpito::esplosione);
    r.field("isPlayEplosione", &EnemyColpito::isPlayEplosione);
    r.field("isBossMorto", &EnemyColpito::isBossMorto);
    r.field("distruggiPadre", &EnemyColpito::distruggiPadre);
    r.field("isMortoSequenza", &EnemyColpito::isMortoSequenza);
    // ---- blade hits and stun
    r.field("scossa_count_decrease", &EnemyColpito::scossa_count_decrease);
    r.field("is_in_scossa", &EnemyColpito::is_in_scossa);
    r.field("isStordimento", &EnemyColpito::isStordimento);
    r.field("isShow", &EnemyColpito::isShow);
    r.field("isHiSword", &EnemyColpito::isHiSword);
    r.field("countExplosionSwordSound", &EnemyColpito::countExplosionSwordSound);
    r.field("isEnemyPuoEssereColpito", &EnemyColpito::isEnemyPuoEssereColpito);
    // awake replaces a stored value with the first material's colour; it lasts only when meshEnemy
    // gives no such material.
    r.field("colorPartenza", &EnemyColpito::colorPartenza);
    // ---- beams
    r.field("isLaserStaDecrementando", &EnemyColpito::isLaserStaDecrementando);
    r.field("isTimeLaserScaduto", &EnemyColpito::isTimeLaserScaduto);
    r.field("isTimerCheckLaserInExecute", &EnemyColpito::isTimerCheckLaserInExecute);
    // ---- operations content and delayed calls name
    r.method("setta_go_diamante_1", &EnemyColpito::setta_go_diamante_1);
    r.method("setta_go_diamante_2", &EnemyColpito::setta_go_diamante_2);
    r.method("setta_go_diamante_3", &EnemyColpito::setta_go_diamante_3);
    r.method("setLaserArcPoint", &EnemyColpito::setLaserArcPoint);
    r.method("setShield", &EnemyColpito::setShield);
    r.method("parametrizzaBlobShadow", &EnemyColpito::parametrizzaBlobShadow);
    // The delayed call scheduled in awake finds its method through this entry.
    r.method(kRecuperPInput, &EnemyColpito::recuperPInput);
    // The method has an empty body, so a call by this name is accepted and changes nothing.
    r.method("crashProiettile", &EnemyColpito::crashProiettile);
    r.method("stoppaSoundLoopSeEsistente", &EnemyColpito::stoppaSoundLoopSeEsistente);
    r.method("resettaRipartenzaLaser", &EnemyColpito::resettaRipartenzaLaser);
    r.method("decrementaEnergiaSferaDiFuoco", &EnemyColpito::decrementaEnergiaSferaDiFuoco);
    // The registered name comes from the constant in the header, so code that starts or cancels
    // the tick should use that constant too.
    r.method(EnemyColpito::kFireZoneTick, &EnemyColpito::decrementaLaserPoint);
    r.method("stopDecrementaLaserPoint", &EnemyColpito::stopDecrementaLaserPoint);
    r.method("settaEnemyBar", &EnemyColpito::settaEnemyBar);
    r.method(EnemyColpito::kBarCall, &EnemyColpito::settaEnemyBarDelay);
    r.method("meshFilterColorColpito", &EnemyColpito::meshFilterColorColpito);
    r.method(EnemyColpito::kColourCall, &EnemyColpito::ripristinaColoreStandard);
    r.method("destroyWithCoins", &EnemyColpito::destroyWithCoins);
    r.method("playEsplosione", &EnemyColpito::playEsplosione);
    r.method("playParticleCoins", &EnemyColpito::playParticleCoins);
    r.method("azionaExploder", &EnemyColpito::azionaExploder);
    r.method("colpitoDaArmaDaFuocoMondo2Coins", &EnemyColpito::colpitoDaArmaDaFuocoMondo2Coins);
    r.method("colpitoDaSpadaMondo2Coins", &EnemyColpito::colpitoDaSpadaMondo2Coins);
    r.method("meshDiamants", &EnemyColpito::meshDiamants);
    r.method("invocaDistruzionePadre", &EnemyColpito::invocaDistruzionePadre);
    r.method("updateCameraSecurity", &EnemyColpito::updateCameraSecurity);
    r.method("startSonoroAnimazioneDeath", &EnemyColpito::startSonoroAnimazioneDeath);
    r.method(EnemyColpito::kDeathSoundCall, &EnemyColpito::startSonoroDeathDelay);
    r.method("applicazioneForzaContrariaAlNemicoUP", &EnemyColpito::applicazioneForzaContrariaAlNemicoUP);
    r.method("applicazioneForzaContrariaAlNemicoLight", &EnemyColpito::applicazioneForzaContrariaAlNemicoLight);
    r.method("applicazioneForzaContrariaAlNemico", &EnemyColpito::applicazioneForzaContrariaAlNemico);
    r.method("applicazioneForzaContrariaAlNemicoSword", &EnemyColpito::applicazioneForzaContrariaAlNemicoSword);
    r.method("colpitoDaUnaSpada", &EnemyColpito::colpitoDaUnaSpada);
    r.method("showExplosionSpada", &EnemyColpito::showExplosionSpada);
    r.method("decrementaEneregia", &EnemyColpito::decrementaEneregia);
    r.method("scintilleExplosionBos", &EnemyColpito::scintilleExplosionBos);
    r.method("scintilleExplosion", &EnemyColpito::scintilleExplosion);
    r.method("colpitoConStordimentoRipartenzaBOSS", &EnemyColpito::colpitoConStordimentoRipartenzaBOSS);
    // This call and the next two reset timed gates, but not to the same value: isStordimento and
    // isHiSword go back to true, while isShow goes back to false.
    r.method(EnemyColpito::kStunCall, &EnemyColpito::ripartiStordimento);
    r.method(EnemyColpito::kSparksCall, &EnemyColpito::riabilitaScintilla);
    r.method(EnemyColpito::kSwordGateCall, &EnemyColpito::riabilitaHitSword);
    r.method("enemyEnemy3dColpitoForceSpeedEnable", &EnemyColpito::enemyEnemy3dColpitoForceSpeedEnable);
    r.method("forceZero", &EnemyColpito::forceZero);
    r.method("scossa_Decrease_launch_Health", &EnemyColpito::scossa_Decrease_launch_Health);
    r.method("scossa_decrease_effettivo", &EnemyColpito::scossa_decrease_effettivo);
    // VolmarnHit has a pointer and a reference overload, so the cast is needed to name one of
    // them. The reference version chosen here passes the record's address on to the pointer
    // version.
    r.method("VolmarnHit", static_cast<void (EnemyColpito::*)(const engine::LightningArcHit&)>(&EnemyColpito::VolmarnHit));
    r.method("decrementaEnergiaLaser", &EnemyColpito::decrementaEnergiaLaser);
    r.method("decrementaEneregiaConLaser", &EnemyColpito::decrementaEneregiaConLaser);
    r.method("explosioneByLaser", &EnemyColpito::explosioneByLaser);
    r.method("enableDisableShaderColpito", &EnemyColpito::enableDisableShaderColpito);
    r.method(EnemyColpito::kFlashOffCall, &EnemyColpito::OffEffectSHader);
    r.method("isNemicoGiratoADetra", &EnemyColpito::isNemicoGiratoADetra);
    r.method("isNemicoGiratoASinistra", &EnemyColpito::isNemicoGiratoASinistra);
    r.method("destryoEnemy", &EnemyColpito::destryoEnemy);
    // Clears isLaserStaDecrementando, which lets the next beam damage tick through.
    r.method(EnemyColpito::kBeamTickCall, &EnemyColpito::riattivaLaserInterno);
    r.method(EnemyColpito::kBeamTimeCall, &EnemyColpito::maxTimeLaserScaduto);
    r.method("explosionLegataAlLaserCorrente", &EnemyColpito::explosionLegataAlLaserCorrente);
}
