/*
 * Maps weapon and blade numbers to animation names, scene objects and projectiles, and prepares
 * fired copies for the hero. Scene objects carry their number as a tag, which is turned into an
 * integer and compared with the selected number. The startFire methods, except the green axe's,
 * copy a template through armedCopy and hand the copy to one of the hero's settaProtiettileFire
 * methods for placement. The starCloenProiect methods and the motorboat variant instead place a
 * bullet that already exists, through placeClone. Nothing is stored here: the changes land in the
 * hero, the animators, the lists and the scene objects passed in.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/z_z_close_laser.h"

using engine::Animator;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The comparison is between integers, so an object tagged "12" stands for weapon 12. The object is
// taken by reference, so the loops below test each entry for null first.
int tagNumber(const SceneObject& o) { return zStaticUtils::StringToINT(o.tag()); }

// A pointer lets a number without a draw animation, such as 5 or 10, answer null instead of an
// empty name. It points at the shared z_nomi string, so the caller must not free it.
const std::string* drawAnimation(int weapon) {
    switch (weapon) {
        case 1: return &z_nomi::arma_string_magnum_sfodera;
        case 2: return &z_nomi::arma_string_mitra_sfodera;
        case 3: return &z_nomi::arma_string_laser_sfodera;
        case 4: return &z_nomi::arma_string_doublePistol_sfodera;
        case 11: return &z_nomi::arma_string_fucile_sfodera;
        case 12: return &z_nomi::arma_string_launcher_granade_estrai;
        case 13: return &z_nomi::arma_string_uzi_sfodera;
        case 14: return &z_nomi::arma_string_pistol_laser_estrai;
        case 15: return &z_nomi::arma_string_machine_gun_laser_estrai;
        case 16: return &z_nomi::arma_string_pistol_dark_estrai;
        case 17: return &z_nomi::arma_string_bullet_yellow_estrai;
        case 18: return &z_nomi::arma_string_machine_gun_laser_331_estrai;
        case 19: return &z_nomi::arma_string_pistol_granade_estrai;
        case 20: return &z_nomi::arma_string_rifle_demolition_estrai;
        case 21: return &z_nomi::arma_string_rifle_laser_estrai;
        case 22: return &z_nomi::arma_string_super_rifle_laser_estrai;
        case 23: return &z_nomi::arma_string_bazooka_estrai;
        case 24: return &z_nomi::arma_string_rifle_double_laser_estrai;
        default: return nullptr;
    }
}

// The collider must be set, because its object's tag is read at once. The match is exact, upper
// and lower case included.
bool tagIsOneOf(const Ref<engine::Collider>& collider, std::initializer_list<const std::string*> tags) {
    const std::string& tag = collider->gameObject()->tag();
    for (const std::string* t : tags)
        if (tag == *t) return true;
    return false;
}

using Reader = SceneObject* (CharacterMove::*)() const;

// Full resource names and the hero's readers; getProiettileByNameProiettile
// knows only the first eight rows.
constexpr std::array<std::pair<const std::string*, Reader>, 15> kByName{{
    {&z_nomi::proiettile_pistol_dark, &CharacterMove::getProiettile_pistol_dark},
    {&z_nomi::proiettile_pistol_bullet_yellow, &CharacterMove::getProiettile_pistol_explosion_laser},
    {&z_nomi::proiettile_green_super_fire_colpo, &CharacterMove::get_green_fire_super_colpo},
    {&z_nomi::proiettile_pistol_granade, &CharacterMove::get_proiettile_pistol_granade},
    {&z_nomi::proiettile_machine_gun_331, &CharacterMove::get_proiettile_machine_gun_331},
    {&z_nomi::proiettile_rifle_laser, &CharacterMove::get_proiettile_rifle_laser},
    {&z_nomi::super_proiettile_pistol_dark, &CharacterMove::get_super_proiettile_pistol_dark},
    {&z_nomi::proiettile_machine_gun_laser, &CharacterMove::getProiettile_machine_gun_laser},
    {&z_nomi::proiettile_super_rifle_laser, &CharacterMove::get_proiettile_super_rifle_laserr},
    {&z_nomi::proiettile_super_rifle_laser2, &CharacterMove::get_proiettile_super_rifle_laser2},
    {&z_nomi::proiettile_1_rifle_demolition, &CharacterMove::get_proiettile_1_rifle_demolition},
    {&z_nomi::proiettile_2_rifle_demolition, &CharacterMove::get_proiettile_2_rifle_demolition},
    {&z_nomi::proiettile_rifle_double_laser, &CharacterMove::get_proiettile_rifle_double_laser},
    {&z_nomi::proiettile_launcher_granade, &CharacterMove::get_proiettile_launcher_granade},
    {&z_nomi::proiettile_bazooka, &CharacterMove::get_proiettile_bazooka},
}};

// Calls the matching reader on the hero through its member pointer. `rows` must not exceed
// kByName.size(), since the index is not checked against the table.
SceneObject* byName(const std::string& fullName, const CharacterMove& hero, std::size_t rows) {
    for (std::size_t i = 0; i < rows; ++i)
        if (fullName == *kByName[i].first) return (hero.*kByName[i].second)();
    // An unknown name still yields a projectile, the machine gun laser. With `rows` at 8 the
    // bazooka's name, in the last row, is not reached and ends here too.
    return hero.getProiettile_machine_gun_laser();
}

// The common start of a fired copy: speed and z angle, before placement.
SceneObject* armedCopy(const Ref<SceneObject>& proiectileInstance, float speed, float angle) {
    // The template must be set, as it is dereferenced here. Speed and angle are then written to
    // the copy, so the template can serve the next shot unchanged.
    SceneObject* copy = SceneObject::instantiate(*proiectileInstance);
    Ref<CollisioneMissile> missile = copy->getComponent<CollisioneMissile>();
    missile.checked()->speed = speed;
    zStaticUtils::rotateAngleZ(copy, angle);
    return copy;
}

void placeClone(const Ref<SceneObject>& padre, const Ref<SceneObject>& bullet01, float speed, float offsetFireY,
                float angle) {
    SceneObject* bullet = bullet01.checked();
    Ref<CollisioneMissile> missile = bullet->getComponent<CollisioneMissile>();
    missile.checked()->speed = speed;
    Vector3 p = padre->position();
    p.y += offsetFireY;
    bullet->setPosition(p);
    zStaticUtils::rotateAngleZ(bullet01, angle);
}

}  // namespace

// ------------------------------------------------------- animation names

std::string zStaticUtils::nameByChangeFire(int changeFire, const Ref<CharacterMove>& player) {
    // An unknown number answers an empty name. The player is read for weapons 4 and 13 alone, so
    // the other numbers do not touch the reference.
    switch (changeFire) {
        case 1: return z_nomi::arma_string_magnum;
        case 2: return z_nomi::arma_string_mitra;
        case 3: return z_nomi::arma_string_laser;
        // The parity of doubleFirePistol picks one of two fire animations: 6 gives doublePistol1,
        // 7 gives doublePistol2. The counter is only read here, so the alternation depends on its
        // being changed elsewhere.
        case 4: return player->doubleFirePistol % 2 != 0 ? z_nomi::arma_string_doublePistol2 : z_nomi::arma_string_doublePistol1;
        case 11: return z_nomi::arma_string_fucile_fire;
        case 12: return z_nomi::arma_string_launcher_granade_fire;
        // Uses the same counter as weapon 4, so changing how it advances affects both weapons.
        case 13: return player->doubleFirePistol % 2 != 0 ? z_nomi::arma_string_uzi_fire_2 : z_nomi::arma_string_uzi_fire_1;
        case 14: return z_nomi::arma_string_pistol_laser_fire;
        case 15: return z_nomi::arma_string_machine_gun_laser_fire;
        case 16: return z_nomi::arma_string_pistol_dark_fire;
        case 17: return z_nomi::arma_string_bullet_yellow_fire;
        case 18: return z_nomi::arma_string_machine_gun_laser_331_fire;
        case 19: return z_nomi::arma_string_pistol_granade_fire;
        case 20: return z_nomi::arma_string_rifle_demolition_fire;
        case 21: return z_nomi::arma_string_rifle_laser_fire;
        case 22: return z_nomi::arma_string_super_rifle_laser_fire;
        case 23: return z_nomi::arma_string_bazooka_fire;
        case 24: return z_nomi::arma_string_rifle_double_laser_fire;
        default: return "";
    }
}

void zStaticUtils::aimazioneCacciaFuori(int tag_tipo_arma_selezionata, const Ref<Animator>& anim) {
    if (const std::string* name = drawAnimation(tag_tipo_arma_selezionata))
        startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(*name, anim, 1);
}

// --------------------------------------------------------- weapon models

void zStaticUtils::nameChangeFireArm(const ObjectList* armi, int tag_tipo_arma_selezionata, const Ref<Animator>& anim,
                                     const Ref<SceneObject>& objectAnimator) {
    // Without a list nothing happens at all: objectAnimator is not activated and no draw animation
    // starts. An empty list still does both.
    if (!armi) return;
    // Closes the lasers of the other active weapons but leaves their objects active. Selecting 3
    // while 15 is active turns off the laser of 15 only.
    for (const auto& arma : *armi)
        if (arma && arma->activeSelf() && tagNumber(*arma) != tag_tipo_arma_selezionata) chiudisSeEUnLaser(arma);
    objectAnimator->setActive(true);
    aimazioneCacciaFuori(tag_tipo_arma_selezionata, anim);
}

// Fires only a weapon that is already active. An inactive one with the right tag is passed over,
// not switched on.
void zStaticUtils::laserFireTag(const ObjectList* armi, int tag_tipo_arma_selezionata) {
    if (!armi) return;
    for (const auto& arma : *armi)
        if (arma && arma->activeSelf() && tagNumber(*arma) == tag_tipo_arma_selezionata) {
            arma->setActive(true);
            sparaLaser(arma);
        }
}

// An empty reference or an object without z_z_close_laser is ignored, so callers can pass any
// weapon without knowing whether it is a laser.
void zStaticUtils::sparaLaser(const Ref<SceneObject>& objectQualsiasi) {
    if (SceneObject* o = objectQualsiasi.get())
        if (auto* laser = o->getComponent<z_z_close_laser>()) laser->laserFire();
}

// Has the same tolerance as sparaLaser; the loops that close lasers rely on it to run over mixed
// weapon lists.
void zStaticUtils::chiudisSeEUnLaser(const Ref<SceneObject>& objectQualsiasi) {
    if (SceneObject* o = objectQualsiasi.get())
        if (auto* laser = o->getComponent<z_z_close_laser>()) laser->laserOff();
}

// Spares no weapon number, unlike nameChangeFireArm. Inactive weapons are skipped, so this call
// does not reach their lasers.
void zStaticUtils::forceCloseLAserAll(const ObjectList* armi) {
    if (!armi) return;
    for (const auto& arma : *armi)
        if (arma && arma->activeSelf()) chiudisSeEUnLaser(arma);
}

// Appends twelve entries in the order of the tags, so an index is not a weapon number: in a list
// that was empty, "11" lands at index 4. Existing entries are kept, so a second call on the same
// list adds twelve more. Only "4" passes true to getWithFindTag.
void zStaticUtils::getAllAmmoByTag(ObjectList& listaArmi) {
    for (const char* tag : {"1", "2", "3", "4", "11", "12", "13", "15", "18", "19", "23", "24"})
        listaArmi.emplace_back(getWithFindTag(tag, std::string_view(tag) == "4"));
}

void zStaticUtils::getAllAmmoByTagBlade(ObjectList& listaBlade) {
    // A list that already has entries is left as it is, so repeated calls do not add the blades
    // twice. To look them up again, the caller must clear the list first.
    if (!listaBlade.empty()) return;
    for (const std::string* tag : {&z_nomi::string_great_sword, &z_nomi::string_electric_sword_blue, &z_nomi::string_electric_sword_red, &z_nomi::string_electric_axe_red, &z_nomi::string_electric_axe_green, &z_nomi::string_axe_normal, &z_nomi::string_hammer_magic, &z_nomi::string_sword_dragon, &z_nomi::string_samurai_sword})
        listaBlade.emplace_back(getWithFindTag(*tag, false));
}

// Sets the active flag of each blade, so it hides as well as shows. A number that matches no tag
// hides them all, and blades sharing a tag appear together.
void zStaticUtils::setActiveCorretBlade(int nameBladeSelcet, const ObjectList* listaBlade) {
    if (!listaBlade) return;
    for (const auto& blade : *listaBlade)
        if (blade) blade->setActive(tagNumber(*blade) == nameBladeSelcet);
}

// These five tags and the four in isSpadaElectric are the nine that getAllAmmoByTagBlade looks
// for. A new blade tag belongs in that list and in one of the two tests.
bool zStaticUtils::isSpada(const Ref<engine::Collider>& collider) {
    return tagIsOneOf(collider, {&z_nomi::string_axe_normal, &z_nomi::string_hammer_magic, &z_nomi::string_sword_dragon, &z_nomi::string_samurai_sword, &z_nomi::string_great_sword});
}

// No entry is listed in both tests, so a caller that treats the two kinds alike has to ask both.
bool zStaticUtils::isSpadaElectric(const Ref<engine::Collider>& collider) {
    return tagIsOneOf(collider, {&z_nomi::string_electric_sword_blue, &z_nomi::string_electric_sword_red, &z_nomi::string_electric_axe_red, &z_nomi::string_electric_axe_green});
}

// Matches the name of the animator's object, not its tag. Null entries are passed over, the first
// match wins, and null means no list or no match.
Animator* zStaticUtils::getAnimatorCorrenteSword(const std::vector<Ref<Animator>>* listaAnimazioni,
                                                 const std::string& tag_sword) {
    if (!listaAnimazioni) return nullptr;
    for (const auto& a : *listaAnimazioni)
        if (a && a->gameObject()->name() == tag_sword) return a.get();
    return nullptr;
}

// Not a pure test: when the named animation is the current one, it may also change the animator's
// playback speed.
bool zStaticUtils::isAnimationNameSword(const Ref<Animator>& anim, const std::string& nomeAnimazione, float speed) {
    if (!isAnimationName(anim, nomeAnimazione)) return false;
    // The sign is dropped and the values are compared exactly: -10 sets 0.5, while 9.9 matches no
    // branch and leaves the animator's speed as it was. The answer is true in both cases.
    const float a = std::fabs(speed);
    if (speed == 0)
        anim->speed = 0.2f;
    else if (a == 3)
        anim->speed = 0.3f;
    else if (a == 10)
        anim->speed = 0.5f;
    else if (a == 14)
        anim->speed = 0.7f;
    return true;
}

bool zStaticUtils::isSganciaSuperColpoLaserSword(const std::string& nomeAnimazione, float second,
                                                 const Ref<SceneObject>& armaLaser, const Ref<CharacterMove>& player) {
    // An empty name skips the animation but not the laser part below.
    if (!nomeAnimazione.empty()) {
        // A pending call of the same name is cancelled first, so it does not run after the
        // animation has been started here.
        player->cancelInvoke(nomeAnimazione);
        Ref<Animator> sword = player->getAnimatorSword();
        sword.checked()->play(nomeAnimazione);
    }
    // This comes before the laser test, so a false result still leaves the weapon active and the
    // animation started.
    armaLaser->setActive(true);
    if (!armaLaser->getComponent<z_z_close_laser>()) return false;
    player->isStopFire = true;
    // The method is named by a string, so renaming it means changing this text too. isStopFire
    // stays set when this method returns.
    player->invoke("ripristinaFireSword", second);
    return true;
}

// ---------------------------------------------------- projectile look-ups

SceneObject* zStaticUtils::getCorrectProiectile(int proiettile_selezionato, const Ref<CharacterMove>& player) {
    CharacterMove& hero = *player;
    // Numbers without a case of their own, among them 1, 2, 3, 11, 13, 16 and 17, get
    // getProiectile1().
    switch (proiettile_selezionato) {
        case 4: return hero.getMissileTipo1();
        case 12: return hero.get_proiettile_launcher_granade();
        case 14:
        case 15: return hero.getProiettile_machine_gun_laser();
        case 18: return hero.get_proiettile_machine_gun_331();
        case 19: return hero.get_proiettile_pistol_granade();
        case 20:
            // More than a look-up: the second projectile of the pair goes to the hero's pooler
            // before the first is returned. Each call for weapon 20 does this again, so don't call
            // it just to inspect the template.
            hero.aggiungiProiettileAlPooler(hero.get_proiettile_2_rifle_demolition());
            return hero.get_proiettile_1_rifle_demolition();
        case 21: return hero.get_proiettile_rifle_laser();
        case 22:
            // Weapon 22 works in the same way as 20, with its own pair of projectiles.
            hero.aggiungiProiettileAlPooler(hero.get_proiettile_super_rifle_laser2());
            return hero.get_proiettile_super_rifle_laserr();
        case 23: return hero.get_proiettile_bazooka();
        case 24: return hero.get_proiettile_rifle_double_laser();
        default: return hero.getProiectile1();
    }
}

SceneObject* zStaticUtils::getProiettileByNameProiettile(const std::string& nomeProiettile,
                                                         const Ref<CharacterMove>& player) {
    // The name is compared as given, so it must be the full resource name.
    return byName(nomeProiettile, *player, 8);
}

SceneObject* zStaticUtils::getProiettileByNameProiettilePooler(const std::string& nomeProiettile,
                                                               const Ref<CharacterMove>& player) {
    // Takes the short name and puts baseUrlArmi in front, which makes it comparable with the full
    // names in the table. All fifteen rows are searched.
    return byName(z_nomi::baseUrlArmi + nomeProiettile, *player, kByName.size());
}

// ------------------------------------------------- firing and placement

SceneObject* zStaticUtils::startFireSword(const Ref<CharacterMove>& plr, const Ref<SceneObject>& proiectileInstance,
                                          float speed, float offsetFireY, float angle) {
    SceneObject* copy = armedCopy(proiectileInstance, speed, angle);
    // Placement comes last, so the hero's method receives a copy whose speed and angle are already
    // set.
    plr->settaProtiettileFire_SWORD(copy, offsetFireY);
    return copy;
}

SceneObject* zStaticUtils::startFireSword_shiftX(const Ref<CharacterMove>& plr,
                                                 const Ref<SceneObject>& proiectileInstance, float speed,
                                                 float offsetFireY, float angle) {
    return startFireSword(plr, proiectileInstance, speed, offsetFireY, angle);
}

SceneObject* zStaticUtils::startFireSwordSpecialAxe(const Ref<CharacterMove>& plr,
                                                    const Ref<SceneObject>& proiectileInstance, float speed,
                                                    float offsetFireY, float angle) {
    SceneObject* copy = armedCopy(proiectileInstance, speed, angle);
    // The flag is set before placement, and only when the hero is turned. The component needs no
    // new test, because armedCopy has already written to it.
    if (plr->haRuotato) copy->getComponent<CollisioneMissile>()->setIsRuotatoOnfireStartAxeRed(true);
    plr->settaProtiettileFire_SWORD(copy, offsetFireY);
    return copy;
}

SceneObject* zStaticUtils::startFireSwordSpecial(const Ref<CharacterMove>& plr,
                                                 const Ref<SceneObject>& proiectileInstance, float speed,
                                                 float offsetFireY, float angle) {
    (void)offsetFireY;
    // The caller's height is dropped here, and so also in startFireColpo1 and
    // startFireSuperColpoNotStandard, which forward to this method. startFireColpo1OFX is the
    // variant that uses it.
    SceneObject* copy = armedCopy(proiectileInstance, speed, angle);
    // -777 as height offset: none.
    plr->settaProtiettileFire(copy, -777, -777);
    return copy;
}

SceneObject* zStaticUtils::startFireColpo1(const Ref<CharacterMove>& plr, const Ref<SceneObject>& proiectileInstance,
                                           float speed, float offsetFireY, float angle) {
    return startFireSwordSpecial(plr, proiectileInstance, speed, offsetFireY, angle);
}

SceneObject* zStaticUtils::startFireSuperColpoNotStandard(const Ref<CharacterMove>& plr,
                                                          const Ref<SceneObject>& proiectileInstance, float speed,
                                                          float offsetFireY, float angle) {
    return startFireSwordSpecial(plr, proiectileInstance, speed, offsetFireY, angle);
}

SceneObject* zStaticUtils::startFireColpo1OFX(const Ref<CharacterMove>& plr,
                                              const Ref<SceneObject>& proiectileInstance, float speed,
                                              float offsetFireY, float angle) {
    SceneObject* copy = armedCopy(proiectileInstance, speed, angle);
    // Here the height does reach the hero, with 0 where startFireSwordSpecial passes its first
    // -777.
    plr->settaProtiettileFire(copy, 0, offsetFireY);
    return copy;
}

SceneObject* zStaticUtils::startFireColpo2(const Ref<CharacterMove>& plr, const Ref<SceneObject>& proiectileInstance,
                                           float speed, float offsetFireY, float angle) {
    (void)offsetFireY;
    SceneObject* copy = armedCopy(proiectileInstance, speed, angle);
    // This hero method takes no offset, so the placement is left entirely to it.
    plr->settaProtiettileFire2(copy);
    return copy;
}

SceneObject* zStaticUtils::startFireSwordSpecialAxeGreen(const Ref<CharacterMove>& plr,
                                                         const Ref<SceneObject>& proiectileInstance, float speed,
                                                         float offsetFireY, float angle) {
    (void)plr;
    (void)speed;
    (void)offsetFireY;
    (void)angle;
    // The copy is returned as instantiated, without speed, angle or placement, so the caller has
    // to set what it needs. Unlike armedCopy, this does not require a CollisioneMissile on the
    // template.
    return SceneObject::instantiate(*proiectileInstance);
}

void zStaticUtils::starCloenProiect(const Ref<CharacterMove>& player, const Ref<SceneObject>& padre,
                                    const Ref<SceneObject>& bullet01, float speed, float offsetFireY, float angle) {
    // A turned hero flips the sign of the speed, so 12 becomes -12. The angle is passed on
    // unchanged.
    placeClone(padre, bullet01, player->haRuotato ? -speed : speed, offsetFireY, angle);
}

void zStaticUtils::starCloenProiectX(const Ref<CharacterMove>& player, const Ref<SceneObject>& padre,
                                     const Ref<SceneObject>& bullet01, float speed, float offsetFireX,
                                     float offsetFireY, float angle) {
    // Its one caller, the red axe's chain, places its copies at the parent's x.
    (void)offsetFireX;
    starCloenProiect(player, padre, bullet01, speed, offsetFireY, angle);
}

void zStaticUtils::setPosiotionProiectMotoscafo(const Ref<SceneObject>& positionStart, const Ref<SceneObject>& bullet01,
                                                float speed, float offsetFireY, float angle) {
    // No hero is involved, so the speed keeps its sign; a caller that wants the opposite direction
    // passes a negative one.
    placeClone(positionStart, bullet01, speed, offsetFireY, angle);
}
