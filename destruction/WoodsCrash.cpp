/*
 * Breaks a block on contact with a trap, the fireball hero or a weapon, or when other code calls
 * startExp. These paths meet in calcolaEsplosioneCheck, which acts once per block, picks the
 * effect from tipoDiEsplosione and moves the block out of play instead of destroying it. Crates
 * take their own path, which also asks a generator for a new crate and destroys the linked body.
 * Contacts use the hero and generator that start looked up.
 */
#include "destruction/WoodsCrash.h"

#include <array>

#include "destruction/CassaGenerator.h"
#include "destruction/CreateCoinsWithPos.h"
#include "destruction/ExplosionController.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "utils/Quarnel.h"
#include "utils/TranslateFromAsset.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/CollisioneMissile.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

const char* const kLegno = "legno";
const char* const kVetro = "vetro";
const char* const kPortaGialla = "porta_gialla";
const char* const kLegnoNew = "legnoNew";
const char* const kBones = "bones";

// Positions in the getWoodsExplosion list.
constexpr int kWoodSmall = 0;
constexpr int kWoodGlass = 1;
constexpr int kWood = 2;
// Position in the getExpWoodsNew list, outside the 0 to 6 used for splinters, so the frame is
// never drawn as one.
constexpr int kFramePiece = 8;
constexpr int kPieceKinds = 7;  // items 0 to 6 of the splinter and bone lists

// One row makes one piece. Row {15, 25, 80} gives speed 15 when the hero faces right and 25 when
// he faces left, with 80 as the turn in both cases.
struct Splinter {
    float speedRight, speedLeft, angle;
};
// The new-wood burst: the left-facing speeds differ for three splinters.
constexpr std::array<Splinter, 11> kSplinters{{{5, 5, 10},
                                               {3, 3, -90},
                                               {15, 25, 80},
                                               {12, 42, -70},
                                               {6, 6, 60},
                                               {9, 9, -40},
                                               {4, 4, 30},
                                               {10, 10, -20},
                                               {-2, 2, 50},
                                               {18, 28, -250},
                                               {0, 0, 0}}};
// Bones keep one speed for both facings; only the way they are turned changes.
struct Bone {
    float speed, angle;
};
constexpr std::array<Bone, 11> kBonePieces{
    {{5, 10}, {3, -90}, {15, 80}, {12, -70}, {6, 60}, {9, -40}, {4, 30}, {10, 20}, {2, 50}, {18, -50}, {0, 0}}};

// Turns a missing list, an index out of range and an unset entry into the same null, so callers
// need a single test.
SceneObject* item(const zStaticUtils::TemplateList& list, int i) {
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return nullptr;
    return (*list)[i].get();
}

// The draw covers a fixed range and not the list's size: with a list of 4 items, a draw of 5 gives
// null and that piece is left out.
SceneObject* randomPiece(const zStaticUtils::TemplateList& list, Vector3 at) {
    SceneObject* t = item(list, engine::Random::range(0, kPieceKinds));
    return t ? SceneObject::instantiate(*t, at, t->rotation()) : nullptr;
}

