/*
 * Drives an object along its path in physics steps: on arrival it advances to the next point,
 * starts a pause and, on a one-way path, runs the events tied to the new index. currentTarget
 * indexes path, speeds and pauses alike, and isPauseMove holds the object until the delayed
 * disablePauseMove call lowers it. The laser loop and the parent's removal are delayed calls too,
 * and each name is cancelled before it is scheduled again so that one call is pending at most.
 * Setting countPoints to 2 ends the motion but not the calls already pending.
 */
#include "enemies/followPointWithStopDelay.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene_object.h"

namespace {

// An index outside the list reads as 0, so a path longer than its speed list stays usable: a point
// with no speed simply gives a step of length 0.
float followPointsListAt(const std::vector<float>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : 0.0f;
}

}  // namespace

float followPointWithStopDelay::speedAt(int i) const { return followPointsListAt(speedList, i); }
float followPointWithStopDelay::pauseAt(int i) const { return followPointsListAt(pauseList, i); }

void followPointWithStopDelay::awake() {
    const std::size_t n = followPath.size();
    // Lists that are too short are only logged, since speedAt and pauseAt cover the gap. An empty
    // path has to return early, because followPath is indexed below.
    if (n == 0 || speedList.size() < n || pauseList.size() < n) {
        engine::Log::error(describe() + ": needs a path point, a speed and a pause per point (" + std::to_string(n) +
                           " points, " + std::to_string(speedList.size()) + " speeds, " +
                           std::to_string(pauseList.size()) + " pauses)");
        if (n == 0) {
            countPoints = 2;
            return;
        }
    }
    isInPausa();
    if (currentTarget < 0 || currentTarget >= static_cast<int>(n)) currentTarget = 0;
    target = followPath[static_cast<std::size_t>(currentTarget)];
    // The object starts on its first target, so the first step after the opening pause already
    // counts as an arrival.
    if (engine::SceneObject* t = target.get()) object().setPosition(t->position());
    if (engine::SceneObject* laser = laserObjectOrColpo.get()) laser->setActive(false);
}

void followPointWithStopDelay::isInPausa() {
    isPauseMove = true;
    // Without the cancel, an earlier pending call could end the new pause too soon.
    cancelInvoke(kEndPauseCall);
    invoke(kEndPauseCall, pauseAt(currentTarget));
}

void followPointWithStopDelay::disablePauseMove() {
    isPauseMove = false;
    if (currentTarget == offLaserCount) laserOff();
    // Both loop calls are cancelled before the explosion, so neither switches the laser again
    // afterwards.
    if (currentTarget == esplosioneCount) {
        cancelInvoke(kLaserOnCall);
        cancelInvoke(kLaserOffCall);
        distruzione();
    }
}

void followPointWithStopDelay::fixedUpdate() {
    if (!isAzioneRun || countPoints == 2 || isPauseMove) return;
    engine::SceneObject* t = target.get();
    if (!t) return;
    engine::SceneObject& self = object();
    // The target's position is read afresh in each step, so a moving point is followed.
    self.setPosition(engine::mathf::moveTowards(self.position(), t->position(), speedAt(currentTarget)));
    const engine::Vector3 at = self.position();
    const engine::Vector3 goal = t->position();
    // Exact: the greatest step lands on the target once it is within reach.
    if (at.x != goal.x || at.y != goal.y) return;
    // Must run before the event tests: it advances currentTarget, so they compare the index of the
    // next point. An OnLaserCount of 2 therefore fires on reaching point 1.
    getFollowTarget();
    if (!isOnlyAndata) return;
    if (currentTarget == openLaserCount) azionaLaserOpen();
    if (currentTarget == OnLaserCount) {
        sparaLaser();
        iniziaLoopLaser();
    }
    // With four points, reaching point 2 makes currentTarget 3 and stops the motion there. The
    // pause for index 3 is already scheduled, so its end can still switch the laser off or
    // explode.
    if (currentTarget + 1 == static_cast<int>(followPath.size())) countPoints = 2;
}

void followPointWithStopDelay::getFollowTarget() {
    if (!isAndata || isPauseMove) return;
    const int last = static_cast<int>(followPath.size()) - 1;
    if (currentTarget < last) {
        ++currentTarget;
        target = followPath[static_cast<std::size_t>(currentTarget)];
        // Uses the new index: the wait at point 1 lasts pauseList[2] seconds.
        isInPausa();
    } else {
        // The turn back at the end of a two-way path. currentTarget stays on the last index, so
        // the last speed and pause also serve the way back; with four points the target becomes
        // point 2 while the index stays 3.
        isAndata = false;
        isInPausa();
        if (last >= 1) target = followPath[static_cast<std::size_t>(last - 1)];
    }
}

void followPointWithStopDelay::azionaLaserOpen() {
    // Opens the partner's gate in fixedUpdate; its own pause and countPoints still hold it back.
    if (engine::SceneObject* partner = AzionaLaserOpen.get())
        if (auto* f = partner->getComponent<followPointWithStopDelay>()) f->isAzioneRun = true;
}

void followPointWithStopDelay::sparaLaser() {
    if (engine::SceneObject* laser = laserObjectOrColpo.get()) laser->setActive(true);
}

void followPointWithStopDelay::laserOff() {
    if (engine::SceneObject* laser = laserObjectOrColpo.get()) laser->setActive(false);
}

