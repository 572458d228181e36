// Weapons in hand: the projectile catalogue, firing, the fire bar and the
// weapon change, as far as start-up and the controls use them.
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/button.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/SpegniArmaNonAttiva.h"
#include "weapons/armListSprite.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

using engine::SceneObject;

namespace {

struct CatalogueEntry {
    engine::Ref<SceneObject> CharacterMove::*field;
    // Points into z_nomi, so that the table needs no start-up order.
    const std::string* path;
};

// In load order. The two "obliquo" pairs are crossed on purpose: the enemies'
// damage rules start the red laser by the names these bindings give the
// copies of weapon 18's super shot.
const CatalogueEntry kCatalogue[] = {
    {&CharacterMove::proiectile1, &z_nomi::proiettile_arma_da_fuoco_normale_string},
    {&CharacterMove::proiectile1_ruotato, &z_nomi::proiettile_arma_da_fuoco_normale_string_rotate},
    {&CharacterMove::proiectile2, &z_nomi::proiettile_arma_da_fuoco_normale_string},
    {&CharacterMove::proiectile2_ruotato, &z_nomi::proiettile_arma_da_fuoco_normale_string_rotate},
    {&CharacterMove::missileTipo1, &z_nomi::missile1_standard},
    {&CharacterMove::missileTipo1_ruotato, &z_nomi::missile1_standard_roate},
    {&CharacterMove::missileMotoscafo, &z_nomi::missile1_motoscafo},
    {&CharacterMove::proiettile_machine_gun_laser, &z_nomi::proiettile_machine_gun_laser},
    {&CharacterMove::proiettile_pistol_dark, &z_nomi::proiettile_pistol_dark},
    {&CharacterMove::proiettile_pistol_explosion_laser, &z_nomi::proiettile_pistol_bullet_yellow},
    {&CharacterMove::green_super_fire_colpo, &z_nomi::proiettile_green_super_fire_colpo},
    {&CharacterMove::proiettile_launcher_granade, &z_nomi::proiettile_launcher_granade},
    {&CharacterMove::proiettile_red_super, &z_nomi::proiettile_red_super},
    {&CharacterMove::proiettile_red_super_obliquo_basso, &z_nomi::proiettile_red_super_obliquo_alto},
    {&CharacterMove::proiettile_red_super_obliquo_alto, &z_nomi::proiettile_red_super_obliquo_basso},
    {&CharacterMove::proiettile_blue_super, &z_nomi::proiettile_blue_super},
    {&CharacterMove::proiettile_blue_super_obliquo_basso, &z_nomi::proiettile_blue_super_obliquo_alto},
    {&CharacterMove::proiettile_blue_super_obliquo_alto, &z_nomi::proiettile_blue_super_obliquo_basso},
    {&CharacterMove::proiettile_pistol_granade, &z_nomi::proiettile_pistol_granade},
    {&CharacterMove::proiettile_pistol_granade_super, &z_nomi::proiettile_pistol_granade_super},
    {&CharacterMove::proiettile_1_rifle_demolition, &z_nomi::proiettile_1_rifle_demolition},
    {&CharacterMove::proiettile_2_rifle_demolition, &z_nomi::proiettile_2_rifle_demolition},
    {&CharacterMove::proiettile_bazooka, &z_nomi::proiettile_bazooka},
    {&CharacterMove::proiettile_rifle_laser, &z_nomi::proiettile_rifle_laser},
    {&CharacterMove::proiettile_rifle_laser_super, &z_nomi::proiettile_rifle_laser_super},
    {&CharacterMove::proiettile_super_rifle_laser, &z_nomi::proiettile_super_rifle_laser},
    {&CharacterMove::proiettile_super_rifle_laser2, &z_nomi::proiettile_super_rifle_laser2},
    {&CharacterMove::barrier_green, &z_nomi::barrier_green},
    {&CharacterMove::barrier_green_another, &z_nomi::barrier_green_another},
    {&CharacterMove::proiettile_super_rifle_laser_super, &z_nomi::proiettile_super_rifle_laser_super},
    {&CharacterMove::proiettile_super_rifle_laser_super2, &z_nomi::proiettile_super_rifle_laser_super2},
    {&CharacterMove::proiettile_rifle_double_laser, &z_nomi::proiettile_rifle_double_laser},
    {&CharacterMove::proiettile_pistol_laser_super_colpo, &z_nomi::proiettile_pistol_laser_super_colpo},
    {&CharacterMove::super_proiettile_rifle_double_laser, &z_nomi::super_proiettile_rifle_double_laser},
    {&CharacterMove::super_proiettile_rifle_double_laser2, &z_nomi::super_proiettile_rifle_double_laser2},
    {&CharacterMove::super_proiettile_pistol_dark, &z_nomi::super_proiettile_pistol_dark},
    {&CharacterMove::super_proiettile_machine_gun_laser, &z_nomi::super_proiettile_machine_gun_laser},
    {&CharacterMove::super_launcher_granade, &z_nomi::super_launcher_granade},
    {&CharacterMove::medium_proiettile_launcher_granade, &z_nomi::medium_proiettile_launcher_granade},
    {&CharacterMove::super_proiettile_super_rifle_laser, &z_nomi::super_proiettile_super_rifle_laser},
    // The same template as the row above.
    {&CharacterMove::super_proiettile_super_rifle_laser2, &z_nomi::super_proiettile_super_rifle_laser},
    {&CharacterMove::proiettile_double_super_super, &z_nomi::proiettile_double_super_super},
    {&CharacterMove::super_proiettile_bazooka1, &z_nomi::super_proiettile_bazooka1},
    {&CharacterMove::super_proiettile_bazooka2, &z_nomi::super_proiettile_bazooka2},
    {&CharacterMove::super_proiettile_launcher_granade1, &z_nomi::super_proiettile_launcher_granade1},
    {&CharacterMove::super_proiettile_launcher_granade2, &z_nomi::super_proiettile_launcher_granade2},
    {&CharacterMove::proiettile_electric_sword_blue, &z_nomi::proiettile_electric_sword_blue},
    {&CharacterMove::proiettile_machine_gun_331, &z_nomi::proiettile_machine_gun_331},
    {&CharacterMove::proiettile_samurai_sword, &z_nomi::proiettile_samurai_sword},
    {&CharacterMove::proiettile_electric_sword_red, &z_nomi::proiettile_electric_sword_red},
    {&CharacterMove::proiettile_electric_axe_red, &z_nomi::proiettile_electric_axe_red},
    {&CharacterMove::proiettile_electric_axe_red_start, &z_nomi::proiettile_electric_axe_red_start},
    {&CharacterMove::proiettile_electric_axe_red_rotate, &z_nomi::proiettile_electric_axe_red_rotate},
    {&CharacterMove::proiettile_electric_axe_green, &z_nomi::proiettile_electric_axe_green},
    {&CharacterMove::proiettile_electric_hammer_magic, &z_nomi::proiettile_electric_hammer_magic},
    {&CharacterMove::proiettile_electric_sword_dragon1, &z_nomi::proiettile_electric_sword_dragon1},
    {&CharacterMove::proiettile_electric_sword_dragon2, &z_nomi::proiettile_electric_sword_dragon2},
    {&CharacterMove::proiettile_rifle_laser_real, &z_nomi::proiettile_rifle_laser_real},
    {&CharacterMove::sfera_di_fuoco, &z_nomi::proiettile_sfera_di_fuoco},
    {&CharacterMove::sfera_di_fuoco_normal, &z_nomi::nome_sfera_di_fuoco_nomal},
    {&CharacterMove::turbo_palla_sfera_di_fuoco, &z_nomi::turbo_palla_sfera_di_fuoco},
};

// A clip by resource name; nothing for an empty name or a resource that is
// not an audio clip.
std::shared_ptr<engine::AudioClip> loadClip(const std::string& name) {
    if (name.empty()) return nullptr;
    try {
        return engine::Resources::load<engine::AudioClip>(name);
    } catch (...) {
        return nullptr;
    }
}

void registerClip(const std::shared_ptr<engine::AudioClip>& clip) { engine::SoundManager::registerEffects({clip}); }

// The explosion and super-shot sounds of the two firearms, registered while
// the effects are muted so that the first real use needs no loading. A
// missing second slot counts as a weapon without sounds.
void preloadPoolSounds(const armModel& fire1, const armModel* fire2) {
    static const armModel none;
    const armModel& second = fire2 ? *fire2 : none;
    auto explosion1 = loadClip(fire1.name_sound_explosion);
    auto explosion2 = loadClip(second.name_sound_explosion);
    auto ninja = loadClip(z_nomi::sound_ninja_uno);
    auto super1 = loadClip(fire1.name_sound_super);
    auto super2 = loadClip(second.name_sound_super);

    registerClip(loadClip(z_nomi::audio_super_rifle_laser_super_crash));
    auto japan = loadClip(z_nomi::snd_japan_fight);
    registerClip(loadClip(z_nomi::snd_exp_palletta));
    for (const armModel* slot : {&fire1, &second})
        if (!slot->name_sound_super_2.empty()) registerClip(loadClip(slot->name_sound_super_2));

    engine::SoundManager::registerEffects({japan, ninja, explosion1, explosion2, super1, super2});
    engine::SoundManager::playEffect(japan);
}

}  // namespace

