// Running: the gear steps, the skid, the 180-degree turn, the walk and run
// animations, the wheel spin and the body parts shown around a turn.
#include <cmath>

#include "engine/animator.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "player/CharacterMove.h"
#include "player/FollowScript.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Animator;
using engine::SceneObject;

namespace {

// Moves the hero between a few fixed speeds, and picks the body, arm, wing and wheel motion from
// the exact speed value. AnimazioneWalk is the common end of gear steps, turns and skids, and it
// gives way to the jump pose in the air. A turn flips haRuotato and negates speed together, so
// other code has to read both. A skid is a chain of delayed calls that counts speed down and then
// starts the run again; gear steps are ignored while speedDecrease is not 0.
void setRendererOn(const engine::Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get())
        if (auto* sprite = obj->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(on);
}

void setActive(const engine::Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}

void moveX(const engine::Ref<SceneObject>& o, float dx) {
    if (SceneObject* obj = o.get()) obj->translate({dx, 0, 0}, engine::Space::World);
}

// Starts a state from its beginning at the given speed.
void startAt(const engine::Ref<Animator>& a, const std::string& state, float speed) {
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(state, a, speed);
}

}  // namespace

// ------------------------------------------------------------- gear steps

void CharacterMove::accellerate() {
    if (speedDecrease != 0) return;
    // In this mode a step is a plain 10 up or down, with no upper limit and no change of
    // animation.
    if (gupGravityY) {
        speed += 10;
        return;
    }
    const float top = static_cast<float>(speedMax);
    // The steps up are 0 to top and -speedMedium to 0. Any other speed, a hero already at top
    // included, leaves before the animation, so a run in progress is not touched.
    if (speed == 0) speed = top;
    else if (speed == -speedMedium) speed = 0;
    else if (speed != -top) return;  // -13 stays as it is but replays the animation
    AnimazioneWalk(speed);
    zStaticUtils::aliChangeAnimation(_ala_animator_1, _ala_animator_2, speed, 0.4f);
}

void CharacterMove::decelerate() {
    if (speedDecrease != 0) return;
    if (gupGravityY) {
        speed -= 10;
        return;
    }
    const float top = static_cast<float>(speedMax);
    // At top the speed is kept, and just the run and the wings are refreshed. The real steps down
    // are 0 to -top and -speedMedium to 0; other speeds do nothing.
    if (speed == top) {
        AnimazioneWalk(top);
        zStaticUtils::aliChangeAnimation(_ala_animator_1, _ala_animator_2, speed, 0.6f);
    } else if (speed == 0) {
        speed = -top;
        AnimazioneWalk(speed);
        zStaticUtils::aliChangeAnimation(_ala_animator_1, _ala_animator_2, speed, 0.6f);
    } else if (speed == -speedMedium) {
        speed = 0;
        AnimazioneWalk(0);
        zStaticUtils::aliChangeAnimation(_ala_animator_1, _ala_animator_2, speed, 0.4f);
    }
}

void CharacterMove::invokeDecelerateRotate() { decelerate(); }

void CharacterMove::ricalcolaSpeed() {
    const float top = static_cast<float>(speedMax);
    // Facing left, a full run is made negative: 13 becomes -13, and -13 stays. Other speeds and a
    // hero facing right are left alone.
    if (haRuotato && (speed == top || speed == -top)) speed = -top;
}

// ------------------------------------------------------------------- skid

void CharacterMove::sgommataDaSinistraAdestra() {
    // The turn comes first because it negates speed and the skid counts down the new value: -13
    // becomes 13 before the first decrement. If the turn is refused, the speed keeps its sign.
    ruotaPersonaggio180(true, false);
    AnimazioneWalk(0);
    SgommataDecrementaVelictita();
}

void CharacterMove::sgommataDaDestraAsinistra() {
    ruotaPersonaggio180(false, false);
    AnimazioneWalk(0);
    SgommataDecrementaVelictita();
}

void CharacterMove::SgommataDecrementaVelictita() {
    // This method and SgommataDecraseVeleocityNotJump queue each other, 0.05 seconds apiece, so
    // speed falls by 1 about every 0.1 seconds. Entered with speed 3 and speedDecrease 0, the
    // first pass takes nothing off, and later ones give 2, 1 and 0.
    speed -= speedDecrease;
    if (speed <= 0) {
        speed = 0;
        // Must be cleared before restartRun comes, because accellerate returns at once while it is
        // not 0.
        speedDecrease = 0;
        invoke("restartRun", 1);
    } else {
        invoke("SgommataDecraseVeleocityNotJump", 0.05f);
    }
}

void CharacterMove::SgommataDecraseVeleocityNotJump() {
    if (speed == 0) return;
    speedDecrease = 1;
    invoke("SgommataDecrementaVelictita", 0.05f);
}

