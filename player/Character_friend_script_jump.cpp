/*
 * Turns jump requests into vertical forces on the friend's body and tracks whether he may jump,
 * dive or reverse his drift. A charge fills the jump bar, Jump() spends that fill, and jump,
 * jumpCount and sferaFuoco then limit further moves until resetJumpGravity() handles the landing.
 * With gravity off, the same button reverses the drift instead of giving a quick jump.
 */
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/ui.h"
#include "player/Character_friend_script.h"

namespace {

// Vertical forces on the friend's body, newtons over one physics step.
constexpr float kMiniJump = 470;
constexpr float kFullChargeJump = 2000;
constexpr float kQuickJump = 36000;
constexpr float kSuperJump = 2780;
constexpr float kDive = 2000;
constexpr float kDrift = 100;
// A charge below this fill is a mini jump.
constexpr float kMiniJumpFill = 0.15f;

}  // namespace

// A missing body counts as normal gravity. The exact comparison works because
// playerChangeGravity() stores exactly zero.
bool Character_friend_script::gravityOff() const {
    const engine::Rigidbody2D* body = rb.get();
    return body && body->gravityScale == 0.0f;
}

// The cast drops the fraction, so a tilt of 0.9 degrees either way still counts as upright.
int Character_friend_script::bodyAngle() const { return static_cast<int>(rb.checked()->rotation()); }

void Character_friend_script::pushUp(float force) { rb.checked()->addForce({0, force}); }

// Held seconds are used directly as the fill, so half a second from one source gives 0.5.
void Character_friend_script::charge() {
    _timeHeld += engine::Time::deltaTime();
    jumpBar.checked()->setFillAmount(_timeHeld);
}

void Character_friend_script::jumpAndroid() {
    // The button calls this on press and again on release: the release jumps.
    if (!pressed) {
        pressed = true;
        return;
    }
    Jump();
    // Empties the charge for the next press; Jump() has already read the bar.
    _timeHeld = 0;
    pressed = false;
}

void Character_friend_script::Jump() {
    // Airborne without a dive yet, the button means dive, and the charge is not spent.
    if (jump && !sferaFuoco) {
        sferaFuocoAltoBasso();
        return;
    }
    if (gravityOff()) jumpPremutoC();
    if (jumpCount != 0) return;
    engine::Image& bar = *jumpBar.checked();
    const float fill = bar.fillAmount();
    if (fill > 0 && fill < kMiniJumpFill) {
        miniJump();
        return;
    }
    // A fill of 0.5 pushes with 1000. An empty bar skips the mini jump and pushes with 0, yet
    // still counts as a jump.
    pushUp(fill * kFullChargeJump);
    bar.setFillAmount(0);
    ++jumpCount;
    jump = true;
}

void Character_friend_script::miniJump() {
    if (jumpCount != 0) return;
    pushUp(kMiniJump);
    jumpBar.checked()->setFillAmount(0);
    ++jumpCount;
    jump = true;
}

void Character_friend_script::jumpVeloce() {
    // Allows two quick jumps per landing, and only while upright.
    if (jumpCount > 1 || bodyAngle() != 0) return;
    ++jumpCount;
    pushUp(kQuickJump);
    jump = true;
}

void Character_friend_script::superJump() {
    jump = true;
    ++jumpCount;
    pushUp(kSuperJump);
}

void Character_friend_script::sferaFuocoAltoBasso() {
    sferaFuoco = true;
    pushUp(-kDive);
}

void Character_friend_script::jumpPremutoC() {
    elevator = false;
    if (!gravityOff()) {
        jumpVeloce();
        return;
    }
    // One reversal of the drift per landing.
    if (isChangeDirection) return;
    if (cambiaDirezione == 1) cambiaDirezione = 0;
    else if (cambiaDirezione == 0) cambiaDirezione = 1;
    else return;
    isChangeDirection = true;
}

void Character_friend_script::jumpPositivo() { pushUp(kDrift); }

void Character_friend_script::jumpVeloceNegativos() { pushUp(-kDrift); }

void Character_friend_script::playerChangeGravity() { rb.checked()->gravityScale = 0.0f; }

void Character_friend_script::resetJumpGravity() {
    sferaFuoco = false;
    // Has to read jump before it is cleared below.
    if (jump) superJumpCamera = 2;
    if (!gravityOff()) {
        jump = false;
        isGroundedDown = false;
        jumpCount = 0;
        return;
    }
    // In zero gravity a tilted body has not landed.
    if (bodyAngle() != 0) return;
    jumpCount = 0;
    isGroundedDown = false;
    jump = false;
    isChangeDirection = false;
}

void Character_friend_script::sgonfia() {
    if (jump) superJumpCamera = 2;
}