void CharacterMove::settaTutteLeTipologieDiProiettili() {
    // A path the content lacks loads nothing and leaves the field as it was
    // (empty, unless the scene set it).
    for (const CatalogueEntry& entry : kCatalogue)
        if (SceneObject* loaded = zStaticUtils::getResourceGameobjectName(*entry.path)) this->*entry.field = loaded;

    // The two laser beams of super shots are scene objects, kept hidden until fired.
    proiettile_super_laser_331 = zStaticUtils::getWithFindTag(zStaticUtils::integerToString(181), false);
    laser_rifle_blue_super = zStaticUtils::getWithFindTag(zStaticUtils::integerToString(201), false);

    if (!controllerWater_Range)
        if (SceneObject* range = zStaticUtils::getResourceGameobjectName(z_nomi::ControllerWater_Range))
            controllerWater_Range = SceneObject::instantiate(*range);

    popolaPoolerListWithAmmo();
}

void CharacterMove::popolaPoolerListWithAmmo() {
    updateDiamanti();
    engine::SoundManager::setEffectsVolume(0);
    cancelInvoke("restartSound");
    invoke("restartSound", z_nomi::initDelaySound);

    poolerList = zStaticUtils::getPoolerList();
    armSelect* arms = armSelect::getInstance();
    if (poolerList && arms->arm_fire1) {
        const armModel* fire2 = arms->arm_fire2.get();
        preloadPoolSounds(*arms->arm_fire1, fire2);

        const engine::Ref<CharacterMove> self(this);
        const engine::Ref<SceneObject> colpo1 = zStaticUtils::getCorrectProiectile(arms->arm_fire1->Name1(), self);
        const engine::Ref<SceneObject> colpo2 =
            fire2 ? zStaticUtils::getCorrectProiectile(fire2->Name1(), self) : nullptr;
        // A template bears its bare name, so this holds only for a template
        // renamed by its content; weapon 22 otherwise gets its second
        // template through the look-up above.
        if (colpo1 && colpo1->name() == std::string(CollisioneMissile::kNamePrefix) + "proiettile_super_rifle_laser")
            aggiungiProiettileAlPooler(proiettile_super_rifle_laser2);
        aggiungiProiettileAlPooler(colpo1);
        aggiungiProiettileAlPooler(colpo2);
    }

    // Counted as the level starts; the counts are not kept.
    zStaticUtils::getNumeroMoneteNelQuadro();
    zStaticUtils::getNumeroNemiciNelQuadro();
    numeroMondo = zStaticUtils::numeroMondo();
    recuperaImageDiamanti();

    // The assisted jump is switched on once per device; later starts leave
    // the player's choice alone.
    if (!zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump)) {
        jj_isJumpAssisted = true;
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isJumpAssisted, true);
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump, true);
    }
}

