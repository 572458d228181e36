/*
 * Holds the gameplay helpers: handing out gems to enemies, counting and changing tagged objects,
 * hero damage and knock-back, and small operations on rotation, position and chain bodies. The
 * level rules start from a tag search that turns failure into an empty list, and gem placement
 * also relies on the left-to-right sort further down. Functions that take an object through get()
 * tolerate a missing one, whereas those using checked() need it present. Apart from the scene
 * objects they act on, the functions share no state.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "enemies/EnemyColpito.h"
#include "player/AdaptorPlayer.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/AudioManager.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The search for the smallest x starts here; enemies lie below it.
constexpr float kFarX = 10000000.0f;

// A search that throws looks the same as a tag nobody carries, so the counts below become 0 and
// the loops do not run.
std::vector<SceneObject*> activeWithTag(const std::string& tag) {
    try {
        return SceneObject::findGameObjectsWithTag(tag);
    } catch (...) {
        return {};
    }
}

// Index of the first present entry with the smallest x below kFarX, or -1.
int indexOfSmallestX(const zStaticUtils::ObjectList& list) {
    float best = kFarX;
    int found = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SceneObject* o = list[i].get();
        // Skips empty references but still counts their places, so the index returned fits the
        // caller's own list.
        if (!o) continue;
        const float x = o->position().x;
        // The strict comparison keeps the first of several equal x values, which makes the sort
        // below stable. An x at or above kFarX is never chosen.
        if (x < best) {
            best = x;
            found = static_cast<int>(i);
        }
    }
    return found;
}

}  // namespace

// ---------------------------------------------------------------- level rules

void zStaticUtils::setta_i_tre_cristalli_nei_nemici() {
    // Runner levels get no gems. When no hero is found the placement still goes ahead.
    if (CharacterMove* hero = getPlayer(); hero && hero->isRunnerGame()) return;

    const Ref<SceneObject> gem1 = engine::Resources::loadTemplate("go_diamante_1");
    const Ref<SceneObject> gem2 = engine::Resources::loadTemplate("go_diamante_2");
    const Ref<SceneObject> gem3 = engine::Resources::loadTemplate("go_diamante_3");

    ObjectList enemies;
    for (SceneObject* o : activeWithTag(z_nomi::enemyTipe)) enemies.emplace_back(o);
    // Sorting by x gives the later index bands a meaning: low indexes are enemies on the left,
    // high ones on the right.
    const ObjectList ordered = oridnaListaToArrayInBaseAllaDistanza(&enemies);

    std::vector<EnemyColpito*> candidates;
    bool bossHasGem3 = false;
    for (const Ref<SceneObject>& o : ordered) {
        // Needs no null check on the entry, because the sort drops empty references.
        EnemyColpito* enemy = o->getComponent<EnemyColpito>();
        if (!enemy) continue;
        // A boss takes gem 3 outside the draw and is kept out of the candidates, so it cannot
        // receive gem 1 or 2 as well. Enemies marked isNoDiamante are passed over.
        if (enemy->isBoss) {
            enemy->setta_go_diamante_3(gem3);
            bossHasGem3 = true;
        } else if (!enemy->isNoDiamante) {
            candidates.push_back(enemy);
        }
    }

    const int n = static_cast<int>(candidates.size());
    // Splits the candidates into bands by integer percentages, rounding down. With n = 10 the
    // limits are a = 3, b = 6, c = 9, so the draws are range(1, 3), range(4, 6) and range(9, 10):
    // gem 1 lands towards the left, gem 2 near the middle and gem 3 at the far right.
    const int a = n * 30 / 100;
    const int b = n * 60 / 100;
    const int c = n * 90 / 100;
    int i1 = engine::Random::range(1, a);
    int i2 = engine::Random::range(a + 1, b);
    const int i3 = engine::Random::range(c, n);
    if (i1 == i2) i1 = a + 1;
    if (i2 == i3) i2 = b + 1;

    // Fewer than four candidates can draw places past the end: such a gem is
    // not given, and the others still are.
    using Setter = void (EnemyColpito::*)(const Ref<SceneObject>&);
    // The bounds test comes before the indexing, so a draw past the end is dropped instead of
    // reading outside the vector. Index 0 is refused too, which means the leftmost candidate gets
    // nothing, and a gem template that did not load is skipped.
    auto give = [&](int i, bool wanted, Setter setta, const Ref<SceneObject>& gem) {
        if (wanted && i > 0 && gem && i < n) (candidates[static_cast<std::size_t>(i)]->*setta)(gem);
    };
    give(i1, true, &EnemyColpito::setta_go_diamante_1, gem1);
    give(i2, true, &EnemyColpito::setta_go_diamante_2, gem2);
    // Gem 3 goes to an ordinary enemy only when no boss has taken it.
    give(i3, !bossHasGem3, &EnemyColpito::setta_go_diamante_3, gem3);

    if (n >= 4)
        engine::Log::info(std::string(55, '*') + "\n" + std::to_string(i1) + " " + std::to_string(i2) + " " +
                          std::to_string(i3));
}

// Picks the smallest x, not the smallest distance from zero: between -50 and 3 it returns the
// entry at -50. The index refers to the list passed in, empty places included. A null list, or one
// with nothing to choose, gives a default result.
GameEIndice zStaticUtils::getNemicoPiuVicinoAlloZero(const ObjectList* lista) {
    if (!lista) return {};
    const int i = indexOfSmallestX(*lista);
    if (i < 0) return {};
    return {(*lista)[static_cast<std::size_t>(i)], i};
}

// Selection sort by ascending x into a new list; the input is not changed. Entries at 5, -2 and 5
// come out as -2, then the two fives in their old order. Each round scans what is left, so the
// time grows with the square of the count, which matters for long lists.
zStaticUtils::ObjectList zStaticUtils::oridnaListaToArrayInBaseAllaDistanza(const ObjectList* lista) {
    ObjectList out;
    if (!lista) return out;
    ObjectList rest;
    for (const Ref<SceneObject>& o : *lista)
        if (o) rest.push_back(o);
    while (!rest.empty()) {
        const int i = indexOfSmallestX(rest);
        // Entries remain but none can be chosen, for example when their x is kFarX or more.
        // Without this exit the loop would never end.
        if (i < 0) break;
        out.push_back(rest[static_cast<std::size_t>(i)]);
        rest.erase(rest.begin() + i);
    }
    // What the search never takes keeps its order rather than being lost.
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

int zStaticUtils::getNumeroNemiciNelQuadro() { return static_cast<int>(activeWithTag(z_nomi::enemyTipe).size()); }

int zStaticUtils::getNumeroMoneteNelQuadro() {
    return static_cast<int>(activeWithTag(z_nomi::corpo_collision_coins).size());
}

// Only tipo 3 has an effect. The material is loaded once, ahead of the loop, and a coin is renamed
// even if that load gave nothing.
void zStaticUtils::changeMoneteNelQuadro(int tipo) {
    if (tipo != 3) return;
    const auto platino = engine::Resources::load<engine::Material>("coins_platino");
    for (SceneObject* coin : activeWithTag(z_nomi::corpo_collision_coins)) {
        coin->setName(z_nomi::platino);
        // The renderer is looked for two levels down, on the first child of the first child.
        // getFirstChild accepts a missing parent, so the nested call needs no check in between.
        SceneObject* body = getFirstChild(getFirstChild(coin));
        engine::Renderer* r = body ? body->getComponent<engine::Renderer>() : nullptr;
        if (!r) return;
        if (platino) r->setMaterial(platino);
    }
}

// Compares the whole scene name, ignoring ASCII case, so "livello 14" counts as world 3 while
// "Livello Under the Water" and "Livello Under the Water 2" stay apart as worlds 2 and 3. A scene
// in neither list belongs to world 1, so a new level of world 2 or 3 has to be added here.
int zStaticUtils::numeroMondo() {
    static const char* const world3[] = {"Livello 15 labirint", "Livello 14", "Livello 15", "Livello 10",
                                         "Livello Under the Water 2"};
    static const char* const world2[] = {"MareLumb1", "Runner Quadro 2", "Livello 13", "Lava",
                                         "Livello Under the Water"};
    const std::string scene = getSceneName();
    for (const char* name : world3)
        if (engine::equalsIgnoreCaseAscii(scene, name)) return 3;
    for (const char* name : world2)
        if (engine::equalsIgnoreCaseAscii(scene, name)) return 2;
    return 1;
}

// ------------------------------------------------------ hero and second character

void zStaticUtils::changeCharacter(const Ref<CharacterMove>& player, bool toPlayer) {
    AudioManager* sounds = AudioManager::Main();
    // Checked before anything is changed: without an AudioManager the time scale, the hero's
    // movement and the camera stay as they are.
    if (!sounds) throw engine::MissingReferenceError("the main camera carries no AudioManager");
    sounds->disableSlowSound();
    engine::Time::setTimeScale(1);
    CharacterMove* hero = player.checked();
    // This flag is also what getCorrectPlayer reads to decide which of the two characters is in
    // control.
    hero->enablePlayerMove = toPlayer;
    hero->resetStandardCamera();
}

void zStaticUtils::decreaseHelathPoints(const Ref<CharacterMove>& player, int d) {
    CharacterMove* hero = player.checked();
    AdaptorPlayer* health = hero->getAdaptorPlayer();
    if (!health) throw engine::MissingReferenceError("the hero has no health record");
    const int points = health->getHealthPoints();
    // Tests the points held before this hit. A hit that uses up the last points only stores the
    // result, and the next call is the one that destroys the hero. With 1 point and d = 2 the
    // record holds -1 and the hero goes on the following call.
    if (points <= 0) {
        hero->DistruggiPlayer();
        return;
    }
    health->forceToPlayer(1400);
    health->setHelathPoints(points - d);
    // A 2-point hit at 1 point leaves -1: the bar shows empty rather than the last value.
    health->setImageHealtByInt(std::max(points - d, 0));
}

void zStaticUtils::applicazioneForzaContrariaAlNemico(const Ref<CharacterMove>& player, float potenza,
                                                      const Ref<SceneObject>& collidera) {
    CharacterMove* hero = player.checked();
    PlayerInput* mover = getPlayerInput();
    if (!mover) throw engine::MissingReferenceError("no PlayerInput on \"pInput\"");
    // The sign depends on which side the hero stands. With potenza 10, a hero at x = 2 and a
    // collider at x = 5 give -10, away from the collider; on the other side, or at equal x, it is
    // +10.
    const float along = hero->object().position().x < collidera.checked()->position().x ? -potenza : potenza;
    mover->impulseByAngle(hero->directionWater, along, 0);
}

// Looks the power up by whole degree, dropping the fraction. Angles 0 to 10 read the table
// directly, and 350 to 359 mirror it with a minus sign: 3.7 gives 80, and 357 reads up[3] and
// gives -80. Every other angle gives 0, including 360 and those below zero.
float zStaticUtils::generaPotenzaXInBaseAllAngolo(float angle, float) {
    static constexpr float up[] = {0, 10, 40, 80, 120, 160, 200, 240, 280, 320, 360};
    const int whole = static_cast<int>(angle);
    if (whole >= 0 && whole <= 10) return up[whole];
    if (whole >= 350 && whole <= 359) return -up[360 - whole];
    return 0;
}

// ---------------------------------------------------------- rotations and flips

void zStaticUtils::rotateAngleZ(const Ref<SceneObject>& bullet01, float zAngle) {
    bullet01.checked()->setRotation(Quaternion::euler(0, 0, zAngle));
}

// Mirrors the angle left to right: 30 becomes 150, and 180 becomes 0.
void zStaticUtils::rotateAngleZOpposit(const Ref<SceneObject>& bullet01, float zAngle) {
    bullet01.checked()->setRotation(Quaternion::euler(0, 0, 180 - zAngle));
}

// The half turn is about the y axis, so the object faces the other way. It adds to the present
// angle, and a second call turns it back.
void zStaticUtils::ruotaElementInX(const Ref<SceneObject>& gameobjectInstance) {
    SceneObject* o = gameobjectInstance.checked();
    Vector3 e = o->eulerAngles();
    e.y -= 180;
    o->setEulerAngles(e);
}

// Keeps the sign of the half circle the angle came from: 30 gives 150, and -30 gives -150. Zero
// takes the second branch and gives -180.
float zStaticUtils::calcolaAngoloOpposto(float angolo) { return angolo > 0 ? 180 - angolo : std::fabs(angolo) - 180; }

// Goes through the whole-degree version, so the fraction is lost here too: 89.9 returns 89.
float zStaticUtils::getAngleRotationFloat(const Ref<SceneObject>& objectG) {
    return static_cast<float>(getAngleRotationInt(objectG));
}

// A missing object returns 0, which a caller cannot tell from an unrotated one.
int zStaticUtils::getAngleRotationInt(const Ref<SceneObject>& objectG) {
    const SceneObject* o = objectG.get();
    return o ? static_cast<int>(o->eulerAngles().z) : 0;
}

// Holding the key adds torque on every call, so the spin builds up. Letting go sets the angular
// velocity to zero, which stops the body at once instead of letting it slow down.
void zStaticUtils::RotateLeftRightFly(const Ref<engine::Rigidbody2D>& rb, bool keyDown, bool left) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    if (keyDown)
        body->addTorque(left ? 25.0f : -25.0f);
    else
        body->setAngularVelocity(0);
}

// Meant to be called repeatedly: each call turns the object by 5 times the frame time about x,
// until the total reaches the goal. totalRotation is only read here, so the caller must keep it up
// to date. Signs are ignored, so -90 satisfies a goal of 90.
bool zStaticUtils::isEndRotation(const Ref<SceneObject>& objectO, float totalRotation, float rotationAmount) {
    SceneObject* o = objectO.get();
    if (!o) return false;
    if (std::fabs(totalRotation) >= std::fabs(rotationAmount)) return true;
    const float x = o->eulerAngles().x + 5 * engine::Time::deltaTime();
    o->setRotation(Quaternion::angleAxis(x, Vector3::right()));
    return false;
}

// Negates the scale instead of setting a direction, so calling it twice restores the object.
// Callers must know which way it faces now.
void zStaticUtils::flipX(const Ref<SceneObject>& goj) {
    SceneObject* o = goj.get();
    if (!o) return;
    Vector3 s = o->localScale();
    s.x = -s.x;
    o->setLocalScale(s);
}

void zStaticUtils::flipy(const Ref<SceneObject>& goj) {
    SceneObject* o = goj.get();
    if (!o) return;
    Vector3 s = o->localScale();
    s.y = -s.y;
    o->setLocalScale(s);
}

int zStaticUtils::randomRangeRotate(int min, int max) { return engine::Random::range(min, max); }

// ---------------------------------------------------------- positions and ranges

void zStaticUtils::add_y_to_go(const Ref<SceneObject>& go, float offsety) {
    if (SceneObject* o = go.get()) o->setPosition(o->position() + Vector3(0, offsety, 0));
}

// Only computes the shifted point; the object itself does not move.
Vector3 zStaticUtils::sfsamentoPosizione(const Ref<SceneObject>& ObjectPosition, float sfsaemntoX, float sfsamentoY,
                                         float sfasamentoZ) {
    return ObjectPosition.checked()->position() + Vector3(sfsaemntoX, sfsamentoY, sfasamentoZ);
}

Vector3 zStaticUtils::settaPosizioneXYEnemyBullet(const Ref<SceneObject>& gO) {
    const SceneObject* o = gO.get();
    if (!o) return {};
    const Vector3 p = o->position();
    return {p.x, p.y, 0};
}

// Both limits are exclusive: for -3 to 3, an x of exactly 3 is outside. With the limits swapped
// nothing is ever in range.
bool zStaticUtils::isInRangeLEFTRIGHT(const Ref<SceneObject>& pxy, float rangeLeft, float rangeRight) {
    const SceneObject* o = pxy.get();
    if (!o) return false;
    const float x = o->position().x;
    return rangeLeft < x && x < rangeRight;
}

bool zStaticUtils::isInRangeUp(const Ref<SceneObject>& pxy, float rangeYUp, float rangeYDown) {
    // An upper limit of exactly -1 switches the test off. It is checked first, so even a missing
    // object then counts as in range.
    if (rangeYUp == -1) return true;
    const SceneObject* o = pxy.get();
    if (!o) return false;
    const float y = o->position().y;
    return rangeYDown < y && y < rangeYUp;
}

std::vector<Vector2> zStaticUtils::copyVector(const std::vector<Vector2>* lista) {
    return lista ? *lista : std::vector<Vector2>{};
}

std::array<Vector2, 2> zStaticUtils::jumpResetDiPrecisione(const Ref<SceneObject>&, const Ref<engine::Collider2D>&,
                                                           const Ref<CharacterMove>&) {
    return {Vector2{0, 0}, Vector2{0, 0}};
}

// ------------------------------------------------------------ chain rigid bodies

void zStaticUtils::disable_RigidBody(const Ref<engine::Rigidbody2D>& rigidbody, const Ref<SceneObject>& pezzoCatena) {
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    if (SceneObject* piece = pezzoCatena.get())
        if (auto* circle = piece->getComponent<engine::CircleCollider2D>()) circle->setEnabled(false);
    body->setIsKinematic(true);
    body->collisionDetectionMode = engine::CollisionDetectionMode2D::Discrete;
    body->sleep();
}

void zStaticUtils::enable_RigidBody(const Ref<engine::Rigidbody2D>& rigidbody, bool isKinematic,
                                    engine::CollisionDetectionMode2D typeCollision,
                                    const Ref<SceneObject>& pezzoCatena) {
    engine::Rigidbody2D* body = rigidbody.get();
    if (!body) return;
    body->setIsKinematic(isKinematic);
    body->collisionDetectionMode = typeCollision;
    // Runs in the reverse order of disable_RigidBody: the body has its settings back and is awake
    // before its collider is switched on.
    body->wakeUp();
    if (SceneObject* piece = pezzoCatena.get())
        if (auto* circle = piece->getComponent<engine::CircleCollider2D>()) circle->setEnabled(true);
}
