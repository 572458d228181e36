// The controls: the per-frame keyboard step, the on-screen commands, the turn
// sequence and the automatic turn.
#include "destruction/ExplosionThread.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/MyRopeControl.h"

using engine::Input;
using engine::SceneObject;

namespace {

// Uses the stored reference if it is set and otherwise looks the object up by name. The found
// object is not stored, so an empty reference costs a lookup on each call. The result is null when
// neither gives a PlayerInput, and callers have to test it.
PlayerInput* moverOrNull(const engine::Ref<SceneObject>& pInput) {
    SceneObject* o = pInput.get();
    if (!o) o = SceneObject::find(z_nomi::collison_pInput);
    return o ? o->getComponent<PlayerInput>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------ per frame

void CharacterMove::update() {
    // While the turn sequence runs no key is read.
    switch (staRuotando) {
        // Only state 0 goes on to the keys. A turn requested in frame N hides the hero, N+1 turns
        // him, N+2 waits, N+3 shows him again, and keys are read from N+4.
        case 0: break;
        case 1:
            ruotaAPersonaggio();
            staRuotando = 2;
            return;
        case 2:
            staRuotando = 3;
            return;
        case 3:
            x_visualizza_personaggio();
            staRuotando = 0;
            return;
        default: return;
    }

    // The refill stands above the input lock, so stamina also recovers while input is disabled. At
    // 0.08 per second an empty bar takes 12.5 seconds of game time.
    const float dt = engine::Time::deltaTime();
    if (engine::Image* stamina = resistenzaBar.get(); stamina && stamina->fillAmount() < 1) {
        resistenza_timeHeld += dt * 0.08f;
        stamina->setFillAmount(resistenza_timeHeld);
    }
    if (isAttaccoSwordCHeck) verficaAnimazioneFightInCorso();
    if (disableInput || !enablePlayerMove) return;

    // Charge of the on-screen jump that jumpAndroid switches on: at 4 per second, _timeHeld goes
    // from 0 to 1 in a quarter of a second.
    if (pressed && !jj_isJumpAssisted && jumpCount == 0) {
        _timeHeld += dt * 4;
        setFill(jumpBar, _timeHeld);
    }
    // The reset must come before the charging below, so that each press of the key starts from
    // zero and its first frame already counts.
    if (Input::getKeyDown("space")) _timeHeld = 0;
    // jumPress is also set by jumpDOWN, so the on-screen button charges here too. From 0,
    // _timeHeld reaches 1 after about 0.56 seconds.
    if ((Input::getKey("space") || jumPress) && (jumpCount == 0 || isInRope || isParacadute) && !jj_isJumpAssisted) {
        jumPress = true;
        _timeHeld += dt * 1.8f;
        setFill(jumpBar, _timeHeld);
    }
    if (Input::getKeyUp("space")) {
        jumPress = false;
        jumpSpace();
    }

    if (Input::getKeyDown("right")) {
        // haRuotato means the hero faces left, so right is forward only while it is false. In
        // gioco_palla_UpDown mode this step is skipped and just the mover receives the direction.
        if (!gioco_palla_UpDown) {
            if (haRuotato) decelerate();
            else accellerate();
        }
        arrowRightDown = true;
        mover().LeftRightSpeed(false);
        if (isAutoSwipe && isSpada && haRuotato) ruotaAPersonaggio();
    }
    if (isInRope)
        if (MyRopeControl* rope = getRopeControl()) {
            // The rope is pushed in every frame the key is held, whereas directionPress pushes it
            // once per press.
            if (Input::getKey("left")) rope->downLeft2();
            if (Input::getKey("right")) rope->downRight2();
        }
    if (Input::getKeyUp("right")) releaseArrowKey(false);
    if (Input::getKeyDown("left")) {
        if (isAutoSwipe && isSpada && !haRuotato) ruotaAPersonaggio();
        if (!gioco_palla_UpDown) {
            if (haRuotato) accellerate();
            else decelerate();
        }
        arrowLeftDown = true;
        mover().LeftRightSpeed(true);
    }
    if (Input::getKeyUp("left")) releaseArrowKey(true);

    if (Input::getKeyDown("c")) {
        if (!gioco_palla_UpDown) showShield();
        else mover().jumpPremutoC();
    }
    // A test key: a fast run with no gravity.
    if (Input::getKeyDown("q")) {
        speed = 1100;
        rb.checked()->gravityScale = 0;
    }
    if (Input::getKeyUp("p")) actviePanelOnPause();
    // This calls the turn directly, while the m key goes through the hide, turn and show steps of
    // ruotaAPersonaggio.
    if (Input::getKeyDown("x")) ruotaPersonaggio180(false, false);
    if (Input::getKeyDown("m")) {
        if (autoPlayer && autoPlayer->isAggrappamento()) return;
        ruotaAPersonaggio();
    }
    if (Input::getKeyUp("u")) ChangeFireOnClicl();
    if (Input::getKeyDown("6")) setTipoArmaSpada();
    // Press, hold and release form one charge: the press zeroes the timer, holding fills the bar,
    // and the release lets attacco read how full it is. fireUp_down brings the on-screen button
    // into the same charging step.
    if (Input::getKeyDown("s")) _timeHeld_fire = 0;
    if (Input::getKey("s") || fireUp_down) valutaSuperAttacco();
    if (Input::getKeyUp("s")) attacco();
    if (Input::getKeyUp("a")) slowMotionEffect();
}

// Keyboard release of either arrow; directionRelease is the on-screen counterpart, with its own
// conditions for ropes and locked movement.
void CharacterMove::releaseArrowKey(bool left) {
    // This is a reference, so clearing it below clears the flag of the released side and leaves
    // the other side's flag alone.
    bool& wallRelease = left ? applicationForceLeft_from_aggrappamento : applicationForceRight_from_aggrappamento;
    if (wallRelease) {
        engine::Rigidbody2D* body = rb.checked();
        // Only the sideways push is removed; the vertical velocity is kept, so a jump or fall goes
        // on undisturbed.
        body->setVelocity({0, body->velocity().y});
        wallRelease = false;
    }
    // The walk animation runs while the flag is still set, so only the sword
    // mode's second call below settles on the idle pose.
    if (!gioco_palla_UpDown) {
        speed = 0;
        AnimazioneWalk(0);
    }
    (left ? arrowLeftDown : arrowRightDown) = false;
    if (isInRope)
        if (MyRopeControl* rope = getRopeControl()) left ? rope->LeftUP() : rope->RightUP();
    mover().stopeLeftRight();
    if (isSpada) AnimazioneWalk(0);
}

// ------------------------------------------------------ on-screen commands

void CharacterMove::jumpAndroid() {
    // Works as a two-tap switch: the first call starts the charge in update, the second jumps. The
    // charge is cleared after Jump, so it still has its value during that call.
    if (!pressed) {
        pressed = true;
        return;
    }
    Jump();
    _timeHeld = 0;
    pressed = false;
}

// In gioco_palla_UpDown mode the press acts at once. Otherwise it only marks the button as held:
// update builds the charge and jumpUP makes the jump.
void CharacterMove::jumpDOWN() {
    if (gioco_palla_UpDown) {
        jump = true;
        jumpPremutoC();
    } else {
        jumPress = true;
    }
}

void CharacterMove::jumpUP() {
    if (gioco_palla_UpDown) return;
    Jump();
    jumPress = false;
}

void CharacterMove::onDownJumpPalletta() {
    if (gioco_palla_UpDown) jumpPremutoCMobile();
    _timeHeld = 0;
}

void CharacterMove::delayJUP() {
    // On a rope the jump is made whatever jumpCount is, and isJumpRopeMobile stays set. Off the
    // rope a jump needs jumpCount 0, and the flag is cleared either way.
    if (isInRope) {
        Jump();
        return;
    }
    if (jumpCount == 0) Jump();
    isJumpRopeMobile = false;
}

void CharacterMove::delayJUP2() {
    if (jumpCount == 0) Jump();
    // The burst does not depend on the jump above: it also appears when jumpCount was not 0.
    if (expTrhead) expTrhead->exp_red_big(object().position(), 1, 1);
    isJumpRopeMobile = false;
}

void CharacterMove::set_BUTTON_Left_down() { directionPress(true); }
void CharacterMove::set_BUTTON_Right_down() { directionPress(false); }
void CharacterMove::set_BUTTON_Left_up() { directionRelease(true); }
void CharacterMove::set_BUTTON_Right_up() { directionRelease(false); }

void CharacterMove::directionPress(bool left) {
    if (isAutoSwipe && isSpada && (left ? !haRuotato : haRuotato)) ruotaAPersonaggio();
    // Swimming or locked movement stops the acceleration and the rope push, but the mover and the
    // arrow flag below are still updated.
    if (!gioco_palla_UpDown && !isNuota && !disableLeftRight) {
        // Toward the facing is forward.
        if (left == haRuotato) accellerate();
        else decelerate();
        if (isInRope)
            if (MyRopeControl* rope = getRopeControl()) left ? rope->downLeft2() : rope->downRight2();
    }
    if (PlayerInput* m = moverOrNull(pInput)) m->LeftRightSpeed(left);
    (left ? arrowLeftDown : arrowRightDown) = true;
}

void CharacterMove::directionRelease(bool left) {
    // The lock skips the changes to speed and velocity, yet the mover is still stopped and the
    // arrow flag cleared, so no direction stays held after the finger lifts.
    if (!disableLeftRight) {
        bool& wallRelease = left ? applicationForceLeft_from_aggrappamento : applicationForceRight_from_aggrappamento;
        if (wallRelease) {
            engine::Rigidbody2D* body = rb.checked();
            body->setVelocity({0, body->velocity().y});
            wallRelease = false;
        }
        const MyRopeControl* swing = getRopeControl();
        const bool dangling = swing && swing->isPenzola;
        // A hero dangling from a rope loses his speed without a call to the walk animation; the
        // second test below covers him.
        if (!gioco_palla_UpDown && !dangling) {
            AnimazioneWalk(0);
            speed = 0;
        }
        if (dangling) speed = 0;
        if (isInRope)
            if (MyRopeControl* rope = getRopeControl()) left ? rope->LeftUP() : rope->RightUP();
    }
    if (PlayerInput* m = moverOrNull(pInput)) m->stopeLeftRight();
    (left ? arrowLeftDown : arrowRightDown) = false;
    // Runs after the arrow flag is cleared, so on the ground the animation can settle on the idle
    // pose.
    if (jumpCount == 0) AnimazioneWalk(0);
}

void CharacterMove::fireDown() {
    // A fire press during a held jump is ignored. Otherwise the flag makes update call
    // valutaSuperAttacco in each frame that reads input, until the flag is cleared.
    if (!jumPress) fireUp_down = true;
}

void CharacterMove::fireUp() {
    if (jumPress) return;
    fireUp_down = false;
    attacco();
}

void CharacterMove::nuotaRotateLeft() {
    if (isNuota) rb.checked()->addTorque(85);
}

void CharacterMove::nuotaRotateRight() {
    if (isNuota) rb.checked()->addTorque(-85);
}

void CharacterMove::doppioClickDestro() {
    // Turns only a sword hero who faces left; a double click toward the side he already faces does
    // nothing.
    if (isSpada && haRuotato) ruotaAPersonaggio();
}

void CharacterMove::doppioClickSinstro() {
    if (isSpada && !haRuotato) ruotaAPersonaggio();
}

void CharacterMove::azioneSwipeDestro() {
    // A swipe toward the facing attacks when he is moving and sets him off when he stands. A swipe
    // against it makes a moving hero skid and leaves a standing one as he is.
    if (!haRuotato) {
        if (speed > 0) attacco();
        else accellerate();
    } else if (speed > 0) {
        sgommataDaSinistraAdestra();
    }
}

void CharacterMove::azioneSwipeSinistro() {
    if (haRuotato) {
        if (speed > 0) attacco();
        else accellerate();
    } else if (speed > 0) {
        sgommataDaDestraAsinistra();
    }
}

// ------------------------------------------------- input lock and auto-swipe

void CharacterMove::setDisableInput(bool disable) { disableInput = disable; }

void CharacterMove::setAutoSwipe(bool autoSwipe) {
    // The image is hidden only when auto-swipe is on and the hero holds the sword; with either one
    // missing it is shown.
    if (engine::Image* swipe = button_image_swipe.get()) swipe->object().setActive(!autoSwipe || !isSpada);
    isAutoSwipe = autoSwipe;
}

void CharacterMove::setButtonImageSwipeForce(bool show) {
    if (engine::Image* swipe = button_image_swipe.get()) swipe->object().setActive(show);
}

void CharacterMove::showSwipe() {
    if (!isSpada) {
        setButtonImageSwipeForce(true);
        return;
    }
    // With the sword the saved preference decides, not the current isAutoSwipe.
    zStaticUtils::settaButtonSwipe(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString),
                                   button_image_swipe);
}

engine::Image* CharacterMove::getImageButtonSwipe() const { return button_image_swipe.get(); }

// ---------------------------------------------------------- turn sequence

void CharacterMove::ruotaAPersonaggio() {
    // The lambda reads haRuotato when it is called, after the turn, so the body moves one world
    // unit toward the new facing.
    auto shiftBody = [this] {
        if (SceneObject* body = corpoAnimal.get()) body->translate({haRuotato ? -1.0f : 1.0f, 0, 0}, engine::Space::World);
    };
    // The first call only hides the hero and arms the sequence; update calls again one frame later
    // for the turn itself. Calls in states 2 and 3 are ignored.
    if (staRuotando == 0) {
        // Forgets any earlier direct turn, so that only one made after the hero was hidden can
        // stand in for this step.
        directTurn = DirectTurn::none;
        x_nasocondi_personaggio();
        staRuotando = 1;
        return;
    }
    if (staRuotando != 1) return;
    // A direct turn already was this step's turn; turning again would face
    // the hero back the old way.
    if (directTurn != DirectTurn::none) {
        if (directTurn == DirectTurn::turned) shiftBody();
        directTurn = DirectTurn::none;
        staRuotando = 2;
        return;
    }
    if (!mover().isInLateralTerrain) ruotaPersonaggio180(haRuotato, false);
    directTurn = DirectTurn::none;  // that turn was the sequence's own
    // The turn may itself move the sequence on; the body is shifted only if the step is still 1.
    if (staRuotando == 1) {
        shiftBody();
        staRuotando = 2;
    }
}