// A missing template (a path the content lacks) registers nothing.
void CharacterMove::aggiungiProiettileAlPooler(const engine::Ref<SceneObject>& colpo) {
    if (!colpo) return;
    SceneObject* holder = poolerList.get();
    if (auto* registry = holder ? holder->getComponent<Quarnel>() : nullptr) registry->addPoolsFromGameoObject(colpo);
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

void CharacterMove::preLoadProiettili() {
    SceneObject* shot = proiettile_rifle_laser.get();
    if (!shot) return;
    bullet01 = SceneObject::instantiate(*shot);
    if (auto* missile = bullet01->getComponent<CollisioneMissile>()) missile->speed = 35;
    settaProtiettileFire_PRELOAD(bullet01);
}

void CharacterMove::settaProtiettileFire_PRELOAD(const engine::Ref<SceneObject>& bullet) {
    SceneObject* copy = bullet.get();
    if (!copy || isMotoscafo) return;
    // Without a muzzle (a hero with no gun models) the hero's own position
    // serves, so the shot still leaves out of sight.
    const SceneObject* muzzle = pistol1_position ? pistol1_position.get() : &object();
    const engine::Vector3 at = muzzle->position();
    copy->setPosition({at.x, at.y + 100, 0});
    auto* missile = copy->getComponent<CollisioneMissile>();
    if (!missile) return;
    if (isNuota) {
        const engine::Vector3 d = object().position() - copy->position();
        missile->setDirection(d.x, d.y);
        missile->speed = -missile->speed;
    } else if (haRuotato) {
        missile->roateBullet();
    }
}

void CharacterMove::preventLagFire() {
    if (SceneObject* button = SceneObject::find("Canvas/FireBarBack/btn_change_fire")) {
        btn_change_fire = button->getComponent<engine::Image>();
        if (auto* click = button->getComponent<engine::Button>())
            click->addListener([self = engine::Ref<CharacterMove>(this)] {
                if (CharacterMove* hero = self.get()) hero->ChangeFireOnClicl();
            });
    }

    setTipoArmaSpada();
    armSelect* arms = armSelect::getInstance();
    const std::string ammunition = arms->getMaxBulletArmaSelect();

    // Two real shots of the weapon in hand, hidden far above the muzzle. The
    // flag must not outlive them, or every later shot would be hidden too.
    isFirePreload = true;
    try {
        attacco();
        attacco();
    } catch (...) {
        isFirePreload = false;
        throw;
    }
    isFirePreload = false;
    // A volley weapon's warm-up attacks leave delayed shots that would fire
    // later in sight and spend the ammunition given back below.
    cancelInvoke("sparaProiettilePistola1");
    cancelInvoke("sparaColpo2_double_rfile_conRitardo");

    const int restored = zStaticUtils::StringToINT(ammunition);
    arms->settaBulletReloadedArmSelect(restored);
    if (engine::Image* picture = btn_change_fire.get())
        picture->sprite = armListSprite::getInstance()->getSpriteByNameInt(arms->getNameArmSelect());
    if (engine::Text* ammo = textProiettili.get()) ammo->text = zStaticUtils::integerToString(restored);

    setTipoArmaSpada();
}

void CharacterMove::ARMI_recuperaAnimazioni_e_Posizioni() {
    zStaticUtils::getAllAmmoByTag(listaArmiDaFuoco);
    pistol1_position = zStaticUtils::getWithFindTag("p1", true);
    pistol2_position = zStaticUtils::getWithFindTag("p2", true);
    pistol3_position = zStaticUtils::getWithFindTag("p3", true);
    directionWater = zStaticUtils::getWithFindTag("directionWater", true);
    object_animation_Fire = zStaticUtils::getWithFindTag("pistol_animation", true);
    if (SceneObject* fire = object_animation_Fire.get()) animation_fire = fire->getComponent<engine::Animator>();
    scudo = zStaticUtils::getWithFindTag(z_nomi::player_shield, true);
    shield1 = zStaticUtils::getWithFindTag("shield1", false);
    if (SceneObject* shield = shield1.get()) {
        shieldAnimatior = shield->getComponent<engine::Animator>();
        shield->setName("2");
    }
    foderaSword = zStaticUtils::getWithFindTag(z_nomi::tagFoderaSpada, true);
}

void CharacterMove::addOnClicRuntime_change_type_attack() {
    engine::Image* picture = change_type_attack.get();
    if (!picture) return;
    if (auto* click = picture->object().getComponent<engine::Button>())
        click->addListener([self = engine::Ref<CharacterMove>(this)] {
            if (CharacterMove* hero = self.get()) hero->setTipoArmaSpada();
        });
}

void CharacterMove::ChangeFireOnClicl() {
    deattivaAllLaser();
    if (isSpada) {
        setVisibleCanvasSuperColpo(isPuoiSparareSuperColpoSpada());
        return;
    }
    if (SceneObject* sheath = foderaSword.get()) sheath->setActive(true);
    if (isStopFire && isInRope) return;
    shieldOff();
    if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(false);
    cancelInvoke("rinfoderaPistola");
    invoke("rinfoderaPistola", 5);

    armSelect* arms = armSelect::getInstance();
    const int weapon = arms->changeArmaSelectByType(true);
    if (engine::Image* picture = btn_change_fire.get())
        picture->sprite = armListSprite::getInstance()->getSpriteByNameInt(weapon);
    if (engine::Text* ammo = textProiettili.get()) ammo->text = arms->getMaxBulletArmaSelect();
    // A hero without a gun arm (levels without firearms) has no model to put in the hands.
    if (object_animation_Fire) zStaticUtils::nameChangeFireArm(&listaArmiDaFuoco, weapon, animation_fire, object_animation_Fire);
    if (scriptSpegniArmi) scriptSpegniArmi->spegniOggettiAttivi(weapon);
}

void CharacterMove::cacciaPistola1() {
    if (isMotoscafo) return;
    if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(false);
    if (SceneObject* arm = object_animation_Fire.get()) {
        zStaticUtils::nameChangeFireArm(&listaArmiDaFuoco, armSelect::getInstance()->getNameArmSelect(), animation_fire,
                                        object_animation_Fire);
        arm->setActive(true);
    }
    cancelInvoke("rinfoderaPistola");
    invoke("rinfoderaPistola", 5);
}

void CharacterMove::rinfoderaPistola() {
    // The gun stays out while a laser runs or a full bar waits to be released.
    const engine::Image* bar = fireBar.get();
    if (isLaserInExecute || (bar && bar->fillAmount() == 1)) {
        cancelInvoke("rinfoderaPistola");
        invoke("rinfoderaPistola", 5);
        return;
    }
    if (animation_fire) zStaticUtils::startAnimazioneInModoCorrett("pistol_animation_fodera", animation_fire);
    if (isInShield) return;
    if (SceneObject* bare = bracciaAnimazione.get()) bare->setActive(true);
    if (isNuota)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia,
                                                                          animatorBraccia, 1);
    else if (!isInRope)
        zStaticUtils::playAnimation(animatorBraccia, z_nomi::braccia_animation);
}

