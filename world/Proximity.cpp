/*
 * Collects tagged objects once, then runs an endless routine that compares the camera position
 * with each one's window and switches it on or off. start() fills the list and schedules
 * iniziaControlloConRitardo(), which fixes the camera object in player and launches doCheck();
 * that in turn calls ProximityCheck() for each pass. The window tests read player and the entry's
 * own component and answer false when either is missing, while activeEnemy() does the switching.
 */
#include "world/Proximity.h"

#include <exception>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "world/DistanceController.h"
#include "world/LateralCollisionPerfect.h"

namespace {
constexpr float kProximityPeriod = 0.4f;
}  // namespace

void Proximity::start() {
    listaOggettiDistanceControla.clear();
    for (engine::SceneObject* o : engine::SceneObject::findGameObjectsWithTag(taggo)) listaOggettiDistanceControla.emplace_back(o);
    riempiLista();
    // The delayed call is made by name, so this string must stay in step with the method and its
    // registration below.
    invoke("iniziaControlloConRitardo", kProximityPeriod);
}

void Proximity::riempiLista() {
    // Appends to the working list and then empties the source, so a second call adds nothing
    // twice.
    for (const auto& o : listaOggettiDistanceControla)
        if (o) listaOggettiDistanceControl.push_back(o);
    listaOggettiDistanceControla.clear();
}

void Proximity::rimuoviEmpty() {
    // Erasing moves entries and invalidates iterators, so this must not be called from within the
    // loop of ProximityCheck().
    std::erase_if(listaOggettiDistanceControl, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
}

void Proximity::iniziaControlloConRitardo() {
    engine::Camera* cam = engine::Camera::main();
    // player keeps the camera found here for all later passes; with no main camera the routine is
    // not started.
    if (!cam) return;
    player = cam->gameObject();
    startRoutine(doCheck());
}

engine::Routine Proximity::doCheck() {
    for (;;) {
        // The try sits inside the loop so that a failed pass is caught and the next one still
        // runs.
        try {
            ProximityCheck();
        } catch (const std::exception& e) {
            // Logged once per kind of failure, so a fault in one entry does not flood the log.
            if (lastFailure_ != e.what()) {
                lastFailure_ = e.what();
                engine::Log::warning(describe() + ": proximity pass failed: " + lastFailure_);
            }
        }
        co_await engine::wait::seconds(kProximityPeriod);
    }
}

void Proximity::ProximityCheck() {
    for (const auto& ref : listaOggettiDistanceControl) {
        engine::SceneObject* entry = ref.get();
        // Objects destroyed since start leave empty references, which are passed over.
        if (!entry) continue;
        if (isDistanceTerreainVertex) {
            auto* lcp = entry->getComponent<LateralCollisionPerfect>();
            // Pieces with isAutoGestione set or isDistanceDelete clear are left in whatever state
            // they have.
            if (lcp && !lcp->isAutoGestione && lcp->isDistanceDelete) activeEnemy(entry, isGameobjectContainsLateralCollision(entry));
        } else if (auto* dc = entry->getComponent<DistanceController>()) {
            if (isInRange(entry)) {
                activeEnemy(entry, true);
            } else {
                // disableFade() comes before the switch-off and is called on every pass out of
                // range, even for an entry that is already off.
                dc->disableFade();
                activeEnemy(entry, false);
            }
        }
    }
}

bool Proximity::isIn_distanceLeft(const engine::SceneObject* entry) const {
    auto* dc = entry ? entry->getComponent<DistanceController>() : nullptr;
    return dc && player && player->position().x > dc->xMinDistance();
}

bool Proximity::isIn_distanceRight(const engine::SceneObject* entry) const {
    auto* dc = entry ? entry->getComponent<DistanceController>() : nullptr;
    return dc && player && player->position().x < dc->xMaxDistance();
}

bool Proximity::isIn_distanceUp(const engine::SceneObject* entry) const {
    auto* dc = entry ? entry->getComponent<DistanceController>() : nullptr;
    return dc && player && player->position().y < dc->Y_max_distance();
}

bool Proximity::isIn_distanceDown(const engine::SceneObject* entry) const {
    auto* dc = entry ? entry->getComponent<DistanceController>() : nullptr;
    return dc && player && player->position().y > dc->Y_min_distance();
}

bool Proximity::isInRange(const engine::SceneObject* entry) const {
    auto* dc = entry ? entry->getComponent<DistanceController>() : nullptr;
    if (!dc || !isIn_distanceLeft(entry) || !isIn_distanceRight(entry)) return false;
    // The vertical test counts only if the controller asks for it. Bounds are strict: with limits
    // 10 and 50, a camera at exactly 50 is out.
    return !dc->IsUpperControlDistance() || (isIn_distanceUp(entry) && isIn_distanceDown(entry));
}

bool Proximity::isInRangeLeftVertex(const engine::SceneObject* entry) const {
    auto* lcp = entry ? entry->getComponent<LateralCollisionPerfect>() : nullptr;
    return lcp && player && player->position().x > lcp->getMin_V_Float();
}

bool Proximity::isInRangeRightVertex(const engine::SceneObject* entry) const {
    auto* lcp = entry ? entry->getComponent<LateralCollisionPerfect>() : nullptr;
    return lcp && player && player->position().x < lcp->getMax_V_Float();
}

bool Proximity::isIn_distanceUpLCP(const engine::SceneObject* entry) const {
    auto* lcp = entry ? entry->getComponent<LateralCollisionPerfect>() : nullptr;
    return lcp && player && player->position().y < lcp->Y_Distance_MAX();
}

bool Proximity::isIn_distanceDownLCP(const engine::SceneObject* entry) const {
    auto* lcp = entry ? entry->getComponent<LateralCollisionPerfect>() : nullptr;
    return lcp && player && player->position().y > lcp->Y_Distance_MIN();
}

bool Proximity::isGameobjectContainsLateralCollision(const engine::SceneObject* entry) const {
    auto* lcp = entry ? entry->getComponent<LateralCollisionPerfect>() : nullptr;
    if (!lcp) return false;
    // A Y_Distance() of 0 or less lifts the vertical limit; the left and right limits still apply.
    const bool inBand = lcp->Y_Distance() <= 0 || (isIn_distanceUpLCP(entry) && isIn_distanceDownLCP(entry));
    return inBand && isInRangeLeftVertex(entry) && isInRangeRightVertex(entry);
}

void Proximity::activeEnemy(engine::SceneObject* entry, bool forceActive) {
    if (!entry) return;
    if (forceActive && !entry->activeSelf()) entry->setActive(true);
    else if (!forceActive && entry->activeSelf()) entry->setActive(false);
}

void Proximity::SetActiveRecursively(engine::SceneObject* rootObject, bool active) {
    // Sets the flag on the parent and then on each descendant itself, unlike activeEnemy(), which
    // touches just the one object.
    if (!rootObject) return;
    rootObject->setActive(active);
    for (int i = 0; i < rootObject->childCount(); ++i) SetActiveRecursively(rootObject->child(i), active);
}

ENGINE_REGISTER_COMPONENT(Proximity, r) {
    r.field("isDistanceTerreainVertex", &Proximity::isDistanceTerreainVertex);
    r.field("taggo", &Proximity::taggo);
    r.method("iniziaControlloConRitardo", &Proximity::iniziaControlloConRitardo);
}
