/*
 * Switches the hero between running and gliding when he touches the zone. A contact acts if the
 * zone is armed and his parachute state suits its mode; acting shows an explosion, changes the
 * movement and may release birds. A zone used up by acting is destroyed at once, while other
 * contacts go on to the shared closing steps in afterContact. The references that start looks up
 * are used by all later steps.
 */
#include "world/ChangeGravityFly.h"

#include "destruction/ExplosionThread.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

namespace {
constexpr const char* kFlyBirdTemplate = "ProiettiliDrago/proiettile_birds_no_collider";
constexpr float kFlyRearmSeconds = 0.4f;
constexpr float kFlyRunnerSpeed = 14;
constexpr float kFlyLaunchUp = 10;
}  // namespace

// Each entry is a speed and an angle: {15, -74} leaves at speed 15, turned -74 degrees. The count
// must match the array size in the class.
const ChangeGravityFly::BirdLaunch ChangeGravityFly::kBirds[12] = {
    {29, 10}, {32, -20}, {36, -24}, {27, 60}, {15, -74}, {28, -40},
    {45, -15}, {25, -56}, {30, 27}, {35, 33}, {15, 74}, {15, 56},
};

void ChangeGravityFly::start() {
    proiettile_birds_no_collider = zStaticUtils::getResourceGameobjectName(kFlyBirdTemplate);
    inputPlayer = zStaticUtils::getPlayerInput();
    player = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(player.get());
    if (engine::SceneObject* b = blocco.get()) b->setActive(false);
    if (engine::SceneObject* a = lockArea.get()) a->setActive(false);
}

void ChangeGravityFly::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player") || !player) return;
    // Only the mode the zone is made for is changed: a flight zone leaves an
    // open parachute alone, a restore zone a closed one.
    const bool open = player->getIsParacadute();
    // The two flags must be equal: a closed parachute (false) suits a flight zone (false), an open
    // one (true) a restore zone (true). Any other pairing skips to afterContact.
    if (isEnable && open == isRipristinaGravita) {
        act(other);
        // Uses the state read before act, which has changed the hero's movement by now.
        if (!open)
            if (engine::SceneObject* b = blocco.get()) b->setActive(true);
        // Returning here means the contact that uses up the zone gives no forward launch, shows no
        // lockArea and leaves barreira standing.
        if (!isImmortalElement) {
            engine::SceneObject::destroy(&object());
            return;
        }
        // Stays disarmed for 0.4 s so that touching the zone again at once does not act twice.
        // Dropping a pending re-arm first keeps an older call from ending the new wait early.
        isEnable = false;
        cancelInvoke("enableElement");
        invoke("enableElement", kFlyRearmSeconds);
    }
    // Also reached by contacts that did not act, because the zone was disarmed or the mode did not
    // suit, so these launch the hero too.
    afterContact();
}

void ChangeGravityFly::act(engine::Collider& other) {
    engine::SceneObject* at = other.gameObject();
    // The explosion appears at the shape that touched the zone, or at the zone itself if that
    // shape has no object.
    expThread->exp_yellow_big(at ? at->position() : object().position(), 2, 0);
    enableDisableFly();
}

void ChangeGravityFly::afterContact() {
    if (engine::SceneObject* a = lockArea.get()) a->setActive(true);
    if (addForceRight > 0 && player) {
        engine::Ref<engine::SceneObject> axis(player->getDirectionWater());
        // The launch is made along the axis object the hero supplies, with addForceRight as
        // forward strength and a fixed upward part of 10.
        player->mover().impulseByAngle(axis, addForceRight, kFlyLaunchUp);
    }
    if (engine::SceneObject* b = barreira.get()) engine::SceneObject::destroy(b);
}

void ChangeGravityFly::enableDisableFly() {
    PlayerInput& mover = *inputPlayer.checked();
    if (isRipristinaGravita) {
        birdsFlyFunction();
        player.checked()->ripristinaGravity();
        mover.speedRunner = mover.getRunSpeedBackStandard();
        mover.disableVolatile();
        // Here cameraDistance is handed to the input component, whereas the flight branch writes
        // it to the camera directly.
        mover.ripristinaGravitaNormale(cameraDistance);
        return;
    }
    mover.speedRunner = kFlyRunnerSpeed;
    birdsFlyFunction();
    mover.enableVolatile();
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = cameraDistance;
}

void ChangeGravityFly::birdsFlyFunction() {
    player.checked()->SferaDiFuocoActionOFF();
    // Tested after the burning ball is ended, so an immortal zone still puts the hero out and
    // merely releases no birds.
    if (isImmortalElement) return;
    engine::SceneObject* bird = proiettile_birds_no_collider.get();
    if (!bird) {
        engine::Log::error(describe() + ": no bird template at \"" + kFlyBirdTemplate + "\"; no birds released");
        return;
    }
    const engine::Vector3 at = object().position();
    for (const BirdLaunch& b : kBirds) {
        engine::SceneObject* copy = engine::SceneObject::instantiate(*bird);
        copy->setPosition(at);
        // The speed is set on the copy, leaving the template as it was; a copy without
        // CollisioneMissile is still turned to its angle.
        if (auto* shot = copy->getComponent<CollisioneMissile>()) shot->speed = b.speed;
        zStaticUtils::rotateAngleZ(engine::Ref<engine::SceneObject>(copy), b.angle);
    }
}

// Lets content show lockArea without a contact.
void ChangeGravityFly::enableLockArea() {
    if (engine::SceneObject* a = lockArea.get()) a->setActive(true);
}

ENGINE_REGISTER_COMPONENT(ChangeGravityFly, r) {
    r.field("blocco", &ChangeGravityFly::blocco);
    r.field("lockArea", &ChangeGravityFly::lockArea);
    r.field("addForceRight", &ChangeGravityFly::addForceRight);
    r.field("barreira", &ChangeGravityFly::barreira);
    r.field("birdsFly", &ChangeGravityFly::birdsFly);
    r.field("cameraDistance", &ChangeGravityFly::cameraDistance);
    r.field("cameraDistanceOrigin", &ChangeGravityFly::cameraDistanceOrigin);
    r.field("isImmortalElement", &ChangeGravityFly::isImmortalElement);
    r.field("isRipristinaGravita", &ChangeGravityFly::isRipristinaGravita);
    r.field("isEnable", &ChangeGravityFly::isEnable);
    r.method("enableDisableFly", &ChangeGravityFly::enableDisableFly);
    r.method("birdsFlyFunction", &ChangeGravityFly::birdsFlyFunction);
    r.method("enableElement", &ChangeGravityFly::enableElement);
    r.method("enableLockArea", &ChangeGravityFly::enableLockArea);
}