void CharacterMove::restartRun() {
    // Truncation counts a vertical speed below 1 either way as standing: 0.9 and -0.9 start the
    // run, while -1.2 waits another 0.1 seconds.
    if (std::trunc(rb.checked()->velocity().y) == 0) {
        accellerate();
        return;
    }
    // Leaves a single retry waiting, however often this is called.
    cancelInvoke("restartRun");
    invoke("restartRun", 0.1f);
}

// ---------------------------------------------------------------- turning

void CharacterMove::ruotaPersonaggio180(bool on180, bool isDelay) {
    if (isPlayerDead) return;
    // The hero does not turn in the runner game; the request makes the dragon fire instead, and
    // the turning state is left untouched.
    if (isRunnerGame()) {
        if (SceneObject* dragon = drago.get())
            if (auto* f = dragon->getComponent<FollowScript>()) f->invokeFireDragon();
        return;
    }
    staRuotando = 1;
    isDealy = isDelay;
    // An immediate turn sets the body to normal speed and, when he is not jumping, swimming or on
    // a rope, to the idle pose. A delayed turn or a drawn sword leaves the animation alone.
    if (!isDelay && animatorWalk && !isSpada) {
        animatorWalk->speed = 1;
        if (jumpCount == 0 && !isNuota && !isInRope && !jump) idleLumbAnim();
    }
    SceneObject& self = object();
    // Outside the sequence this call is its turn step (the sequence clears
    // the mark after its own call).
    directTurn = (on180 && haRuotato) || (!on180 && !haRuotato) ? DirectTurn::turned : DirectTurn::refused;
    // on180 asks for the right-hand facing, so it takes effect only when he faces left. Asking for
    // the side he already faces moves nothing and keeps the speed.
    if (on180 && haRuotato) {
        // Read before the swimming branch rewrites the angles, so a swimmer keeps the y he came in
        // with: (0, 180, 0) ends as (180, 180, 0). On land the same angles end as (0, 0, 0).
        const engine::Vector3 before = self.eulerAngles();
        if (isNuota) {
            mover().object().setEulerAngles({0, 0, 360});
            self.setEulerAngles({0, 180, 360});
        }
        // Shifts the body one unit right in world space; the turn to the left shifts it back by
        // the same amount.
        moveX(corpoAnimal, 1);
        self.setEulerAngles(isNuota ? engine::Vector3{180, before.y, before.z}
                                    : engine::Vector3{before.x, before.y - 180, before.z});
        // Changed before AnimazioneWalk is called, which picks arm speed and robot motion by
        // facing when speed is -top.
        haRuotato = false;
        if (!isInRope) setBlobOffset({-offset_BlobShadowX, offset_BlobShadowY, -0.05f});
        speed = -speed;
        AnimazioneWalk(speed);
    } else if (!on180 && !haRuotato) {
        if (isNuota) {
            mover().object().setEulerAngles({0, 0, 360.1f});
            self.setEulerAngles({0, 0, 360});
        }
        moveX(corpoAnimal, -1);
        // Read after the swimming rotation above, unlike the turn to the right.
        const engine::Vector3 now = self.eulerAngles();
        self.setEulerAngles(isNuota ? engine::Vector3{180, now.y, now.z} : engine::Vector3{now.x, now.y - 180, now.z});
        haRuotato = true;
        if (!isInRope) setBlobOffset({offset_BlobShadowX, offset_BlobShadowY, -0.05f});
        speed = -speed;
        AnimazioneWalk(speed);
        if (isInRope) mover().LeftRightSpeed(true);
    }
    // Runs after a refused turn too.
    mover().resetUnderWaterGirata();
}

// --------------------------------------------------------- walk animation

