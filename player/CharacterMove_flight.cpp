// Parachute and flight: opening the parachute, its burst flame, the flight
// jump, the wing beat pause and the winged form.
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {
// How long showParachuteFlame and jumpOnFly wait before the flame is switched off again.
constexpr float kFlameSeconds = 1;
constexpr float kWingPauseSeconds = 0.65f;
// The wings beat at 2.6 while the pause lasts, and restartFly brings them down to 0.6.
constexpr float kFastWings = 2.6f;
constexpr float kSlowWings = 0.6f;

void setWingSpeed(const CharacterMove& h, float speed) {
    // The hero's own speed plays no part in the wings' speed.
    zStaticUtils::aliChangeAnimation(h._ala_animator_1, h._ala_animator_2, 0, speed);
}
}  // namespace

// No gravity is changed here. The flag and the wider view are set even when the level has no
// parachute object, so Jump still takes its parachute branch.
void CharacterMove::playerChangeGravityParacadute() {
    if (engine::SceneObject* parachute = Paracadute.get()) {
        // A level without a sheath still opens its parachute.
        if (engine::SceneObject* sheath = foderaSword.get()) sheath->setActive(false);
        parachute->setActive(true);
    }
    isParacadute = true;
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 13;
}

void CharacterMove::resetStandardCamera() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 8;
}

void CharacterMove::fireAnimationParacadute() {
    if (engine::SceneObject* flame = ParacaduteFuocoJump.get()) flame->setActive(false);
}

void CharacterMove::showParachuteFlame() {
    // A level without the flame still jumps.
    if (engine::SceneObject* flame = ParacaduteFuocoJump.get()) flame->setActive(true);
    // The callback is found by its name as text, so renaming the method means changing this string
    // and the one in jumpOnFly.
    invoke("fireAnimationParacadute", kFlameSeconds);
}

void CharacterMove::jumpOnFly() {
    invoke("fireAnimationParacadute", kFlameSeconds);
    // A sub count of 1 makes jumpSpace skip its opening assisted launch.
    jj_jumpAssistedSubCount = 1;
    mover().jumpForce(0.45f);
    jumpCount = 0;
    jump = false;
}

void CharacterMove::stopFlyForSecond() {
    // A second call during the pause is ignored, so it neither queues another timer nor lengthens
    // the 0.65 seconds.
    if (stopFly || isNuota) return;
    invoke("restartFly", kWingPauseSeconds);
    setWingSpeed(*this, kFastWings);
    zStaticUtils::playAnimation(animatorWalk, "fly_spped");
    stopFly = true;
}

void CharacterMove::restartFly() {
    // Does nothing unless a pause is running, so a late timer cannot restart the animation.
    if (!stopFly) return;
    setWingSpeed(*this, kSlowWings);
    zStaticUtils::playAnimation(animatorWalk, z_nomi::swiming_animation);
    stopFly = false;
}

void CharacterMove::trasformazione(int trasformazioneType) {
    engine::SceneObject* bodyObject = corpoAnimal.get();
    if (!bodyObject) return;
    // Works as a toggle: a hero already transformed goes back to the normal form whatever type is
    // passed, with gravity 3.5 and the wings scaled to nothing.
    if (traformato) {
        bodyObject->setLocalScale({1, 1, 0});
        _ali_1.checked()->setLocalScale({0, 0, 0});
        rb.checked()->gravityScale = 3.5f;
        traformato = false;
        return;
    }
    // Lifts a hero whose jumpCount is 0. It comes before the type test, so the push does not
    // depend on the type.
    if (jumpCount == 0) rb.checked()->addForce({0, 600});
    if (trasformazioneType == z_nomi::tipo_trasformazione_vlatile_uno) {
        _ali_1.checked()->setLocalScale({1, 1, 0});
        rb.checked()->gravityScale = 0.3f;
        traformato = true;
    }
}
