// Set-up, flight, timed end and the ways a projectile ends.
#include "weapons/CollisioneMissile.h"

#include <cmath>
#include <string>

#include "destruction/ExplosionThread.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr float kDefaultLifetime = 4;
}

void CollisioneMissile::start() { setUp(); }

void CollisioneMissile::onEnable() {
    // Pool stock runs its first set-up in start; later revivals run it here.
    if (!hasStarted()) return;
    // Must come before setUp: findHero clears isStartPlayerGiratoADestra for a turned hero, and a
    // later reset would lose that.
    resetPerShot();
    setUp();
}

void CollisioneMissile::onDisable() { cancelInvoke(); }

// Only the flags go back to their defaults. Speed, damage and flight direction carry over from the
// previous life unless the firing code or the set-up writes them again.
void CollisioneMissile::resetPerShot() {
    isEsplosoGia = false;
    isProiettileEsplosoSound = false;
    isInTerrainMissile = false;
    isVisible = false;
    isdestroyPadreAxeRed = false;
    isStartPlayerGiratoADestra = true;
}

// The order matters: findHero comes before the catalogue, which is built with the hero it found,
// and before fly, which moves along the direction it fixed. The catalogue is built anew in each
// life, and with a null hero when none was found.
void CollisioneMissile::setUp() {
    takeKindName();
    autodestroy();
    findHero();
    expThread = std::make_shared<ExplosionThread>(player.get());
    flight_ = startRoutine(fly());
    proiettiliSdpoppianti();
}

// Takes the first non-empty piece of the name before a "(" and puts the prefix in front:
// "Axe(Clone)" becomes "Proiettili/Axe". Bird projectiles and nameless objects keep their names.
void CollisioneMissile::takeKindName() {
    if (isProiettileBirds) return;
    const std::string& name = object().name();
    if (name.empty()) return;
    // A revived copy already carries its kind's name: prefixing it again
    // would hide the kind from the explosion table and the enemies.
    if (name.rfind(kNamePrefix, 0) == 0) return;
    std::size_t from = 0;
    std::string piece;
    // from may equal the size when the name ends in "("; substr then returns an empty piece and
    // the loop breaks. A leading "(" gives an empty first piece, so the search goes on behind it.
    while (from <= name.size()) {
        const std::size_t cut = name.find('(', from);
        piece = name.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        if (!piece.empty() || cut == std::string::npos) break;
        from = cut + 1;
    }
    object().setName(kNamePrefix + piece);
}

void CollisioneMissile::findHero() {
    // Cleared first, so that a revived copy does not keep a hero from its previous life when the
    // search fails.
    player = nullptr;
    SceneObject* hero = SceneObject::find("Player");
    if (!hero) return;
    player = hero->getComponent<CharacterMove>();
    if (!player) return;
    // Reached only with a hero. Without one the flight direction stays as it was, which is zero in
    // a first life unless it was set from outside, and a zero direction means no movement.
    settaDirezioneConAutotarget();
    if (player->haRuotato) isStartPlayerGiratoADestra = false;
}

// Speed and direction are read on each pass, so a change such as slowSpeed acts from the next
// step. At speed 30 and 0.02 s per frame a step is 0.6 units. The loop has no exit of its own.
engine::Routine CollisioneMissile::fly() {
    for (;;) {
        object().setPosition(object().position() + normalizeDirection_Asse * (speed * engine::Time::deltaTime()));
        co_await engine::wait::nextFrame();
    }
}

ExplosionThread& CollisioneMissile::catalogue() {
    // A catalogue made here before the set-up has no hero yet; setUp later replaces it with one
    // that knows him.
    if (!expThread) expThread = std::make_shared<ExplosionThread>(player.get());
    return *expThread;
}

// Takes the direction once, at the moment of the call, so the shot does not follow a target that
// moves later. From (0, 0, 0) to (3, 4, 0) it is (0.6, 0.8, 0). Without a target the old direction
// stays.
void CollisioneMissile::settaDirezioneConAutotarget() {
    if (!target_Asse) return;
    normalizeDirection_Asse = (target_Asse->position() - object().position()).normalized();
}

// Lower-casing lets "EnemyTypeturret" match; "RobotEnemy" contains neither spelling and does not.
bool CollisioneMissile::isStringContainsEnemyType(const std::string& text) {
    if (text.empty()) return false;
    const std::string low = engine::toLowerAscii(text);
    return low.find("enemytipe") != std::string::npos || low.find("enemytype") != std::string::npos;
}

