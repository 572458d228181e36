// The ordered contact rules of an enemy, and the super shots that start the hero's beams.
#include <initializer_list>
#include <string_view>

#include "enemies/Animazione3d.h"
#include "enemies/EnemyColpito.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/PrelodSounFx.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CLaserController.h"
#include "weapons/armSelect.h"

namespace {

constexpr std::string_view kHeroShotName = "Proiettili/";
// The shield value of a shield just broken: the next contact only resets it.
constexpr int kShieldJustBroken = -1000;

bool enemyColpitoTagIn(const engine::Collider& c, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (c.tag() == t) return true;
    return false;
}

// One row of the super-shot table: the shot's object names, the weapon that
// must be in hand (0: none) and the beams it starts.
struct SuperShot {
    // An initializer_list just points at its elements. These stay alive because the rows are
    // written in place in a static table; a row filled from a function's local list would be left
    // dangling.
    std::initializer_list<std::string_view> names;
    int weapon;
    std::initializer_list<int> beams;
};

// Names are compared whole, so the entry ending in super2 is not caught by the one ending in
// super, although it contains that name.
const SuperShot kSuperShots[] = {
    {{"Proiettili/pistol_laser_super_colpo"}, 14, {z_nomi::tag_laser_blue_curvo_int}},
    {{"Proiettili/super_proiettile_pistol_dark"}, 16, {z_nomi::tag_laser_rosso_int}},
    {{"Proiettili/proiettile_red_super", "Proiettili/proiettile_red_super_obliquo_basso"},
     18,
     {z_nomi::tag_laser_rosso331_int}},
    {{"Proiettili/proiettile_rifle_laser_super"}, 21, {z_nomi::tag_laser_fucile_int}},
    {{"Proiettili/proiettile_blue_super", "Proiettili/proiettile_blue_super_obliquo_alto",
      "Proiettili/proiettile_blue_super_obliquo_basso"},
     20,
     {z_nomi::tag_laser_blue_rifle_int}},
    {{"Proiettili/proiettile_super_rifle_laser_super"},
     22,
     {z_nomi::tag_laser_super_rifle_viola_int, z_nomi::tag_laser_super_rifle_viola_verde_int}},
    {{"Proiettili/proiettile_super_rifle_laser_super2"}, 0, {z_nomi::tag_laser_super_rifle_viola_int}},
    {{"Proiettili/proiettile_double_super_super"},
     24,
     {z_nomi::tag_laser_black_double_int, z_nomi::tag_laser_black_double_2_int}},
    {{"Proiettili/green_super_fire_colpo"}, 0, {z_nomi::tag_laser_verde_fisso_int}},
};

// A beam: its loop sound (empty for none) and the hero's beam object.
struct Beam {
    int number;
    // Null, not an empty string, stands for no sound. Storing the address means the text is read
    // when the beam starts, not while the table is being built.
    const std::string* sound;
    engine::SceneObject* (CharacterMove::*object)() const;
};

// Each beam number used in kSuperShots needs a row here. Without one, colpitoDaUnLaser reports
// success but switches nothing on.
const Beam kBeams[] = {
    {z_nomi::tag_laser_blue_curvo_int, &z_nomi::snd_name_laserLoopBluePistola_gun, &CharacterMove::get_Laser_Blue_curvo},
    {z_nomi::tag_laser_rosso_int, &z_nomi::snd_name_laser_rosso_gun, &CharacterMove::get_Laser_Rosso_curvo},
    {z_nomi::tag_laser_rosso331_int, &z_nomi::snd_name_laser_rosso331_gun, &CharacterMove::get_Laser_rosso331},
    {z_nomi::tag_laser_blue_rifle_int, &z_nomi::snd_name_laser_blue_rifle_gun, &CharacterMove::get_Laser_Blue_rifle},
    {z_nomi::tag_laser_super_rifle_viola_int, &z_nomi::snd_name_laser_super_rifle_viola_gun,
     &CharacterMove::get_Laser_super_viola},
    {z_nomi::tag_laser_super_rifle_viola_verde_int, &z_nomi::snd_name_laser_super_rifle_viola_verde_gun,
     &CharacterMove::get_Laser_super_viola_verde},
    {z_nomi::tag_laser_fucile_int, nullptr, &CharacterMove::get_Laser_fucile},
    {z_nomi::tag_laser_black_double_int, &z_nomi::snd_name_laser_black_double_gun, &CharacterMove::get_Laser_black_double},
    {z_nomi::tag_laser_black_double_2_int, nullptr, &CharacterMove::get_Laser_black_double_2},
    {z_nomi::tag_laser_verde_fisso_int, &z_nomi::snd_name_laser_blue_sound, &CharacterMove::get_laser_verde_fisso},
};

}  // namespace