void followPointWithStopDelay::iniziaLoopLaser() {
    // The flag lets the loop start once. After that the on and off methods schedule each other:
    // with the default times, 2 s on and 3 s off, repeating every 5 s.
    if (Laser_is_start_loop) return;
    Laser_accendi_e_invoca_spegni();
    Laser_is_start_loop = true;
}

void followPointWithStopDelay::Laser_accendi_e_invoca_spegni() {
    sparaLaser();
    cancelInvoke(kLaserOffCall);
    invoke(kLaserOffCall, laser_tempoRiaccensione);
}

void followPointWithStopDelay::Laser_spegni() {
    laserOff();
    cancelInvoke(kLaserOnCall);
    invoke(kLaserOnCall, laser_timeIntermittenza);
}

void followPointWithStopDelay::distruzione() {
    engine::SceneObject* e = esplosione.get();
    // An esplosioneCount of 0 can match the end of the opening pause, so this test is what makes 0
    // mean no explosion.
    if (!e || esplosioneCount == 0) return;
    if (engine::SceneObject* laser = laserObjectOrColpo.get()) engine::SceneObject::destroy(laser);
    engine::SceneObject::instantiate(*e, object().position(), e->rotation());
    cancelInvoke(kParentCall);
    // The parent goes 0.1 s later, after the explosion has been created at the follower's
    // position.
    invoke(kParentCall, kParentDelay);
}

void followPointWithStopDelay::distruggiPadre() {
    if (engine::SceneObject* p = PadreDaDistruggere.get()) engine::SceneObject::destroy(p);
}

float followPointWithStopDelay::getConceptualSpeed() const {
    if (speedList.empty()) return 0;
    const float s = speedAt(currentTarget);
    // The speed is cut to whole hundredths and odd values count as 0: 0.5 gives 50 and is
    // returned, 0.25 gives 25 and yields 0.
    const int hundredths = static_cast<int>(s * 100);
    if (hundredths % 2 != 0) return 0;
    return s;
}

engine::Vector2 followPointWithStopDelay::getForceCorrispective() const {
    const float s = getConceptualSpeed();
    if (s == 0) return {0, 0};
    // A speed of 0.5 becomes a force of 600 along x.
    return {s * 1200, 0};
}

// Ties the names passed to invoke to their methods; the shared constants keep both ends equal.
ENGINE_REGISTER_COMPONENT(followPointWithStopDelay, r) {
    r.field("laser_is_intermittenza", &followPointWithStopDelay::laser_is_intermittenza);
    r.field("laser_timeIntermittenza", &followPointWithStopDelay::laser_timeIntermittenza);
    r.field("laser_tempoRiaccensione", &followPointWithStopDelay::laser_tempoRiaccensione);
    r.field("openLaserCount", &followPointWithStopDelay::openLaserCount);
    r.field("OnLaserCount", &followPointWithStopDelay::OnLaserCount);
    r.field("offLaserCount", &followPointWithStopDelay::offLaserCount);
    r.field("esplosioneCount", &followPointWithStopDelay::esplosioneCount);
    r.field("AzionaLaserOpen", &followPointWithStopDelay::AzionaLaserOpen);
    r.field("laserObjectOrColpo", &followPointWithStopDelay::laserObjectOrColpo);
    r.field("esplosione", &followPointWithStopDelay::esplosione);
    r.field("PadreDaDistruggere", &followPointWithStopDelay::PadreDaDistruggere);
    r.field("isOnlyAndata", &followPointWithStopDelay::isOnlyAndata);
    r.field("countPoints", &followPointWithStopDelay::countPoints);
    r.field("counterEnter", &followPointWithStopDelay::counterEnter);
    r.field("followPath", &followPointWithStopDelay::followPath);
    r.field("speedList", &followPointWithStopDelay::speedList);
    r.field("pauseList", &followPointWithStopDelay::pauseList);
    r.field("target", &followPointWithStopDelay::target);
    r.field("currentTarget", &followPointWithStopDelay::currentTarget);
    r.field("isAndata", &followPointWithStopDelay::isAndata);
    r.field("isAzioneRun", &followPointWithStopDelay::isAzioneRun);
    r.field("isPauseMove", &followPointWithStopDelay::isPauseMove);
    r.field("Laser_is_start_loop", &followPointWithStopDelay::Laser_is_start_loop);
    // ---- delayed calls and entry points
    r.method(followPointWithStopDelay::kEndPauseCall, &followPointWithStopDelay::disablePauseMove);
    r.method(followPointWithStopDelay::kLaserOffCall, &followPointWithStopDelay::Laser_spegni);
    r.method(followPointWithStopDelay::kLaserOnCall, &followPointWithStopDelay::Laser_accendi_e_invoca_spegni);
    r.method(followPointWithStopDelay::kParentCall, &followPointWithStopDelay::distruggiPadre);
    r.method("azionaLaserOpen", &followPointWithStopDelay::azionaLaserOpen);
    r.method("sparaLaser", &followPointWithStopDelay::sparaLaser);
    r.method("laserOff", &followPointWithStopDelay::laserOff);
    r.method("iniziaLoopLaser", &followPointWithStopDelay::iniziaLoopLaser);
    r.method("distruzione", &followPointWithStopDelay::distruzione);
}