// Changes the stored direction and the object's rotation, not normalizeDirection_Asse, along which
// fly moves. (0, 1) turns the copy to 90 degrees.
void CollisioneMissile::setDirection(float x, float y) {
    direction = engine::Vector2{x, y}.normalized();
    const Vector3 e = object().eulerAngles();
    object().setEulerAngles({e.x, e.y, std::atan2(y, x) * engine::kRad2Deg});
    isDirectionSet = true;
}

void CollisioneMissile::roateBullet() {
    const Vector3 e = object().eulerAngles();
    const float a = e.z;
    // 30 becomes 150 and -30 becomes -150; 330, the same heading as -30, also gives -150. An angle
    // of 0 becomes -180.
    object().setEulerAngles({e.x, e.y, a > 0 ? 180 - a : -(a + 180)});
}

void CollisioneMissile::autodestroy() {
    autodestroyWithParameter(timeAutodestroy == 0 ? kDefaultLifetime : timeAutodestroy);
}

void CollisioneMissile::autodestroyWithParameter(float t) { invoke("destroyMissile", t); }

// Birds burst only while on screen. esplosioneMissile has already ended the projectile when it
// returns, but the bird and bubble branches only show an effect and rely on the closing
// destroyCheckPooler.
void CollisioneMissile::destroyMissile() {
    if (isProiettileBirds) {
        if (isVisible) catalogue().exp_grey_birds(object().position(), 0, 0);
    } else if (isBubble) {
        esplosioneBubble();
    } else {
        esplosioneMissile();
    }
    destroyCheckPooler();
}

void CollisioneMissile::esplosioneMissile() {
    catalogue().esplosioneMissile(object().position(), 0, 0);
    destroyCheckPooler();
}

void CollisioneMissile::esplosioneBubble() {
    const zStaticUtils::TemplateList list = zStaticUtils::getInstance_CrashTerrain();
    // Item 12 needs a list of at least 13 entries; with a shorter list or an empty slot the bubble
    // ends without an effect.
    if (!list || list->size() <= 12 || !(*list)[12]) return;
    SceneObject::instantiate(*(*list)[12])->setPosition(object().position());
}

void CollisioneMissile::esplosioneBlood() {
    catalogue().exp_blood(object().position(), 0, 0);
    destroyCheckPooler();
}

// The common end of a projectile. A pooled copy must survive for its next life, so it is only
// switched off, and onEnable sets it up again when it is revived.
void CollisioneMissile::destroyCheckPooler() {
    if (isPooledFrom) {
        cancelInvoke();
        object().setActive(false);
    } else {
        SceneObject::destroy(gameObject());
    }
}

void CollisioneMissile::onBecameVisible() { isVisible = true; }

// Leaving the view ends the shot at once, with no explosion or sound, however much of its timer is
// left.
void CollisioneMissile::onBecameInvisible() {
    isVisible = false;
    destroyCheckPooler();
}

void CollisioneMissile::soundExplosionCorrelativa() {
    // A projectile without a sprite renderer skips this check and can still sound.
    if (auto* sprite = getComponent<engine::SpriteRenderer>(); sprite && !sprite->isVisible()) return;
    PrelodSounFx* fx = getComponent<PrelodSounFx>();
    if (!fx || fx->isNoInCrash || isProiettileEsplosoSound) return;
    fx->startSound();
    // Set only after the sound has started, so a call made off screen does not use up the one
    // sound of this life.
    isProiettileEsplosoSound = true;
}

void CollisioneMissile::addToPooler(const Ref<SceneObject>& objectPool, const Ref<SceneObject>& poolerList) {
    // A missing list, or one without a Quarnel, leaves the object unregistered and reports
    // nothing.
    if (!poolerList) return;
    if (Quarnel* registry = poolerList->getComponent<Quarnel>()) registry->addToMasterPoolNoDuplicate(objectPool);
}

bool CollisioneMissile::playEsplosioneByPooler(const Ref<SceneObject>& expObj, Vector3 position) {
    if (!expObj) return false;
    // The pool list belongs to the hero, so without him an empty reference is passed on.
    const Ref<SceneObject> pool = player ? player->poolerList : Ref<SceneObject>();
    if (SceneObject* copy = zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(expObj, pool))
        copy->setPosition(position);
    return false;
}