void CharacterMove::AnimazioneWalk(float speedAnim) {
    // In the air the jump pose replaces the walk, whatever speed was passed in.
    if (isNotInGorund()) {
        azionaJump();
        return;
    }
    if (isInRope || isRobotActive || nojumpForSecond) return;
    const bool directionHeld = arrowLeftDown || arrowRightDown;
    if (!isRunnerGame()) {
        const bool inJump = zStaticUtils::isAnimationName(animatorWalk, z_nomi::jump_name_animation);
        // A jump pose still showing is kept when no arrow is held. With an arrow held and a speed
        // other than 0, it is kept while the ground is more than 0.2 away or the jump is still on.
        if (!directionHeld && inJump) return;
        if (speedAnim != 0 && inJump && (mover().getDistanceGround() > 0.2f || jump)) return;
    }
    if (!animatorWalk || !animatorBraccia || jumpCount != 0 || isMotoscafo) return;
    // For a swimmer just the arms are driven here, and the body's state is not changed.
    if (isNuota) {
        zStaticUtils::startAnimazioneInModoCorrett(z_nomi::nuota_animazione_braccia, animatorBraccia);
        return;
    }
    zStaticUtils::startAnimazioneInModoCorrett(z_nomi::braccia_animation, animatorBraccia);

    const float top = static_cast<float>(speedMax);
    // Speed 0 with an arrow held matches none of the branches, so the body keeps its present state
    // instead of dropping to idle between two moves.
    if (speedAnim == 0 && !directionHeld) {
        animatorWalk->speed = 1;
        idleLumbAnim();
        animatorBraccia->speed = 0.7f;
        zStaticUtils::animazioneRobotGenerica(false, animazioneRobotGenerica, 0, 2);
    } else if (speedAnim == top) {
        // Already running: starting again would throw the cycle back to its first frame on each
        // call.
        if (zStaticUtils::isAnimationName(animatorWalk, "run_super")) return;
        startAt(animatorWalk, "run_super", 1.4f);
        animatorBraccia->speed = 3.3f;
        zStaticUtils::animazioneRobotGenerica(false, animazioneRobotGenerica, 10, 1);
    } else if (speedAnim == -top) {
        if (zStaticUtils::isAnimationName(animatorWalk, "lumbrin")) return;
        // The same body state serves both facings. Facing left it goes with arms at 2 and a robot
        // value of 10, facing right with arms at 1 and -3.
        if (haRuotato) {
            startAt(animatorWalk, "lumbrin", 1.2f);
            animatorBraccia->speed = 2;
            zStaticUtils::animazioneRobotGenerica(false, animazioneRobotGenerica, 10, 1);
        } else {
            animatorBraccia->speed = 1;
            animatorWalk->speed = 1.2f;
            startAt(animatorWalk, "lumbrin", 1.2f);
            zStaticUtils::animazioneRobotGenerica(false, animazioneRobotGenerica, -3, 1);
        }
    }
}

void CharacterMove::idleLumbAnim() {
    if (!isNotInGorund()) zStaticUtils::playAnimation(animatorWalk, "idle_lumb");
}

void CharacterMove::stopCamminata() {
    mover().stopeLeftRight();
    // Both arrows are cleared before AnimazioneWalk(0), which goes to idle only when no arrow is
    // held.
    arrowLeftDown = false;
    arrowRightDown = false;
    speed = 0;
    AnimazioneWalk(0);
}

void CharacterMove::starOcchioAnimation() {
    if (animator) zStaticUtils::startAnimazioneInModoCorrett(z_nomi::playOcchi, animator);
}

// ------------------------------------------------------------ wheel spin

void CharacterMove::fixedUpdate() { FlipHorizontalRuota(); }

void CharacterMove::FlipHorizontalRuota() {
    float rate = 0;  // degrees per second
    // With jumpStopRotate off just the super speed spins the wheel; with it on, just the listed
    // speeds do. The match is exact, so a speed of 13 gives no spin. At speed 20 a step of 0.02
    // seconds turns it by -42 degrees.
    if (!jumpStopRotate) {
        if (speed == static_cast<float>(superSpeedChangeGravity)) rate = -2100;
    } else if (speed == 3) {
        rate = -200;
    } else if (speed == 10) {
        rate = -1000;
    } else if (speed == -3) {
        rate = 200;
    } else if (speed == -10) {
        rate = 1000;
    } else if (speed == 20) {
        rate = -2100;
    }
    if (rate == 0) return;
    if (SceneObject* wheel = ruotaPlayer.get()) wheel->rotate({0, 0, rate * engine::Time::deltaTime()});
}

// ---------------------------------------------------- body parts of a turn

void CharacterMove::x_nasocondi_personaggio() {
    // Without the part list nothing is hidden at all, and x_visualizza_personaggio makes the same
    // test, so the two stay matched.
    if (!listaSpriteRotate) return;
    // This helper disables the sprite alone and leaves its object active, while parts passed to
    // setActive are switched off as whole objects. The method that shows them again has to use the
    // same way for each part.
    setRendererOn(corpoTrasformazione, false);
    setRendererOn(blobShadow, false);
    setRendererOn(piede1, false);
    setRendererOn(piede2, false);
    setActive(piede1_dentro, false);
    setActive(piede2_dentro, false);
    nascondiBraccia();
    setActive(material_ball, false);
    setActive(FoderaSword, false);
    // The black backing of the health bar stays in view.
    setRendererOn(healthbarblack, true);
    for (const auto& part : *listaSpriteRotate) setActive(part, false);
}

