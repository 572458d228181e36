/*
 * Moves the main camera after the frame's updates. lateUpdate first picks a mode: locked, the
 * alternative follow, or the normal follow of the hero. The normal follow tests the fall line,
 * turns the wanted screen point into a world goal, adjusts that goal for the ball game or the
 * runner mode, and moves one spring step toward it. The spring's velocity is carried from frame to
 * frame and shared by both follows.
 */
#include "world/camera/SmoothCameraFollow.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;
using engine::Vector3;

void SmoothCameraFollow::start() {
    offset = {9, 2.9f, 0};
    player = zStaticUtils::getPlayer();
    cameraInstance = engine::Camera::main();
}

void SmoothCameraFollow::lateUpdate() {
    if (lockCamera) return;
    // A missing target also leads to the alternative follow. This return comes before
    // checkFallLine, so the fall line is not tested in that mode.
    if (stopFollow || !target) {
        TaregetFollow(targetFollow.get(), false);
        return;
    }
    CharacterMove* hero = player.get();
    engine::Camera* cam = cameraInstance.get();
    // Without the hero there is no facing or mode to frame by: the camera stays.
    if (!hero || !cam) return;
    checkFallLine(*hero);

    SceneObject& camObject = cam->object();
    const Vector3 camAt = camObject.position();
    const Vector3 p = target->position();
    // The target's depth is reused for the anchor point below, so that both world points lie at
    // the same distance from the camera and their difference is a pure shift.
    const float vz = cam->worldToViewportPoint(p).z;
    const engine::Vector2 anchor = anchorFor(hero->haRuotato);
    const Vector3 a = cam->viewportToWorldPoint({anchor.x, anchor.y, vz});
    // The gap between the target and the world point now under the anchor is the distance the
    // camera has to travel. With the camera at x 4, the target at 12 and the anchor point at 9,
    // the goal is x 7.
    const Vector3 d = camAt + (p - a);

    const bool palla = hero->getIsGiocoPalla();
    // Refreshed only outside the ball game, so it holds the last normal height once that game
    // begins. A stored 3 with the default offset of 9.5 gives a goal height of 12.5.
    if (!palla) lastPositionGiocoPalletta = d.y;
    const float dt = engine::Time::deltaTime();
    const Vector3 goal = palla ? Vector3{d.x, lastPositionGiocoPalletta + offset_palletta, d.z} : d;
    Vector3 next = engine::mathf::smoothDamp(camAt, goal, velocity, dampingTime, dt);
    // The runner step starts again from the camera's place, with the spring
    // already advanced by the step above; its result wins.
    if (hero->isRunnerGame())
        next = engine::mathf::smoothDamp(camAt, {d.x + offset_runnerGameX, lastPositionGiocoPalletta, d.z}, velocity,
                                         dampingTime, dt);
    camObject.setPosition(next);
}

void SmoothCameraFollow::checkFallLine(CharacterMove& hero) {
    SceneObject* line = y_distruggi_player.get();
    if (!line || isDistrutto) return;
    // The line is compared with this component's own object, not with the hero. Equal heights do
    // not fire.
    if (line->position().y <= object().position().y) return;
    hero.DistruggiPlayer();
    isDistrutto = true;
}

void SmoothCameraFollow::TaregetFollow(SceneObject* follow, bool onlyX) {
    (void)onlyX;  // every caller follows in x and y
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !engine::exists(follow)) return;
    const Vector3 own = object().position();
    const Vector3 goal{follow->position().x, follow->position().y, own.z};
    cam->object().setPosition(engine::mathf::smoothDamp(own, goal, velocity, dampingTime, engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(SmoothCameraFollow, r) {
    r.field("isDistrutto", &SmoothCameraFollow::isDistrutto);
    r.field("y_distruggi_player", &SmoothCameraFollow::y_distruggi_player);
    r.field("stopFollow", &SmoothCameraFollow::stopFollow);
    r.field("dampingTime", &SmoothCameraFollow::dampingTime);
    r.field("target", &SmoothCameraFollow::target);
    r.field("offset_runnerGameX", &SmoothCameraFollow::offset_runnerGameX);
    r.field("offset_palletta", &SmoothCameraFollow::offset_palletta);
    r.field("lastPositionGiocoPalletta", &SmoothCameraFollow::lastPositionGiocoPalletta);
    r.field("lockCamera", &SmoothCameraFollow::lockCamera);
    r.field("interpVelocity", &SmoothCameraFollow::interpVelocity);
    r.field("offset", &SmoothCameraFollow::offset);
    r.field("targetFollow", &SmoothCameraFollow::targetFollow);
    r.method("settaIsDistrutto", &SmoothCameraFollow::settaIsDistrutto);
    r.method("setOffsetPalletta", &SmoothCameraFollow::setOffsetPalletta);
}