ENGINE_REGISTER_COMPONENT(CollisioneMissile, r) {
    // ---- shot state
    r.field("x_offset_su_proiect", &CollisioneMissile::x_offset_su_proiect);
    r.field("isPooledFrom", &CollisioneMissile::isPooledFrom);
    r.field("isProiettileBirds", &CollisioneMissile::isProiettileBirds);
    r.field("isPoriettileDrago", &CollisioneMissile::isPoriettileDrago);
    r.field("isBubble", &CollisioneMissile::isBubble);
    r.field("timeAutodestroy", &CollisioneMissile::timeAutodestroy);
    r.field("blood", &CollisioneMissile::blood);
    r.field("chiSono", &CollisioneMissile::chiSono);
    r.field("speed", &CollisioneMissile::speed);
    r.field("isMissile", &CollisioneMissile::isMissile);
    r.field("potenzaColpo", &CollisioneMissile::potenzaColpo);
    r.field("target_Asse", &CollisioneMissile::target_Asse);
    // ---- split shots
    r.field("isSdoppianti", &CollisioneMissile::isSdoppianti);
    r.field("positionPader", &CollisioneMissile::positionPader);
    r.field("listaProiettili", &CollisioneMissile::listaProiettili);
    r.field("listaAngoli", &CollisioneMissile::listaAngoli);
    r.field("listaRitardi", &CollisioneMissile::listaRitardi);
    r.field("isSdoppiantiContemporanei", &CollisioneMissile::isSdoppiantiContemporanei);
    // ---- set-up, flight and ends
    r.method("setIsPooledFrom", &CollisioneMissile::setIsPooledFrom);
    r.method("setIsRuotatoOnfireStartAxeRed", &CollisioneMissile::setIsRuotatoOnfireStartAxeRed);
    r.method("settaValoreColpoSuperSpada", &CollisioneMissile::settaValoreColpoSuperSpada);
    r.method("roateBullet", &CollisioneMissile::roateBullet);
    r.method("autodestroy", &CollisioneMissile::autodestroy);
    r.method("autodestroyWithParameter", &CollisioneMissile::autodestroyWithParameter);
    // autodestroyWithParameter schedules the timed end by this very string, so the two have to
    // change together.
    r.method("destroyMissile", &CollisioneMissile::destroyMissile);
    r.method("esplosioneMissile", &CollisioneMissile::esplosioneMissile);
    r.method("esplosioneBubble", &CollisioneMissile::esplosioneBubble);
    r.method("esplosioneBlood", &CollisioneMissile::esplosioneBlood);
    r.method("destroyCheckPooler", &CollisioneMissile::destroyCheckPooler);
    r.method("soundExplosionCorrelativa", &CollisioneMissile::soundExplosionCorrelativa);
    r.method("settaDirezioneConAutotarget", &CollisioneMissile::settaDirezioneConAutotarget);
    // ---- contact rules
    r.method("checkExplosionAndDestroy", &CollisioneMissile::checkExplosionAndDestroy);
    // ---- explosion table
    r.method("checkExplosion", &CollisioneMissile::checkExplosion);
    r.method("superExplosion", &CollisioneMissile::superExplosion);
    // ---- split shots and the red-axe chain
    r.method("sdoppiaColpo1", &CollisioneMissile::sdoppiaColpo1);
    r.method("sdoppiaColpo2", &CollisioneMissile::sdoppiaColpo2);
    r.method("sdoppiaColpo3", &CollisioneMissile::sdoppiaColpo3);
    r.method("slowSpeed", &CollisioneMissile::slowSpeed);
    r.method("esplosioneConcordata", &CollisioneMissile::esplosioneConcordata);
    r.method("startExplosionAxeRed", &CollisioneMissile::startExplosionAxeRed);
    // Steps 2 to 5 are registered because axeRedStep takes the next step as a name; step 1 is
    // called directly by startExplosionAxeRed.
    r.method("proiettile_axe_red_2", &CollisioneMissile::proiettile_axe_red_2);
    r.method("proiettile_axe_red_3", &CollisioneMissile::proiettile_axe_red_3);
    r.method("proiettile_axe_red_4", &CollisioneMissile::proiettile_axe_red_4);
    r.method("proiettile_axe_red_5", &CollisioneMissile::proiettile_axe_red_5);
    r.method("invokeDestroy", &CollisioneMissile::invokeDestroy);
}