// ---------------------------------------------------------------- questions

bool EnemyColpito::isArmaScintille(const engine::Collider& collider) {
    // The tags are sword ids written as text. A new sword has to be added here to count as a
    // blade, and in the spark table to show sparks.
    return enemyColpitoTagIn(collider, {"430", "431", "444", "432", "433", "446", "445", "447", "448"});
}

bool EnemyColpito::isColliderFuoco(const engine::Collider& collider) { return collider.compareTag("fuoco_tag"); }

bool EnemyColpito::isColliderMotosega(const engine::Collider2D& collider) { return collider.compareTag("motosega"); }

bool EnemyColpito::isArmaInMano(int armaSelezionata) const {
    CharacterMove* hero = player.get();
    engine::SceneObject* fire = hero ? hero->getObjectFire() : nullptr;
    // The weapon's number is not enough: the hero's fire object must also be active in the scene.
    return fire && fire->activeInHierarchy() && armSelect::getInstance()->getNameArmSelect() == armaSelezionata;
}

bool EnemyColpito::isBossAnimazioneNonColpibile() const {
    auto* brain = getComponent<z_enemyFollowPlayer>();
    Animazione3d* anim = brain ? brain->getAnimazione3d() : nullptr;
    // An enemy without an animation component counts as hittable.
    if (!anim) return false;
    for (const std::string& n : z_nomi::listaAnimNonColpibiliBoss)
        if (anim->getCurrentAnimation() == n) return true;
    return false;
}

bool EnemyColpito::azionaShieldAnimazione3d() {
    auto* brain = getComponent<z_enemyFollowPlayer>();
    return brain && brain->enemy3dColpitoShield();
}

// ---------------------------------------------------------------- contact rules

void EnemyColpito::onTriggerEnter(engine::Collider& other) {
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (engine::SceneObject* p = hero->getPInput())
        if (auto* mover = p->getComponent<PlayerInput>(); mover && mover->isDisableHit) return;
    // While a barrier stands, contacts other than blades end here, including shots and the hero's
    // body.
    if (barriera && !isArmaScintille(other)) return;
    if (isBoss && isBossAnimazioneNonColpibile()) return;
    const std::string& name = other.object().name();
    // This push does not end the contact; the rules below still apply.
    if (name.find("pistola") != std::string::npos && hero->getIsLaserInExecute()) applicazioneForzaContrariaAlNemicoLight();
    if (other.compareTag("CollisionTagPlayer") && hero->isRunnerGame()) {
        playEsplosione();
        return;
    }
    if (other.compareTag("Player") || name == "RuotaCollider3d") {
        // Without the fire sphere, touching the enemy hurts and bumps the hero. With it, the hero
        // bounces up, the sphere is used up and the enemy takes 15.
        if (!hero->sferaFuoco) {
            applicazioneForzaContrariaAlNemicoUP();
            return;
        }
        if (!hero->getIsGiocoPalla()) hero->mover().impulseByAngle(hero->getDirectionWater(), 0, 35);
        zStaticUtils::exp_red_big(&hero->object());
        hero->SferaDiFuocoActionOFF();
        hero->jumpCount = 1;
        // There is no return after this, so the contact goes on to the shield rules.
        if (PlayerInput* mover = pInput.get()) mover->azionaDisableHiy();
        decrementaEnergiaSferaDiFuoco(15);
    }
    if (name.find(kHeroShotName) != std::string::npos && !hero->IsInShield()) {
        // Hero shots at an enemy whose mesh is not visible are dropped altogether, ordinary ones
        // included.
        if (auto* brain = getComponent<z_enemyFollowPlayer>(); brain && !brain->isMeshVisible()) return;
        // A shot that starts no beam, for instance because its weapon is not in hand, goes on to
        // the rules below like an ordinary one.
        if (superShot(name, *hero)) return;
    }
    applyRulesFromShield(other, *hero);
}

