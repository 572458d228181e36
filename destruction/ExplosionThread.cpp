/*
 * Spawns explosion effects from a table whose rows name a template list, an index, and the rules
 * for copying, depth, offsets and sound. A public effect method picks a row and calls spawn, which
 * gets the template through templateOf, makes the copy, lets place position it and plays the
 * sound. The differences between effects sit in the rows, so changing a row changes each method
 * that uses it. The hero is read at each call, so his facing at that moment counts. All instances
 * share the counter behind exp_bulletNormal.
 */
#include "destruction/ExplosionThread.h"

#include <cstddef>

#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "utils/ObjectOffset.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Each value stands for one template list, which listOf fetches at the time of the spawn; a row's
// index counts within that list.
enum class Source { Sparks, Impacts, CrashTerrain, EnemyExplosions, BloodBursts };
// Pooled copies need a hero, whose pooler list is passed along. Plain copies are made without one,
// so those rows can show their effect even when plr is empty.
enum class Spawn { Pooled, Plain };
// Depth of the point the copy goes to.
enum class Depth {
    Given,            // the point's own z
    Front,            // kThreadFront, wherever the point is
    GivenLessFront,   // the point's z - 7
    GivenPlusOffset,  // the point's z + the copy's ObjectOffset.z_offset
    Copys,            // the z the copy came with
    CopysPlusOffset,  // that z + the copy's ObjectOffset.z_offset
};
// With an x offset of 10 and the hero facing left, Facing moves the copy by -2, ExactFacing by -10
// and NegateThenFacing by +2, since -10 times -0.2 is 2. When he faces right, these three move it
// by +10. The y offset is added unchanged in each of them.
enum class Offsets {
    Facing,            // getSetExpPos
    ExactFacing,       // getSetExpPosPrecisa
    NegateThenFacing,  // x offset negated while the hero faces left, then getSetExpPos
    None,              // exactly the point
};

constexpr int kDrawn = -1;  // index of a member that draws its template at random

// Effects in front of the level's sprites.
constexpr float kThreadFront = -7;
// The facing rule shrinks a left-facing x offset to a fifth, and turns it.
constexpr float kFacingLeft = -0.2f;

}  // namespace

// Defined here, so the header needs only the forward declaration. The rows are filled by position,
// so the order of the fields fixes the meaning of each value; activate comes last with a default
// and can be left out.
struct ExplosionThread::Member {
    Source source;
    int index;
    Spawn spawn;
    Depth depth;
    Offsets offsets;
    bool sound;
    bool activate = false;  // the copy is switched on as well
};