void CharacterMove::caricaSoloIsuoniDelleArmiNecessarie() { zStaticUtils::preloadSoundRuntime(z_nomi::audio_pistol_laser, this); }

void CharacterMove::preloadAUDIO_ARMI_SELEZIONATE_() {
    if (enterSoundLoad_AMMO) return;
    // A missing weapon record ends the preload; what was registered before stays.
    auto record = [](const std::shared_ptr<armModel>& slot) -> const armModel& {
        if (!slot) throw engine::MissingReferenceError("no weapon record in this slot");
        return *slot;
    };
    try {
        armSelect* arms = armSelect::getInstance();
        const armModel& fire1 = record(arms->arm_fire1);
        registerClip(loadClip(fire1.name_sound));
        const armModel& fire2 = record(arms->arm_fire2);
        registerClip(loadClip(fire2.name_sound));

        const armModel& blade = record(arms->arm_sword);
        const std::string bladeSounds[] = {blade.name_sound,          blade.name_sound2,
                                           blade.name_sound3,         blade.name_sound_sword_super,
                                           blade.name_sound_explosion, blade.name_sound_explosion2};
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (const std::string& name : bladeSounds) clips.push_back(loadClip(name));
        clips.insert(clips.begin(), loadClip(z_nomi::snd_jump));
        engine::SoundManager::registerEffects(clips);

        // Replaced later in the start-up by the music switch's own clip.
        musica = loadClip(recuperaCanzoneCorrelativaAlQuadro());
        registerClip(musica);
        engine::SoundManager::playMusic(musica, false);

        // Played once silently so that the first real use does not stall.
        auto warm = [](const std::string& name) {
            if (!name.empty() && engine::SoundManager::isRegistered(name))
                engine::SoundManager::playEffect(name, false, 0, 0);
        };
        warm(z_nomi::snd_jump);
        warm(fire1.name_sound);
        warm(fire2.name_sound);
        for (const std::string& name : bladeSounds) warm(name);
    } catch (const engine::MissingReferenceError&) {
        // Quietly, as a level with one firearm or no blade has no record there;
        // any other error still reaches the dispatcher's log.
    }
}