void EnemyColpito::applyRulesFromShield(engine::Collider& other, CharacterMove& hero) {
    // A shield of 3 stops the contact. At -1000 the value becomes 0 and this contact is swallowed,
    // so the shot that follows is the first to hurt. At 0 the rules run at once.
    if (shieldEnemy > 0) return;
    if (shieldEnemy == kShieldJustBroken && !hero.isRunnerGame()) {
        shieldEnemy = 0;
        return;
    }
    if (!other.isTrigger) return;
    // Does not return, so the remaining tags are still tested after a terrain death.
    if (!iCanTouchTerrain && enemyColpitoTagIn(other, {"terrain", "MovingPlatform", "Respawn"})) destroyWithCoins();
    if (other.compareTag("fuoco_tag")) {
        // Fire works for as long as the contact lasts; onTriggerExit stops it.
        decrementaLaserPoint();
        return;
    }
    if (other.compareTag("BombaAMano")) {
        destroyWithCoins();
        return;
    }
    if (other.compareTag("shield")) {
        applicazioneForzaContrariaAlNemico();
        return;
    }
    // A blade that touches the enemy outside an attack matches none of the tags below and has no
    // effect.
    if (isArmaScintille(other) && hero.IsInAttacoSwor()) {
        if (!isInvincibleSword) {
            colpitoDaUnaSpada();
        } else {
            applicazioneForzaContrariaAlNemicoLight();
            // An enemy with isInvincibleSword shows the boss sparks and pushes the hero lightly,
            // but its counter does not move.
            scintilleExplosionBos(yOffset);
        }
        return;
    }
    if (other.compareTag("missiletype1")) {
        destroyWithCoins();
        return;
    }
    if (other.compareTag("bullet_pistol_one")) {
        colpitoDaProiettile(other);
        if (auto* sound = other.getComponent<PrelodSounFx>(); sound && !sound->isNoInCrash) sound->startSound();
    }
}

void EnemyColpito::onTriggerExit(engine::Collider& other) {
    if (isColliderFuoco(other)) stopDecrementaLaserPoint();
}

// ---------------------------------------------------------------- super shots

bool EnemyColpito::superShot(const std::string& name, CharacterMove& hero) {
    for (const SuperShot& row : kSuperShots) {
        bool match = false;
        for (std::string_view n : row.names) match = match || name == n;
        if (!match) continue;
        // The name has matched, so the search ends here even with the wrong weapon in hand.
        if (row.weapon != 0 && !isArmaInMano(row.weapon)) return false;
        // Must be set for the beam to hurt, since VolmarnHit ignores hits while it is false.
        hero.setIsLaserInExecute(true);
        // A single beam passes on its own result, which is false while the hero is on a rope. With
        // two beams the shot counts as used whatever they return.
        if (row.beams.size() == 1) return colpitoDaUnLaser(*row.beams.begin());
        for (int beam : row.beams) colpitoDaUnLaser(beam);
        return true;
    }
    return false;
}

bool EnemyColpito::colpitoDaUnLaser(int laserDaAttivare) {
    // Dereferences player without a test, so callers must have checked it, as onTriggerEnter does.
    CharacterMove& hero = *player;
    if (hero.getIsInRope()) return false;
    // Starts a new lock: the first tick in VolmarnHit can then book a fresh beam time.
    resettaRipartenzaLaser();
    for (const Beam& b : kBeams) {
        if (b.number != laserDaAttivare) continue;
        if (b.sound) hero.playSoundLaserConNome(*b.sound);
        engine::SceneObject* beam = (hero.*b.object)();
        // The target is attached before the beam is switched on, so it is already in place when
        // the beam becomes active.
        attachEnemyLASER(beam ? beam->getComponent<CLaserController>() : nullptr);
        hero.settaLaserInUse(laserDaAttivare);
        if (beam) beam->setActive(true);
        return true;
    }
    return true;
}

void EnemyColpito::attachEnemyLASER(CLaserController* lsrColl) {
    if (!lsrColl) return;
    // Enemies that are centred or volatile are aimed at through attachLaserCurve, the others
    // through their own object. The field that is not chosen keeps its old value.
    if (isLaserDaCnetrare || isVolatile)
        lsrColl->nemicoColpitoApe = attachLaserCurve;
    else
        lsrColl->nemicoColpito = &object();
}

// Clears the flags but cancels no pending call; VolmarnHit does that at the first tick of the new
// lock.
void EnemyColpito::resettaRipartenzaLaser() {
    isTimeLaserScaduto = false;
    isTimerCheckLaserInExecute = false;
}
