/*
 * Moves an object between the points of followPath. start places it on its first point;
 * fixedUpdate then steps towards target and, on arrival, lets getFollowTarget choose the next one.
 * target and currentTarget are separate state: target is where it heads, currentTarget picks the
 * speed, and at the far end the two differ. The last two methods turn the current speed into a
 * sideways force.
 */
#include "world/FollowPoints.h"

#include <cmath>

#include "engine/log.h"
#include "engine/scene_object.h"

bool FollowPoints::pointAt(int index) {
    // A refused index leaves target as it was, so a bad start point leaves it unset and
    // fixedUpdate does nothing.
    if (index < 0 || index >= static_cast<int>(followPath.size())) return false;
    target = followPath[static_cast<std::size_t>(index)];
    return true;
}

void FollowPoints::start() {
    if (!pointAt(currentTarget)) {
        engine::Log::error(describe() + ": start point " + std::to_string(currentTarget) + " is not on its path of " +
                           std::to_string(followPath.size()) + " points; it stays where it is");
        return;
    }
    if (engine::SceneObject* t = target.get()) object().setPosition(t->position());
}

void FollowPoints::fixedUpdate() {
    // In one-way mode start already put the object on its first point, so the first arrival comes
    // without travel and the second ends the first leg: the run covers a single leg.
    if (!isAzioneRun || countPoints == 2) return;
    engine::SceneObject* t = target.get();
    // A single point or a point without its speed: it stays.
    if (!t || followPath.size() < 2 || currentTarget < 0 || currentTarget >= static_cast<int>(speedList.size())) return;
    const engine::Vector3 goal = t->position();
    object().setPosition(engine::mathf::moveTowards(object().position(), goal, speedList[static_cast<std::size_t>(currentTarget)]));
    const engine::Vector3 now = object().position();
    // Only x and y decide an arrival. The exact comparison relies on moveTowards ending on the
    // goal itself instead of passing it.
    if (now.x == goal.x && now.y == goal.y) {
        getFollowTarget();
        if (isOnlyAndata) ++countPoints;
    }
}

// With three points the targets run 0, 1, 2, 1, 1, 0, 0, 1. At the far end currentTarget stays 2
// while target is already point 1, so that leg uses speed 2; the next call lowers currentTarget to
// 1 and names point 1 again.
void FollowPoints::getFollowTarget() {
    const int n = static_cast<int>(followPath.size());
    if (isAndata) {
        if (currentTarget >= n - 1) {
            isAndata = false;
            pointAt(n - 2);
        } else {
            pointAt(++currentTarget);
        }
    } else if (currentTarget <= 0) {
        currentTarget = 0;
        isAndata = true;
        pointAt(0);
    } else {
        pointAt(--currentTarget);
    }
}

float FollowPoints::getConceptualSpeed() const {
    if (currentTarget < 0 || currentTarget >= static_cast<int>(speedList.size())) return 0;
    const float s = speedList[static_cast<std::size_t>(currentTarget)];
    // The cut drops further decimals: 0.25 gives 25, which is odd, so the result is 0; 0.5 gives
    // 50 and stays 0.5, a force of 600. A negative odd count leaves -1 and also counts as odd.
    const auto hundredths = static_cast<long>(std::trunc(s * 100));
    return hundredths % 2 != 0 ? 0 : s;
}

engine::Vector2 FollowPoints::getForceCorrispective() const {
    const float s = getConceptualSpeed();
    return s == 0 ? engine::Vector2{0, 0} : engine::Vector2{s * 1200, 0};
}

ENGINE_REGISTER_COMPONENT(FollowPoints, r) {
    r.field("isOnlyAndata", &FollowPoints::isOnlyAndata);
    r.field("player", &FollowPoints::player);
    r.field("followPath", &FollowPoints::followPath);
    r.field("speedList", &FollowPoints::speedList);
    r.field("currentTarget", &FollowPoints::currentTarget);
    r.field("isAzioneRun", &FollowPoints::isAzioneRun);
    r.method("getFollowTarget", &FollowPoints::getFollowTarget);
}
