/*
 * Maps the first touch to the friend's controls. Each steered frame SwipeControl() sees the touch
 * first, then the screen areas are tested in a fixed order, and the matching one changes state or
 * calls the gear, jump or slow-motion methods.
 */
#include <cmath>

#include "engine/camera.h"
#include "engine/input.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "utils/TouchElement.h"
#include "utils/zStaticUtils.h"

using engine::Input;
using engine::TouchPhase;

void Character_friend_script::setUpTouchRange() {
    // Percent of the render resolution; y counts from the bottom.
    _touchChangeCharacter = zStaticUtils::createTouchElement(7, 20, 74, 87);
    // Arguments are left, right, bottom, top. This area overlaps others: a touch at 85, 10 also
    // lies in the slow-motion area, which is tested earlier and wins.
    _touchJump = zStaticUtils::createTouchElement(22, 88, 0, 100);
    _touchLeft = zStaticUtils::createTouchElement(0, 22, 0, 75);
    _touchRight = zStaticUtils::createTouchElement(88, 100, 0, 75);
    _touchFire = zStaticUtils::createTouchElement(0, 15, 0, 22);
    _touchSlowMotion = zStaticUtils::createTouchElement(79, 100, 0, 22);
    _touchChangeFire = zStaticUtils::createTouchElement(95, 100, 83, 100);
    _touchChangeSlowToBarrier = zStaticUtils::createTouchElement(80, 94, 83, 100);
    _touchPause = zStaticUtils::createTouchElement(0, 14, 88, 100);
}

void Character_friend_script::InterceptGestureSwipe() {
    if (!isSteered() || Input::touchCount() == 0) return;
    const engine::Touch touch = Input::getTouch(0);
    const bool began = touch.phase == TouchPhase::Began;
    const bool ended = touch.phase == TouchPhase::Ended;
    auto in = [&touch](const std::shared_ptr<TouchElement>& area) {
        return zStaticUtils::isInTouchArea2(touch, area.get());
    };

    // Runs before the areas, so a swipe that ends on a button still turns the friend; the result
    // is not needed.
    SwipeControl(touch);

    // The areas overlap; the first that holds the touch takes it.
    if (in(_touchChangeFire)) {
        if (ended) {
            isRotationBazzooka = !isRotationBazzooka;
            changeFireBTN(true);
        }
        if (began) changeFireBTN(false);
        return;
    }
    if (in(_touchChangeCharacter)) {
        // fixedUpdate() keeps applying speed after control passes on, so without this the friend
        // would run on alone.
        speed = 0;
        zStaticUtils::changeCharacter(player, true);
        return;
    }
    if (in(_touchChangeSlowToBarrier)) {
        if (ended) {
            changeBarrierToSlowBTN(true);
            barrieraToRallenty = !barrieraToRallenty;
        }
        if (began) changeBarrierToSlowBTN(false);
        return;
    }
    if (in(_touchSlowMotion)) {
        if (ended) {
            zStaticUtils::autoScaleButton(player.checked()->btn_pressed_ralletny_barrier, 1);
            // In barrier mode the button still animates but slow motion is not toggled.
            if (!barrieraToRallenty) slowMotionEffect();
        }
        if (began) zStaticUtils::autoScaleButton(player.checked()->btn_pressed_ralletny_barrier, 0.8f);
        return;
    }
    // Lifting the finger here does not jump: only the on-screen button does.
    if (!isRotationBazzooka && in(_touchJump)) {
        charge();
        if (began) {
            if (!gravityOff()) {
                startPos = touch.position;
                _timeHeld = 0;
            } else {
                jumpPremutoC();
            }
        }
    }
    // Gears shift once per tap; without this, a held finger would change gear every frame.
    if (!began) return;
    if (in(_touchRight)) accellerate();
    if (in(_touchLeft)) decelerate();
}

// Turns the friend when a touch ends between 27 and 50 percent of the screen width from its start.
// At width 1000, a dx of 300 turns him right and -300 left, while 270 and 600 are ignored.
bool Character_friend_script::SwipeControl(const engine::Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        startPos = Input::getTouch(0).position;
        return false;
    }
    if (touch.phase != TouchPhase::Ended) return false;
    const float dx = Input::getTouch(0).position.x - startPos.x;
    // Whole pixels, as the thresholds are compared.
    const int w27 = engine::Screen::width() * 27 / 100;
    // Multiplying before dividing matters: in whole numbers 50 / 100 is 0.
    const int w50 = engine::Screen::width() * 50 / 100;
    if (!(std::fabs(dx) > static_cast<float>(w27) && std::fabs(dx) < static_cast<float>(w50))) return false;
    ruotaPersonaggio180(dx > static_cast<float>(w27));
    return true;
}
