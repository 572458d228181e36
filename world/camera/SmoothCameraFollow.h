#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
class CharacterMove;

// The follow camera on the level's main camera. Late in each frame it glides
// (a 0.25 s critically damped spring) so that the hero sits at 20 % of the
// screen width while facing right and at 65 % while facing left, 40 % up;
// the ball game freezes its height, the runner mode aims further ahead. It
// also holds the level's fall-death line. Others steer it: follow another
// object for a while (stopFollow, targetFollow), or freeze it (lockCamera).
class SmoothCameraFollow : public engine::Component {
public:
    // The fall-death line has fired; it fires at most once.
    bool isDistrutto = false;
    // The fall-death line: only its y matters. (scene, optional)
    engine::Ref<engine::SceneObject> y_distruggi_player;
    // Follow targetFollow instead of the hero.
    bool stopFollow = false;
    // Smoothing time of every follow, seconds.
    float dampingTime = 0.25f;
    // The spring's velocity, shared by the normal and the alternative follow
    // so that switching between them stays continuous.
    engine::Vector3 velocity;
    // What the camera follows normally: the hero. (scene)
    engine::Ref<engine::SceneObject> target;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::Camera> cameraInstance;
    // Runner mode: how far ahead in x the camera aims.
    float offset_runnerGameX = 15.5f;
    // Ball game: how far above the frozen height the camera aims.
    float offset_palletta = 9.5f;
    // The aimed height of the last frame outside the ball game.
    float lastPositionGiocoPalletta = 0;
    // The camera does not move at all (set when the hero dies).
    bool lockCamera = false;
    // Kept for content; no behaviour here reads them.
    float interpVelocity = 0;
    engine::Vector3 offset;
    // The alternative target while stopFollow is set.
    engine::Ref<engine::SceneObject> targetFollow;

    void start() override;
    void lateUpdate() override;

    // false re-arms the fall-death line, true disarms it.
    void settaIsDistrutto(bool value) { isDistrutto = value; }
    void setOffsetPalletta(float value_offsetPalletta) { offset_palletta = value_offsetPalletta; }
    // One smoothing step toward the object's x and y, keeping the camera's z.
    void TaregetFollow(engine::SceneObject* targetFollow, bool onlyX);

    // The screen point (fractions of width and height) where the hero settles.
    static engine::Vector2 anchorFor(bool facingLeft) { return {facingLeft ? 0.65f : 0.2f, 0.4f}; }

private:
    // Kills the hero the first frame the camera sinks below the line.
    void checkFallLine(CharacterMove& hero);
};