namespace {

using M = ExplosionThread::Member;
using enum Source;
using enum Spawn;
using enum Depth;
using enum Offsets;

// This row and the four after it share template 0 and differ only in depth rule and sound. For a
// point at z = 3, kRedBig lands at -7, kThreadRed at -4 and kYellowBig at 3.
constexpr M kRedBig{Sparks, 0, Pooled, Front, Facing, false};
constexpr M kExplosionRed{Sparks, 0, Pooled, GivenPlusOffset, Facing, false};
constexpr M kThreadRed{Sparks, 0, Pooled, GivenLessFront, Facing, true};
constexpr M kYellow{Sparks, 0, Pooled, Copys, Facing, true};
constexpr M kYellowBig{Sparks, 0, Pooled, Given, Facing, true};
constexpr M kThreadBlue{Sparks, 1, Pooled, Front, Facing, true};
constexpr M kGreen{Sparks, 2, Pooled, GivenPlusOffset, Facing, true};
constexpr M kGreenBig{Sparks, 3, Pooled, GivenPlusOffset, Facing, true};
constexpr M kBulletSparks{Sparks, 4, Pooled, CopysPlusOffset, Facing, true};

constexpr M kBlood{Impacts, 0, Pooled, Given, Facing, false};
constexpr M kFumoGrigio{Impacts, 1, Pooled, Given, Facing, false};
constexpr M kFumoBlue{Impacts, 2, Pooled, Given, Facing, false};
constexpr M kBlueNoSound{Impacts, 3, Pooled, Given, Facing, false};
constexpr M kFumoRed{Impacts, 4, Pooled, Given, Facing, false};
constexpr M kRedScintille{Impacts, 5, Plain, GivenPlusOffset, Facing, true};
constexpr M kGreenScintille{Impacts, 6, Plain, GivenPlusOffset, Facing, true};
constexpr M kFunmoVerde{Impacts, 7, Pooled, Given, Facing, false};
constexpr M kBlueLittle{Impacts, 8, Pooled, Given, Facing, true};
constexpr M kViola{Impacts, 9, Pooled, Given, Facing, true};
constexpr M kBlueBig{Impacts, 10, Pooled, Given, Facing, true};
constexpr M kSfera{Impacts, 11, Pooled, Given, ExactFacing, true};
constexpr M kYellowScintille{Impacts, 12, Plain, Copys, Facing, true};
constexpr M kRedBigPalla{Impacts, 14, Pooled, GivenPlusOffset, Facing, true};
constexpr M kFunmoRedParticle{Impacts, 15, Pooled, Given, Facing, false};
constexpr M kGrey{Impacts, 16, Pooled, Given, Facing, true};
// Differs from kGrey only in being silent.
constexpr M kGreyBirds{Impacts, 16, Pooled, Given, Facing, false};
// The only row with NegateThenFacing: whichever way the hero faces, a positive x offset moves the
// copy towards positive x, though by a fifth of the distance when he faces left.
constexpr M kFumoBlueBig{Impacts, 17, Pooled, Given, NegateThenFacing, false};

// The last true is activate, which no other row sets.
constexpr M kWather{CrashTerrain, 9, Pooled, Given, Facing, true, true};
constexpr M kAggrappamento{CrashTerrain, 11, Pooled, Given, Facing, true};
constexpr M kMissile{EnemyExplosions, kDrawn, Pooled, Given, None, false};
constexpr M kDrawnBlood{BloodBursts, kDrawn, Pooled, Given, None, false};
// The caller's own template, so no list is read.
constexpr M kGivenBlood{BloodBursts, kDrawn, Plain, Given, None, false};

zStaticUtils::TemplateList listOf(Source s) {
    switch (s) {
        case Sparks: return zStaticUtils::getListEsplosioni150Euro();
        case Impacts: return zStaticUtils::getListEsplosioniProiettili();
        case CrashTerrain: return zStaticUtils::getInstance_CrashTerrain();
        case EnemyExplosions: return zStaticUtils::getInstance_EslopsioniNemico();
        case BloodBursts: return zStaticUtils::getListBloodExplosion();
    }
    // Reached only by a value outside the enumerators; templateOf treats a null list like an empty
    // one.
    return nullptr;
}

// The member's template; nothing when the content lacks it.
SceneObject* templateOf(const M& m) {
    const zStaticUtils::TemplateList list = listOf(m.source);
    // An empty list has to be caught before the random draw, which needs at least one entry to
    // choose from.
    if (!list || list->empty()) return nullptr;
    const std::size_t i = m.index == kDrawn ? static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list->size())))
                                            : static_cast<std::size_t>(m.index);
    // The bounds check lets a short list serve the rows it covers: with 12 entries in Impacts,
    // kSfera at index 11 still works, while kYellowScintille at 12 yields nothing.
    return i < list->size() ? (*list)[i].get() : nullptr;
}

// A clip the content holds but nobody warmed up yet is registered on first use.
void playFlak() {
    const std::string& flak = z_nomi::audio_crash_proiectile;
    if (!engine::SoundManager::isRegistered(flak)) zStaticUtils::preloadSoundRuntimeAndPlay(flak);
    engine::SoundManager::playEffect(flak);
}

}  // namespace

ExplosionThread::ExplosionThread(CharacterMove* hero) : plr(hero) {}

// ------------------------------------------------------------- spawning

bool ExplosionThread::facesLeft() const {
    const CharacterMove* hero = plr.get();
    return hero && hero->haRuotato;
}

Vector3 ExplosionThread::getSetExpPos(Vector3 obj, float offsetX, float offestY) const {
    const float k = facesLeft() ? kFacingLeft : 1;
    return {obj.x + k * offsetX, obj.y + offestY, obj.z};
}