// The crate body by its tag; a scene that never declared the tag has none.
SceneObject* crateBody() {
    try {
        return SceneObject::findWithTag(z_nomi::tag_cassa);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// ---- life cycle and contacts

void WoodsCrash::start() {
    zStaticUtils::preloadSoundRuntimeAndPlay(kSndWoods);
    zStaticUtils::preloadSoundRuntimeAndPlay(z_nomi::snd_exp_bones);
    // A block that breaks during set-up reads the hero's facing for its burst.
    if (!player) player = zStaticUtils::getPlayer();
    // Breaks the block without any contact. The rest of start still runs, and isEsploso keeps
    // later contacts from starting a second effect.
    if (isBrutalCrashInitial) calcolaEsplosioneCheck();
    // A horizontal block waits as a trigger, so a fireball hero can pass into it and break it.
    if (isHorizontal) setTrigger(true);
    zStaticUtils::getExpBones();
    player = zStaticUtils::getPlayer();
    GeneratoreCassa = SceneObject::find("GeneratoreCassa");
    invoke("reperimentoConDelay", 1);
    poolerList = zStaticUtils::getPoolerList();
    // Without the pooler only the registration below is skipped; the block itself still breaks.
    if (!poolerList) return;
    if (auto* registry = poolerList->getComponent<Quarnel>()) {
        const auto woods = zStaticUtils::getWoodsExplosion();
        for (int i : {kWoodSmall, kWood})
            if (SceneObject* t = item(woods, i)) registry->addToMasterPoolNoDuplicate(t);
        if (const auto bones = zStaticUtils::getExpBones())
            for (const auto& t : *bones) registry->addToMasterPoolNoDuplicate(t);
    }
}

void WoodsCrash::reperimentoConDelay() { listaGeneratoriCasse = SceneObject::find("ListaGeneratoriCasse"); }

void WoodsCrash::onTriggerEnter(engine::Collider& other) {
    bool broke = false;
    const engine::Ref<engine::Collider> ref(&other);
    // The crate test comes before the tags, so in this chain a crate reacts to traps alone and not
    // to the hero or to weapons.
    if (isCassa) {
        if (other.compareTag(z_nomi::trappole)) {
            // A body linked by the scene takes precedence; the search by tag only fills an unset
            // link.
            if (!CassaDaDistruggere) CassaDaDistruggere = crateBody();
            // Without a generator the crate still breaks; no new one comes.
            if (GeneratoreCassa)
                if (auto* g = GeneratoreCassa->getComponent<CassaGenerator>()) g->instanziaCassa();
            calcolaEsplosioneCheck();
            if (CassaDaDistruggere) SceneObject::destroy(CassaDaDistruggere.get());
            broke = true;
        }
    } else if (other.compareTag(z_nomi::collison_player3d)) {
        if (player && player->sferaFuoco) {
            calcolaEsplosioneCheck();
            broke = true;
        } else if (isHorizontal) {
            // Makes the block solid for a hero who is no fireball. It becomes a trigger again
            // through onTriggerExit and delayExit.
            setTrigger(false);
        }
    } else if (other.compareTag(z_nomi::bullet_pistol_one) || zStaticUtils::isSpada(ref) ||
               zStaticUtils::isSpadaElectric(ref)) {
        // Lets a projectile end with its own explosion. A weapon without CollisioneMissile just
        // breaks the block.
        if (auto* shot = other.object().getComponent<CollisioneMissile>()) shot->checkExplosionAndDestroy();
        calcolaEsplosioneCheck();
        broke = true;
    }
    // This part looks at no tag: while the linked holder is there and carries coins, a contact
    // that matched nothing above still releases them and breaks the block.
    if (CassaDaDistruggere)
        if (auto* coins = CassaDaDistruggere->getComponent<CreateCoinsWithPos>()) {
            coins->istanziaMoneteAfterCassaDistrutta();
            if (!broke) calcolaEsplosioneCheck();
        }
}

void WoodsCrash::onTriggerExit(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) invoke("delayExit", 0.05f);
}

// Scheduled for every block the hero leaves, but it changes only horizontal ones.
void WoodsCrash::delayExit() {
    if (isHorizontal) setTrigger(true);
}

// Reaches a BoxCollider only; a block with another shape keeps its setting.
void WoodsCrash::setTrigger(bool on) {
    if (auto* box = getComponent<engine::BoxCollider>()) box->isTrigger = on;
}

// ---- breaking

// Broken from outside (the hero's mover, the dragon, the red barrier), the
// block moves away before any contact of its own could let the coins of its
// linked holder out: they come out here, or they would be lost for good.
void WoodsCrash::startExp() {
    calcolaEsplosioneCheck();
    dropLinkedCoins();
}
void WoodsCrash::startExpLos() { startExp(); }

void WoodsCrash::dropLinkedCoins() {
    if (CassaDaDistruggere)
        if (auto* coins = CassaDaDistruggere->getComponent<CreateCoinsWithPos>()) coins->istanziaMoneteAfterCassaDistrutta();
}

// The flag is set before any effect, so a further call during or after the break returns at once.
// An unknown tipoDiEsplosione shows no effect, yet the block still leaves play.
void WoodsCrash::calcolaEsplosioneCheck() {
    if (isEsploso) return;
    isEsploso = true;
    // A trigger doesn't stop bodies, so the hero isn't held up by the block he has just broken.
    setTrigger(true);
    const auto woods = zStaticUtils::getWoodsExplosion();
    if (tipoDiEsplosione == kLegno) {
        engine::SoundManager::playEffect(kSndWoods);
        if (SceneObject* t = item(woods, kWood)) placeEffect(*t, false);
    } else if (tipoDiEsplosione == kVetro || tipoDiEsplosione == kPortaGialla) {
        if (SceneObject* t = item(woods, kWoodGlass)) placeEffect(*t, true);
    } else if (tipoDiEsplosione == kLegnoNew) {
        exp_WOODS_NEW();
        engine::SoundManager::playEffect(kSndWoods);
        if (CassaDaDistruggere) SceneObject::destroy(CassaDaDistruggere.get());
    } else if (tipoDiEsplosione == kBones) {
        engine::SoundManager::playEffect(z_nomi::snd_exp_bones);
        expBones();
        // Switched off and not destroyed, so the link stays usable for dropLinkedCoins, which
        // startExp calls afterwards.
        if (CassaDaDistruggere) CassaDaDistruggere->setActive(false);
    }
    // This must come last, because the effects above are placed from the block's position. The
    // block stays alive up there, so references to it and pending invokes still hold.
    const Vector3 p = object().position();
    object().setPosition({p.x, p.y + kOutOfPlay, 0});
}

void WoodsCrash::placeEffect(SceneObject& templ, bool randomTurn) {
    SceneObject* copy = zStaticUtils::istanziaNoPooler(&templ);
    if (!copy) return;
    if (randomTurn) copy->setRotation(engine::Quaternion::euler(0, 0, static_cast<float>(engine::Random::range(0, 90))));
    // For a block at y 2 with exp_bones_offset_y 1 and offsetFromMine_Y 0.5, the effect lands at
    // 3.5, or at 4.5 with isForceYffset. With both offsetFromMine values 0 it lands at 2, or at 3
    // when forced.
    Vector3 at = object().position();
    if (isForceYffset) at.y += exp_bones_offset_y;
    // The bone offset comes in again here, whether or not it was forced above.
    if (offsetFromMine_X != 0 || offsetFromMine_Y != 0)
        at = {at.x + offsetFromMine_X, at.y + exp_bones_offset_y + offsetFromMine_Y, at.z};
    copy->setPosition(at);
    copy->setLocalScale({scale, scale, 0});
    // Started last, when the copy already has its final place and size.
    if (auto* c = copy->getComponent<ExplosionController>()) c->startExplosion();
}

void WoodsCrash::initExp() {
    zStaticUtils::getExpBones();
    player = zStaticUtils::getPlayer();
}

// The hero must exist by the time this is called. The variants ending in Normal don't ask for his
// facing and so work without him.
bool WoodsCrash::heroFacesLeft() {
    if (!player) player = zStaticUtils::getPlayer();
    return player->haRuotato;
}

void WoodsCrash::expBones() { burstBones(heroFacesLeft()); }
void WoodsCrash::expBonesNormal() { burstBones(false); }

// Makes up to 11 pieces of random kinds, all at one point; speed and angle from the table drive
// them apart. A piece without TranslateFromAsset is still turned.
void WoodsCrash::burstBones(bool facesLeft) {
    const auto bones = zStaticUtils::getExpBones();
    const Vector3 p = object().position();
    const Vector3 at{p.x, p.y + exp_bones_offset_y, p.z};
    for (const Bone& b : kBonePieces) {
        SceneObject* piece = randomPiece(bones, at);
        if (!piece) continue;
        if (auto* mover = piece->getComponent<TranslateFromAsset>()) mover->speed = b.speed;
        // Facing left passes 0 and facing right 1, which selects the turning function in
        // calculateAngle.
        calculateAngle(piece, facesLeft ? 0 : 1, b.angle);
    }
}

void WoodsCrash::exp_WOODS_NEW() { burstWoodsNew(heroFacesLeft()); }
void WoodsCrash::exp_WOODS_NEW_Normal() { burstWoodsNew(false); }
void WoodsCrash::exp_Woods_new_Thread() { exp_WOODS_NEW(); }
void WoodsCrash::explosion_Woods() { exp_WOODS_NEW(); }

void WoodsCrash::burstWoodsNew(bool facesLeft) {
    const auto list = zStaticUtils::getExpWoodsNew();
    const Vector3 p = object().position();
    const float off = exp_bones_offset_y;
    if (SceneObject* t = item(list, kFramePiece)) {
        // The frame appears 3 units to the right of the block for either facing; only its speed
        // below depends on the hero.
        SceneObject* frame = SceneObject::instantiate(*t, {p.x + 3, p.y + off, p.z}, t->rotation());
        // The speed sits on the frame's first child, so the sign is flipped there: 10 becomes -10.
        if (facesLeft)
            if (SceneObject* c = zStaticUtils::getFirstChild(frame))
                if (auto* shot = c->getComponent<CollisioneMissile>()) shot->speed = -shot->speed;
    }
    for (const Splinter& s : kSplinters) {
        SceneObject* piece = randomPiece(list, {p.x, p.y + off, p.z});
        if (!piece) continue;
        // Splinters carry their speed in CollisioneMissile on the piece itself, unlike the bones,
        // which use TranslateFromAsset.
        if (auto* shot = piece->getComponent<CollisioneMissile>()) shot->speed = facesLeft ? s.speedLeft : s.speedRight;
        calculateAngle(piece, facesLeft ? 0 : 1, s.angle);
    }
}

// Despite being a float, invertSpeed acts as a switch: only whether it is above 0 matters, and it
// never scales the angle.
void WoodsCrash::calculateAngle(SceneObject* bone, float invertSpeed, float angle) {
    if (!bone) return;
    if (invertSpeed > 0) zStaticUtils::rotateAngleZ(bone, angle);
    else zStaticUtils::rotateAngleZOpposit(bone, angle);
}

// Absorbs one dragon shot and reports whether it did; the block isn't broken here. With colpiDrago
// at 3, three shots return true and end, and the fourth returns false and is left alone.
bool WoodsCrash::checkExplosionDrago(engine::Collider& collider) {
    SceneObject& touching = collider.object();
    // When the collider has a parent, CollisioneMissile is looked for on that parent only, not on
    // the collider's own object.
    SceneObject* holder = touching.parent() ? touching.parent() : &touching;
    auto* shot = holder->getComponent<CollisioneMissile>();
    if (!shot || !shot->isPoriettileDrago || colpiDrago <= 0) return false;
    shot->checkExplosionAndDestroy();
    --colpiDrago;
    return true;
}

// Without a hero the answer is false, whatever the collider.
bool WoodsCrash::isRunnerAndCollisionPlayer(engine::Collider& collider) {
    if (!player) player = zStaticUtils::getPlayer();
    return player && player->isRunnerGame() && collider.compareTag(z_nomi::collison_player3d);
}

void WoodsCrash::destroyAfter() { SceneObject::destroy(gameObject()); }

// Works on the parent's children, so this block goes together with its siblings. A block without a
// parent is left as it is.
void WoodsCrash::DestroyAllChild() {
    SceneObject* padre = object().parent();
    if (!padre) return;
    for (SceneObject* c : padre->children()) SceneObject::destroy(c);
}

// The strings "reperimentoConDelay" and "delayExit" are also passed to invoke above, so a rename
// has to change both places.
ENGINE_REGISTER_COMPONENT(WoodsCrash, r) {
    r.field("isForceYffset", &WoodsCrash::isForceYffset);
    r.field("isBrutalCrashInitial", &WoodsCrash::isBrutalCrashInitial);
    r.field("isHorizontal", &WoodsCrash::isHorizontal);
    r.field("isGameLeops", &WoodsCrash::isGameLeops);
    r.field("exp_bones_offset_y", &WoodsCrash::exp_bones_offset_y);
    r.field("colpiDrago", &WoodsCrash::colpiDrago);
    r.field("listaGeneratoriCasse", &WoodsCrash::listaGeneratoriCasse);
    r.field("isCassa", &WoodsCrash::isCassa);
    r.field("CassaDaDistruggere", &WoodsCrash::CassaDaDistruggere);
    r.field("player", &WoodsCrash::player);
    r.field("tipoDiEsplosione", &WoodsCrash::tipoDiEsplosione);
    r.field("scale", &WoodsCrash::scale);
    r.field("GeneratoreCassa", &WoodsCrash::GeneratoreCassa);
    r.field("offsetFromMine_X", &WoodsCrash::offsetFromMine_X);
    r.field("offsetFromMine_Y", &WoodsCrash::offsetFromMine_Y);
    r.field("poolerList", &WoodsCrash::poolerList);
    r.method("startExp", &WoodsCrash::startExp);
    r.method("startExpLos", &WoodsCrash::startExpLos);
    r.method("calcolaEsplosioneCheck", &WoodsCrash::calcolaEsplosioneCheck);
    r.method("initExp", &WoodsCrash::initExp);
    r.method("expBones", &WoodsCrash::expBones);
    r.method("expBonesNormal", &WoodsCrash::expBonesNormal);
    r.method("exp_WOODS_NEW", &WoodsCrash::exp_WOODS_NEW);
    r.method("exp_WOODS_NEW_Normal", &WoodsCrash::exp_WOODS_NEW_Normal);
    r.method("exp_Woods_new_Thread", &WoodsCrash::exp_Woods_new_Thread);
    r.method("explosion_Woods", &WoodsCrash::explosion_Woods);
    r.method("destroyAfter", &WoodsCrash::destroyAfter);
    r.method("DestroyAllChild", &WoodsCrash::DestroyAllChild);
    r.method("findCassaWithDelay", &WoodsCrash::findCassaWithDelay);
    r.method("reperimentoConDelay", &WoodsCrash::reperimentoConDelay);
    r.method("delayExit", &WoodsCrash::delayExit);
}