void CharacterMove::x_visualizza_personaggio() {
    if (!listaSpriteRotate) return;
    setRendererOn(corpoTrasformazione, true);
    setRendererOn(blobShadow, true);
    setRendererOn(piede1, true);
    setRendererOn(piede2, true);
    setActive(piede1_dentro, true);
    setActive(piede2_dentro, true);
    visualizzaBraccia();
    setActive(material_ball, true);
    setActive(FoderaSword, true);
    setRendererOn(healthbarblack, true);
    for (const auto& part : *listaSpriteRotate) setActive(part, true);
    // The turn may end in the air, so the jump pose is started again once the parts are back.
    if (isNotInGorund()) azionaJump();
}

void CharacterMove::recuperaBraccia() {
    // Relies on the arm hierarchy: children 0 and 2 of braccia must exist, and each needs a child
    // 0 of its own. It must run before the arms can be shown or hidden, because those methods skip
    // sprites that are not set.
    SceneObject& arms = *braccia;
    SceneObject* a = arms.child(0);
    SceneObject* b = arms.child(2);
    braccia_3 = a->getComponent<engine::SpriteRenderer>();
    braccia_4 = b->getComponent<engine::SpriteRenderer>();
    braccia_1 = a->child(0)->getComponent<engine::SpriteRenderer>();
    braccia_2 = b->child(0)->getComponent<engine::SpriteRenderer>();
}

void CharacterMove::visualizzaBraccia() {
    for (const auto* arm : {&braccia_1, &braccia_2, &braccia_3, &braccia_4})
        if (engine::SpriteRenderer* r = arm->get()) r->setEnabled(true);
}

void CharacterMove::nascondiBraccia() {
    for (const auto* arm : {&braccia_1, &braccia_2, &braccia_3, &braccia_4})
        if (engine::SpriteRenderer* r = arm->get()) r->setEnabled(false);
}

void CharacterMove::x_sposta_personaggio_andata() {
    if (listaSpriteRotate)
        for (const auto& part : *listaSpriteRotate) settaPosizioneXOff(part.get(), 0);
    settaPosizioneXOff(corpoTrasformazione.get(), 0);
    settaPosizioneXOff(blobShadow.get(), 0);
}

void CharacterMove::x_sposta_personaggio_ritorno() { x_sposta_personaggio_andata(); }

void CharacterMove::settaPosizioneXOff(SceneObject* o, float) {
    // The offset argument is not used: each call moves the object one unit left in world space, so
    // repeated calls add up. Nothing moves while corpoTrasformazione is not set.
    if (corpoTrasformazione && o) o->translate({-1, 0, 0}, engine::Space::World);
}

// ------------------------------------------------- crate push and head tilt

void CharacterMove::enableCassaAnimazione(SceneObject* centroCassa) {
    // Pushing needs ground contact, no jump under way and a speed above 0.
    if (jumpCount != 0 || !isInTerrain || speed <= 0 || !centroCassa) return;
    const float x = object().position().x;
    const float crateX = centroCassa->position().x;
    // He must also face the crate: at x 3 with the crate at 5, the push shows only while he faces
    // right.
    if ((!haRuotato && x < crateX) || (haRuotato && x > crateX))
        zStaticUtils::startAnimazioneInModoCorrett(z_nomi::braccia_sposta_cassa, animatorBraccia);
}

void CharacterMove::changePositionHeadSpeed(bool accelerate) {
    SceneObject* head = testaPlayerUno.get();
    if (accelerate) {
        // Allows two tilts of 9 degrees past the middle: from 0, count goes to -1 and -2, and the
        // next call is turned away. The other direction stops at 2 in the same way, and count
        // moves even when there is no head to turn.
        if (count < -1) return;
        if (head) head->rotate({0, 0, 9});
        --count;
    } else {
        if (count > 1) return;
        if (head) head->rotate({0, 0, -9});
        ++count;
    }
}

// ------------------------------------------------------------ blob shadow

SceneObject* CharacterMove::getBlobShadow() {
    // Searches by tag on each call, stores the shadow and the sphere again, and puts the shadow at
    // the offset used when facing right. getBlob returns the stored reference with none of this.
    blobShadow = zStaticUtils::getWithFindTag("BlobShadow", true);
    sferaVolante = zStaticUtils::getWithFindTag("sfera", false);
    setBlobOffset({-offset_BlobShadowX, offset_BlobShadowY, -0.05f});
    return blobShadow.get();
}

void CharacterMove::setBlobOffset(engine::Vector3 offset) {
    if (SceneObject* shadow = blobShadow.get()) shadow->setLocalPosition(offset);
}

SceneObject* CharacterMove::getBlob() const { return blobShadow.get(); }
Animator* CharacterMove::getAnimatorWalk() const { return animatorWalk.get(); }
Animator* CharacterMove::getAnimatorBracia() const { return animatorBraccia.get(); }