Vector3 ExplosionThread::getSetExpPosPrecisa(Vector3 obj, float offsetX, float offestY) const {
    const float k = facesLeft() ? -1.0f : 1.0f;
    return {obj.x + k * offsetX, obj.y + offestY, obj.z};
}

SceneObject* ExplosionThread::istanzia_EXP_SeFromPool(const Ref<SceneObject>& exp) const {
    const CharacterMove* hero = plr.get();
    if (!hero) return nullptr;
    return zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(exp, hero->getPoolerList());
}

float ExplosionThread::verificaSeContieneOffset(const Ref<SceneObject>& bloodExplosion) {
    // place hands in the new copy, not the template, so the offset is read from the object that
    // will be shown.
    const auto* offset = bloodExplosion->getComponent<ObjectOffset>();
    return offset ? offset->z_offset : 0;
}

// Works in two steps: the depth rule settles z, then the offset rule shifts x and y and carries
// that z through. The copy's own z has to be read before setPosition overwrites it.
void ExplosionThread::place(const Member& m, SceneObject& copy, Vector3 at, float offsetX, float offsetY) const {
    Vector3 base = at;
    switch (m.depth) {
        case Given: break;
        case Front: base.z = kThreadFront; break;
        case GivenLessFront: base.z = at.z + kThreadFront; break;
        case GivenPlusOffset: base.z = at.z + verificaSeContieneOffset(&copy); break;
        case Copys: base.z = copy.position().z; break;
        case CopysPlusOffset: base.z = copy.position().z + verificaSeContieneOffset(&copy); break;
    }
    Vector3 to = base;
    switch (m.offsets) {
        case Facing: to = getSetExpPos(base, offsetX, offsetY); break;
        case ExactFacing: to = getSetExpPosPrecisa(base, offsetX, offsetY); break;
        case NegateThenFacing: to = getSetExpPos(base, facesLeft() ? -offsetX : offsetX, offsetY); break;
        case None: break;
    }
    copy.setPosition(to);
    // Comes after the move, so a copy that was off is switched on at its final position.
    if (m.activate) copy.setActive(true);
}

// The result tells whether there was a template, not whether a copy appeared. For a pooled row
// without a hero the copy is null and placing is skipped, but the row's sound still plays and the
// result is true.
bool ExplosionThread::spawn(const Member& m, SceneObject* original, Vector3 at, float offsetX, float offsetY) {
    if (!original) return false;
    SceneObject* copy = m.spawn == Plain ? zStaticUtils::istanziaNoPooler(original) : istanzia_EXP_SeFromPool(original);
    if (copy) place(m, *copy, at, offsetX, offsetY);
    if (m.sound) playFlak();
    return true;
}

bool ExplosionThread::spawn(const Member& m, Vector3 at, float offsetX, float offsetY) {
    return spawn(m, templateOf(m), at, offsetX, offsetY);
}

// ------------------------------------------------------------- members

void ExplosionThread::exp_red_big(Vector3 p, float x, float y) { spawn(kRedBig, p, x, y); }
void ExplosionThread::explosionRed(Vector3 p, float x, float y) { spawn(kExplosionRed, p, x, y); }
void ExplosionThread::exp_red(Vector3 p, float x, float y) { spawn(kThreadRed, p, x, y); }
void ExplosionThread::exp_yellow(Vector3 p, float x, float y) { spawn(kYellow, p, x, y); }
void ExplosionThread::exp_yellow_big(Vector3 p, float x, float y) { spawn(kYellowBig, p, x, y); }
// Shares its row with exp_yellow_big, so a change to kYellowBig alters both.
void ExplosionThread::exp_yellow_particle_150(Vector3 p, float x, float y) { spawn(kYellowBig, p, x, y); }
void ExplosionThread::exp_blue(Vector3 p, float x, float y) { spawn(kThreadBlue, p, x, y); }
void ExplosionThread::exp_green(Vector3 p, float x, float y) { spawn(kGreen, p, x, y); }
void ExplosionThread::exp_green_big(Vector3 p, float x, float y) { spawn(kGreenBig, p, x, y); }

