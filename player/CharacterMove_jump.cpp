// Jumping: the release step and the main jump, the jump animations, landing,
// the ground checks, wall push-offs, jump pads and the assisted jump.
#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/LevelList.h"
#include "shell/ui/PanelJumpAssisted.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/MyRopeControl.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Prefers the object the hero already holds and searches the scene only when there is none. The
// result may be null, so callers test it.
PlayerInput* moverOrNull(const CharacterMove& hero) {
    SceneObject* o = hero.getPInput();
    if (!o) o = SceneObject::find(z_nomi::collison_pInput);
    return o ? o->getComponent<PlayerInput>() : nullptr;
}

// The charge is the bar's fill; a level without the bar cannot launch by it.
float barFill(const engine::Ref<engine::Image>& bar) { return bar.checked()->fillAmount(); }

// Switches the sprite's drawing and leaves the head object itself active.
void setHeadShown(const engine::Ref<SceneObject>& head, bool shown) {
    if (SceneObject* o = head.get())
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(shown);
}

// The arms' jump pose from its beginning at speed 1.
void armsJump(const engine::Ref<engine::Animator>& arms) {
    if (arms) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_jump, arms, 1);
}

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float angleBetween(engine::Vector2 a, engine::Vector2 b) {
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp. For (0,1)
    // and (1,1) it is 1 / 1.414 = 0.707, which gives 45 degrees.
    const float d = a.magnitude() * b.magnitude();
    if (d < 1e-15f) return 0;
    return std::acos(std::clamp(engine::Vector2::dot(a, b) / d, -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

// ------------------------------------------------------------ release step

void CharacterMove::Jump() {
    // The branches run from the most special case to the plain jump, and an early return leaves
    // the count at the end untouched. A jumpCount of 0 means ready to launch; 1 means one jump has
    // been made.
    setBlobOffset({offset_BlobShadowX, offset_BlobShadowY, -0.05f});
    MyRopeControl* rope = getRopeControl();
    if (rope && rope->isOutOfClimbingVerical()) return;
    if (isInRope) {
        // A rope jump gets at least 0.6 of charge. That is above the 0.35 limit below, so the mini
        // jump is not chosen for it.
        if (barFill(jumpBar) < 0.6f) setFill(jumpBar, 0.6f);
        // The body's box collider is left alone: switching it has no effect.
        jumpCount = 0;
        // Clearing the count and the flag lets the rope jump pass through the launch block below
        // as a first jump.
        jump = false;
        // This case sets the charge to exactly 0.6, even if it was higher, and uses the flag up.
        // Left and right stay blocked until resetJumpGravity releases them.
        if (rope && rope->isPenzola) {
            setFill(jumpBar, 0.6f);
            rope->isPenzola = false;
            disableLeftRight = true;
        }
    }
    // With the parachute open, a press in the air counts as a first jump again. Resetting before
    // the fireball test below keeps that branch from taking the press.
    if (isParacadute && jumpCount == 1) {
        showParachuteFlame();
        jump = false;
        jumpCount = 0;
    }
    // A wall push-off uses up the press. It has to be tried before the fireball test, which the
    // same airborne state could satisfy.
    if (getstioneJumpLeftAndRight()) return;

    if (!isNuota) {
        if (jump && !sferaFuoco && jumpCount == 1 && !isInRope) {
            sferaFuocoAltoBasso();
            return;
        }
        // Without gravity jumpPremutoC handles the press. The head hidden here is shown again by
        // resetJumpGravity once gravity is not zero.
        if (engine::Rigidbody2D* body = rb.get(); body && body->gravityScale == 0) {
            setHeadShown(testaPlayerUno, false);
            jumpPremutoC();
            return;
        }
        if (jumpCount == 0) {
            // Leaving the water ends the wave loop, so it starts again once the boat is back on it.
            auto boatJump = [&] {
                JumMotoscafo();
                rb.checked()->addTorque(31);
                isStartLoopAmimMotoscafo = false;
            };
            if (isMotoscafo) zStaticUtils::playAnimation(animatorWalk, z_nomi::motoscafo_jump_reverse);
            // Read before the bar is emptied. A fill of 0.2 makes a mini jump here and 0.5 leaves
            // the launch to jumpSpace, while a boat jumps at either value.
            const float fill = barFill(jumpBar);
            // A longer charge launches from jumpSpace, which the release also calls.
            if (fill >= 0 && fill < 0.35f) {
                if (isMotoscafo) boatJump();
                else miniJump();
            } else if (isMotoscafo) {
                boatJump();
            }
            // miniJump reads the bar for its force, so it may be emptied only after that call.
            setFill(jumpBar, 0);
            if (isMotoscafo || isNuota || isRobotActive) {
                if (!isRobotActive) zStaticUtils::playAnimation(animatorBraccia, z_nomi::nuota_animazione_braccia);
            } else {
                zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
                armsJump(animatorBraccia);
            }
            jumpStopRotate = false;
        }
    }
    // Swimming skips the whole block above but is still counted as a jump here.
    jumpCount += 1;
    jump = true;
}

// --------------------------------------------------------------- main jump

void CharacterMove::jumpSpace() {
    // Assisted jumping allows two launches of 0.85. The sub count goes from 0 to 1 here and from 1
    // to 2 further down; at 2, presses with jumpCount above 0 are ignored until resetJumpGravity
    // puts it back to 0.
    if (jj_jumpAssistedSubCount == 0 && jj_isJumpAssisted) {
        jj_jumpAssistedSubCount = 1;
        mover().jumpForce(0.85f);
        jumpCount = 0;
        jump = false;
        return;
    }
    PlayerInput* m = moverOrNull(*this);
    if (!m) return;
    if (m->isRunnerGame && m->isEnableVolatile) {
        // The launch below replaces this one.
        m->speedRunner = 14;
        jumpAnimation_Only();
        m->jumpForce(1);
    }
    // A hero on a rope counts as standing, so the launch branch below accepts the press.
    if (isInRope) jumpCount = 0;
    if (nojumpForSecond) return;
    if (isNuota) {
        m->scattoSottoAcqua();
        return;
    }
    if (m->isInLateralTerrain || jumpCount == 0 || m->isEnableVolatile) {
        // Beside a wall the push goes sideways, its direction chosen by the way the hero faces,
        // and the charge is not used.
        if (m->isInLateralTerrain) {
            if (haRuotato) m->isImpulsoSinistro();
            else m->isImpulsoDestro();
        } else {
            m->jumpForce(barFill(jumpBar));
        }
        return;
    }
    if (jj_isJumpAssisted) {
        if (jj_jumpAssistedSubCount == 2) return;
        if (jj_jumpAssistedSubCount == 1) {
            jj_jumpAssistedSubCount = 2;
            jumpCount = 0;
            jump = false;
            m->jumpForce(0.85f);
            return;
        }
    }
    // Without assistance, a second press in the air triggers the ball action instead of another
    // launch.
    if (jumpCount == 1 && !jj_isJumpAssisted) m->sferaActionOnTasto();
}

void CharacterMove::jumpExitPointer() {
    if (gioco_palla_UpDown) {
        mover().jumpPremutoC();
        return;
    }
    PlayerInput* m = moverOrNull(*this);
    if (m && m->isRunnerGame && m->isEnableVolatile) {
        m->speedRunner = 14;
        jumpAnimation_Only();
        m->jumpForce(0.65f);
        return;
    }
    if (m && !isDownRotate) jumpSpace();
}

// With a mover, the charge is passed on and the rest is skipped. The lines below are the fallback
// without one, using a fixed force of 760.
void CharacterMove::miniJump() {
    if (PlayerInput* m = moverOrNull(*this)) {
        m->jumpForce(barFill(jumpBar));
        return;
    }
    engine::Rigidbody2D* body = rb.checked();
    // Stopping the body first makes the push start from rest, so an earlier fall does not weaken
    // it.
    body->setVelocity({0, 0});
    if (object().parent()) body->setAngularVelocity(0);
    body->addForce({0, 760});
    setFill(jumpBar, 0);
    armsJump(animatorBraccia);
    if (!isNuota) zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    jump = false;
}

// A distance of exactly 2 already counts as off the ground, and so does NaN, since the comparison
// is negated.
bool CharacterMove::isNotInGorund() const { return !(mover().getDistanceGround() < 2); }

void CharacterMove::jumpAnimation_Only() {
    // The sound also acts as a gate: while it is playing, or when it is missing, neither the
    // animations nor the jump sound start.
    engine::AudioSource* sound = jumpAudio.get();
    if (!animatorWalk || !sound || sound->isPlaying()) return;
    if (zStaticUtils::isAnimationName(animatorWalk, z_nomi::jump_name_animation) &&
        zStaticUtils::isAnimationName(animatorBraccia, z_nomi::animazione_braccia_jump))
        return;
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    if (animatorBraccia) {
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_jump, animatorBraccia, 1);
        // The start call is given speed 1, so the slower 0.5 has to be set after it.
        animatorBraccia->speed = 0.5f;
    }
    if (LevelList::getInstance()->soundOn == "true")
        zStaticUtils::snd_playLoopSoundLaserName(&listaLoopLaserSound, z_nomi::snd_jump, true);
}

// Unlike jumpAnimation_Only, this does not check whether the jump pose is already showing, and it
// plays no sound.
void CharacterMove::azionaJump() {
    if (isInRope) return;
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    if (animatorBraccia) {
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_jump, animatorBraccia, 1);
        animatorBraccia->speed = 0.5f;
    }
}

// Handles landing. The main block needs a hero who is out of the water and has jumped; the shadow
// and sub count steps at the end also run without that. The parameter is not used.
void CharacterMove::resetJumpGravity(bool) {
    if (!isNuota && jumpCount > 0) {
        PlayerInput& m = mover();
        if (isRunnerGame()) {
            m.resttaCountRunner();
            // Gives a flying runner 28 on landing, twice the 14 set by the jump methods.
            if (m.isEnableVolatile) m.speedRunner = 28;
        }
        m.settaRadiousCharacterControllerOutWater();
        m.setInExitControlJump(false);
        // An arrow still held is applied again, so the hero walks on after landing without a new
        // press.
        if (arrowLeftDown) m.LeftRightSpeed(true);
        if (arrowRightDown) m.LeftRightSpeed(false);
        disableLeftRight = false;
        applicationForceLeft_from_aggrappamento = false;
        applicationForceRight_from_aggrappamento = false;
        if (gioco_palla_UpDown) SferaDiFuocoActionOFF();
        if (MyRopeControl* rope = getRopeControl()) rope->setOutOfClimbing(false);
        const bool arrowHeld = arrowLeftDown || arrowRightDown;
        if (isInRope && !arrowHeld) speed = 0;
        jumpCount = 0;
        jump = false;
        // Landing ends a wall cling on either side; the mover's grounded
        // frames disarm only the left one, and a right side left armed would
        // refuse the next right-hand cling (no turn, push-off into the wall).
        jumpRight = false;
        // A boat keeps its charge and held time through a landing.
        if (!isMotoscafo) {
            _timeHeld = 0;
            setFill(jumpBar, 0);
        }
        const float top = static_cast<float>(speedMax);
        // Turns full speed round when the opposite arrow is held: with a speedMax of 10, -10
        // becomes 10. Only a boat keeps the result, as the next block takes the speed from the
        // mover in other cases.
        if (isDealy && speed == -top && ((!haRuotato && arrowRightDown) || (haRuotato && arrowLeftDown))) speed = top;
        if (!isMotoscafo) {
            if (!isRobotActive && !isInRope && !arrowHeld && animatorWalk) {
                animatorWalk->speed = 1;
                idleLumbAnim();
            }
            speed = m.getSpeedHorizontal();
            AnimazioneWalk(speed);
        }
        jumpStopRotate = true;
        engine::Rigidbody2D* body = rb.get();
        if (body && body->gravityScale != 0)
            if (SceneObject* head = testaPlayerUno.get())
                if (auto* sprite = head->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
        // The blend starts from the hero's scale, not the ball's. At 60 frames a second the factor
        // is 26.25 / 60, about 0.44.
        if (SceneObject* ball = ruotaPlayer.get())
            ball->setLocalScale(engine::mathf::lerp(object().localScale(), engine::Vector3{1.3f, 1.3f, 0},
                                                    26.25f * engine::Time::deltaTime()));
        if (body) {
            // With ordinary gravity the landing ends here, before the shadow and sub count steps.
            // A later call finds jumpCount at 0, skips the block and reaches them.
            if (body->gravityScale != 0 && body->gravityScale != -1) {
                jump = false;
                jumpCount = 0;
                return;
            }
            // For gravity 0 or -1 the hero must also be upright. The fraction is cut off, so a
            // tilt of 0.9 degrees passes and 1 degree does not.
            if (std::trunc(object().eulerAngles().z) == 0) {
                jumpCount = 0;
                jump = false;
                isChangeDirection = false;
            }
        }
    }
    if (SceneObject* shadow = blobShadow.get()) {
        const float x = shadow->localPosition().x;
        // Positions are floats, so they are compared with a small tolerance. A shadow at 0.7 or
        // 0.68 is moved to the other side once the hero has turned.
        if ((std::fabs(x - 0.7f) < 1e-4f || std::fabs(x - 0.68f) < 1e-4f) && haRuotato)
            shadow->setLocalPosition({-0.7f, offset_BlobShadowY, -0.05f});
    }
    jj_jumpAssistedSubCount = 0;
}

void CharacterMove::crashTerrainPlayStop(bool play) {
    if (SceneObject* smoke = fumoScalata.get()) smoke->setActive(play);
}

void CharacterMove::recuperaPannellJumpAssisted() {
    SceneObject* panel = zStaticUtils::panel_get_Panel_exist(z_nomi::nome_panleJumpAssisted);
    pannello_jump_assisted = panel;
    jj_isJumpAssisted = zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted);
    // Overrides the setting just read, for this level's hero only; the stored preference is not
    // changed.
    if (isRunnerGame()) jj_isJumpAssisted = false;
    if (panel) {
        zStaticUtils::panel_deactive(panel);
        if (auto* popUp = panel->getComponent<PanelJumpAssisted>()) popUp->initPlayer(this);
    }
}

// -------------------------------------------------------- jump animations

void CharacterMove::jumnpAnimazioneEBasta() {
    // Plays the pose alone: no sound, and jump and jumpCount stay as they are. It does nothing if
    // body and arms both show the pose already.
    if (!animatorWalk) return;
    if (zStaticUtils::isAnimationName(animatorWalk, z_nomi::jump_name_animation) &&
        zStaticUtils::isAnimationName(animatorBraccia, z_nomi::animazione_braccia_jump))
        return;
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    if (animatorBraccia) {
        armsJump(animatorBraccia);
        animatorBraccia->speed = 0.5f;
    }
}

void CharacterMove::controllaJumpFurbetto() {
    if (jump) azionaJump();
}

void CharacterMove::jumpAnimation() {
    // Runs once per jump, because it raises the count it tests. The jump flag is left to the
    // caller, as exitJump does.
    if (jumpCount != 0) return;
    jumpCount = 1;
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    zStaticUtils::playAnimation(animatorBraccia, z_nomi::animazione_braccia_jump);
    if (animatorBraccia) animatorBraccia->speed = 0.5f;
}

// Marks the hero as airborne without applying any force. On a rope the state changes but no
// animation plays.
void CharacterMove::exitJump() {
    if (jumpCount != 0) return;
    if (!isInRope) {
        zStaticUtils::playAnimation(animatorBraccia, z_nomi::animazione_braccia_jump);
        jumpAnimation();
    }
    jumpCount = 1;
    jump = true;
}

// ------------------------------------------------------------ ground checks

void CharacterMove::controlResetJump() {
    // The lookup is kept after the first success. If the scene has no such object, the checked
    // access below fails.
    if (!CHECKGROUND_transform) CHECKGROUND_transform = SceneObject::find("CHECKGROUND_transform");
    const Vector3 p = CHECKGROUND_transform.checked()->position();
    CHECKGROUND_isGrounded =
        engine::Physics2D::overlapCircle({p.x, p.y}, CHECKGROUND_radious, CHECKGROUND_whatIsGround) != nullptr;
    // Testing the count keeps a hero who is simply standing from running the landing steps on each
    // check.
    if (CHECKGROUND_isGrounded && jumpCount > 0) resetJumpGravity(false);
}

void CharacterMove::RESET_JMP(const engine::Collision2D& collision) {
    if (collision.contactCount == 0) return;
    // Only the first contact is judged. If riferimento points straight up, a floor gives 0 degrees
    // and lands the hero, while a vertical wall gives 90 and does not.
    if (angleBetween(collision.contactPoints[0].normal, riferimento) < 85) {
        isInTerrain = true;
        resetJumpGravity(false);
    } else {
        isInTerrain = false;
    }
}

// -------------------------------------------------------------- wall jumps

void CharacterMove::eanbleJumpLeft() {
    // A cling needs a hero in a jump and is armed once. The flag is set even without an animator,
    // so Jump can still push off.
    if (jumpLeft || !jump) return;
    jumpLeft = true;
    if (!animatorWalk) return;
    crashTerrainPlayStop(true);
    ruotaPersonaggio180(false, false);
    zStaticUtils::playAnimation(animatorWalk, "terrain_touch");
}

void CharacterMove::eanbleJumpRight() {
    if (jumpRight || !jump) return;
    jumpRight = true;
    if (!animatorWalk) return;
    crashTerrainPlayStop(true);
    ruotaPersonaggio180(true, false);
    zStaticUtils::playAnimation(animatorWalk, "terrain_touch");
}

// Returns true when a cling was armed and the press has been used, which tells Jump to stop. Both
// sides are disarmed together.
bool CharacterMove::getstioneJumpLeftAndRight() {
    if (!jumpLeft && !jumpRight) return false;
    crashTerrainPlayStop(false);
    // The content supplies the first crumbling effect; an empty list is an error.
    SceneObject* crumble = zStaticUtils::getInstance_CrashTerrain()->at(0).checked();
    engine::Quaternion turn = crumble->rotation();
    // The effect is turned half round the vertical axis to match a hero facing the other way.
    if (haRuotato) turn = engine::Quaternion::angleAxis(180, Vector3::up()) * turn;
    const Vector3 p = object().position();
    SceneObject::instantiate(*crumble, Vector3{p.x, p.y - 1.8f, p.z}, turn);
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    jump = true;
    // A count of 1 makes the push-off equal to a first jump, so the next press in the air is
    // treated as the second.
    jumpCount = 1;
    jumpLeft = false;
    jumpRight = false;
    return true;
}

// The rotation is relative but the flag is set outright, so the two agree when the hero starts out
// not turned.
void CharacterMove::ruotaJumpLeftRight() {
    rb.checked()->setVelocity({0, 0});
    speed = 0;
    object().rotate(Vector3{0, 180, 0});
    haRuotato = true;
}

// -------------------------------------------------------------- jump pads

void CharacterMove::superJump(int caso, float potenza) {
    // Only case 3 launches. A potenza of 0 stands for the default of 2780; other values pass
    // through unchanged.
    if (caso != 3) return;
    jumpConPotenza(caso, potenza == 0 ? 2780 : potenza);
}

void CharacterMove::jumpConPotenza(int caso, float potenza) {
    if (caso != 3) return;
    jump = true;
    jumpCount += 1;
    // The force follows the hero's own rotation, so a tilted hero is thrown along the tilt and not
    // straight up.
    rb.checked()->addRelativeForce({0, potenza});
    if (SceneObject* ball = ruotaPlayer.get())
        ball->setLocalScale(engine::mathf::lerp(object().localScale(), Vector3{1.7f, 1.7f, 1},
                                                28.25f * engine::Time::deltaTime()));
}

// Puts the hero in the jump state with an empty bar but adds no force.
void CharacterMove::exitBlocco() {
    setFill(jumpBar, 0);
    armsJump(animatorBraccia);
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    jump = true;
    jumpCount = 1;
}

void CharacterMove::miniJumpReset() {
    zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    rb.checked()->addForce({0, 1870});
    setFill(jumpBar, 0);
    // Adds to the count, where miniJumpFromRope sets it to 1, so a reset in the air counts as a
    // further jump.
    jumpCount += 1;
    jump = true;
    armsJump(animatorBraccia);
}

// The rope release uses a fixed 1160 and ignores the charge. A swimmer gets the arm pose but keeps
// the current body animation.
void CharacterMove::miniJumpFromRope() {
    rb.checked()->addForce({0, 1160});
    setFill(jumpBar, 0);
    armsJump(animatorBraccia);
    if (!isNuota) zStaticUtils::playAnimation(animatorWalk, z_nomi::jump_name_animation);
    jump = true;
    jumpCount = 1;
}

// ------------------------------------------------------------ assisted jump

void CharacterMove::isGiocatoreAvvertitoJumpAssisted() {
    if (zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAvvertitoUtenteJumpAssisted)) return;
    // Leaves before the preference is written, so a level without the panel does not use up the
    // one-time notice.
    if (!pannello_jump_assisted) return;
    zStaticUtils::panel_openPanelAndSetScale(pannello_jump_assisted, 0.5f, 0.5f, this);
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAvvertitoUtenteJumpAssisted, true);
}

// A missing bar is ignored here, while barFill requires one.
void CharacterMove::setFill(const engine::Ref<engine::Image>& bar, float fill) const {
    if (engine::Image* image = bar.get()) image->setFillAmount(fill);
}
