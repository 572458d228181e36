// Jumping: what the controls, the run and the mover use of it so far: the
// ground test, the jump animations, landing and the wall-cling smoke.
#include <cmath>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/LevelList.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

// Still to come: the release step of the charged jump (fireball dive, rope, parachute, motorboat and wall push-off).
void CharacterMove::Jump() {}

// Still to come: the main jump (assisted jumps, wall push-offs, the charged launch and the dive).
void CharacterMove::jumpSpace() {}

bool CharacterMove::isNotInGorund() const { return !(mover().getDistanceGround() < 2); }

void CharacterMove::jumpAnimation_Only() {
    engine::AudioSource* sound = jumpAudio.get();
    if (!animatorWalk || !sound || sound->isPlaying()) return;
    if (zStaticUtils::isAnimationName(animatorWalk, "jump_lumb") &&
        zStaticUtils::isAnimationName(animatorBraccia, "braccia_jumpp"))
        return;
    zStaticUtils::playAnimation(animatorWalk, "jump_lumb");
    if (animatorBraccia) {
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("braccia_jumpp", animatorBraccia, 1);
        animatorBraccia->speed = 0.5f;
    }
    if (LevelList::getInstance()->soundOn == "true")
        zStaticUtils::snd_playLoopSoundLaserName(&listaLoopLaserSound, z_nomi::snd_jump, true);
}

void CharacterMove::azionaJump() {
    if (isInRope) return;
    zStaticUtils::playAnimation(animatorWalk, "jump_lumb");
    if (animatorBraccia) {
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("braccia_jumpp", animatorBraccia, 1);
        animatorBraccia->speed = 0.5f;
    }
}

void CharacterMove::resetJumpGravity(bool) {
    if (!isNuota && jumpCount > 0) {
        PlayerInput& m = mover();
        if (isRunnerGame()) {
            m.resttaCountRunner();
            if (m.isEnableVolatile) m.speedRunner = 28;
        }
        m.settaRadiousCharacterControllerOutWater();
        m.setInExitControlJump(false);
        if (arrowLeftDown) m.LeftRightSpeed(true);
        if (arrowRightDown) m.LeftRightSpeed(false);
        disableLeftRight = false;
        applicationForceLeft_from_aggrappamento = false;
        applicationForceRight_from_aggrappamento = false;
        if (gioco_palla_UpDown) SferaDiFuocoActionOFF();
        // Still to come: telling the rope control the climb is over (setOutOfClimbing(false)).
        const bool arrowHeld = arrowLeftDown || arrowRightDown;
        if (isInRope && !arrowHeld) speed = 0;
        jumpCount = 0;
        jump = false;
        if (!isMotoscafo) {
            _timeHeld = 0;
            setFill(jumpBar, 0);
        }
        const float top = static_cast<float>(speedMax);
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
        if (SceneObject* ball = ruotaPlayer.get())
            ball->setLocalScale(engine::mathf::lerp(object().localScale(), engine::Vector3{1.3f, 1.3f, 0},
                                                    26.25f * engine::Time::deltaTime()));
        if (body) {
            if (body->gravityScale != 0 && body->gravityScale != -1) {
                jump = false;
                jumpCount = 0;
                return;
            }
            if (std::trunc(object().eulerAngles().z) == 0) {
                jumpCount = 0;
                jump = false;
                isChangeDirection = false;
            }
        }
    }
    if (SceneObject* shadow = blobShadow.get()) {
        const float x = shadow->localPosition().x;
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
    if (isRunnerGame()) jj_isJumpAssisted = false;
    if (panel) {
        // Still to come: handing the hero to the panel (PanelJumpAssisted.initPlayer).
        zStaticUtils::panel_deactive(panel);
    }
}

// Still to come: arming the wall push-off with its smoke and turn.
void CharacterMove::eanbleJumpLeft() {}
void CharacterMove::eanbleJumpRight() {}