// Counts 0 and 3 show the grey smoke; 1, 2, 4 and 5 show the sparks. When the template is missing
// the count stays, so the next call tries the same effect again. A call without a hero does count,
// because spawn still returns true.
void ExplosionThread::exp_bulletNormal(Vector3 p, float x, float y) {
    // A call the content cannot show is not counted.
    if (spawn(bullet_normal_Exp % 3 != 0 ? kBulletSparks : kFumoGrigio, p, x, y)) ++bullet_normal_Exp;
}

void ExplosionThread::exp_blood(Vector3 p, float x, float y) { spawn(kBlood, p, x, y); }
void ExplosionThread::exp_fumo_grigio(Vector3 p, float x, float y) { spawn(kFumoGrigio, p, x, y); }
void ExplosionThread::exp_fumo_blue(Vector3 p, float x, float y) { spawn(kFumoBlue, p, x, y); }
void ExplosionThread::exp_blue_no_sound(Vector3 p, float x, float y) { spawn(kBlueNoSound, p, x, y); }
void ExplosionThread::exp_fumo_red(Vector3 p, float x, float y) { spawn(kFumoRed, p, x, y); }
void ExplosionThread::exp_redScintille(Vector3 p, float x, float y) { spawn(kRedScintille, p, x, y); }
void ExplosionThread::exp_greenScintille(Vector3 p, float x, float y) { spawn(kGreenScintille, p, x, y); }
void ExplosionThread::exp_funmo_verde(Vector3 p, float x, float y) { spawn(kFunmoVerde, p, x, y); }
void ExplosionThread::exp_blue_little(Vector3 p, float x, float y) { spawn(kBlueLittle, p, x, y); }
void ExplosionThread::exp_viola(Vector3 p, float x, float y) { spawn(kViola, p, x, y); }
void ExplosionThread::exp_blue_big(Vector3 p, float x, float y) { spawn(kBlueBig, p, x, y); }
// Uses the same row as exp_blue_big; giving it a look of its own takes a new row.
void ExplosionThread::exp_blue_super(Vector3 p, float x, float y) { spawn(kBlueBig, p, x, y); }
void ExplosionThread::exp_SFERA(Vector3 p, float x, float y) { spawn(kSfera, p, x, y); }
void ExplosionThread::exp_yellowScintille(Vector3 p, float x, float y) { spawn(kYellowScintille, p, x, y); }
void ExplosionThread::exp_red_big_palla(Vector3 p, float x, float y) { spawn(kRedBigPalla, p, x, y); }
void ExplosionThread::exp_funmo_red_particle(Vector3 p, float x, float y) { spawn(kFunmoRedParticle, p, x, y); }
void ExplosionThread::exp_grey(Vector3 p, float x, float y) { spawn(kGrey, p, x, y); }
void ExplosionThread::exp_grey_birds(Vector3 p, float x, float y) { spawn(kGreyBirds, p, x, y); }
void ExplosionThread::exp_fumo_blue_big(Vector3 p, float x, float y) { spawn(kFumoBlueBig, p, x, y); }
void ExplosionThread::fumo_blue_big_Coriuntine(Vector3 p, float x, float y) { spawn(kFumoBlueBig, p, x, y); }

void ExplosionThread::exp_wather(Vector3 p, float x, float y) { spawn(kWather, p, x, y); }
void ExplosionThread::exp_aggrappamento(Vector3 p, float x, float y) { spawn(kAggrappamento, p, x, y); }
void ExplosionThread::esplosioneMissile(Vector3 p, float x, float y) { spawn(kMissile, p, x, y); }

void ExplosionThread::esplosioneDiSangue(Vector3 p, float x, float y, const Ref<SceneObject>& explosion) {
    // This overload gets the template directly, so the kDrawn index in kGivenBlood is never looked
    // up. The given template is copied without the pool and so without a hero, while the randomly
    // drawn burst is pooled and needs one to show.
    if (SceneObject* given = explosion.get()) spawn(kGivenBlood, given, p, x, y);
    else spawn(kDrawnBlood, p, x, y);
}

// Registered so that logs and content can name the class; it has no fields of its own.
ENGINE_REGISTER_COMPONENT(ExplosionThread, r) {}
