/*
 * Switches two arrow objects on or off and tells the hero's PlayerInput to start or end the ball
 * game as he crosses a trigger. start caches the references that the trigger callbacks use later.
 * An opening zone acts on entry if the hero is on the ground, and otherwise tries again from
 * onTriggerStay until he qualifies; a closing zone acts only while the ball game is on. Both kinds
 * of zone test gioco_palla_UpDown on CharacterMove, so that flag decides which calls go through.
 */
#include "world/ChangeGravityPallettaOnOFF.h"

#include "destruction/ExplosionThread.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kBallZoneInputBlock = 0.1f;

void ballZoneShow(const engine::Ref<engine::SceneObject>& button, bool on) {
    if (engine::SceneObject* b = button.get()) b->setActive(on);
}
}  // namespace

void ChangeGravityPallettaOnOFF::start() {
    inputPlayer = zStaticUtils::getPlayerInput();
    player = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(player.get());
    recuperaButton();
}

void ChangeGravityPallettaOnOFF::recuperaButton() {
    // With only one of the two held, both are searched for again and the held one is replaced too.
    if (leftButton && RightButton) return;
    leftButton = engine::SceneObject::find("LeftArrowX");
    RightButton = engine::SceneObject::find("RightArrowX");
}

void ChangeGravityPallettaOnOFF::disableBtn() {
    ballZoneShow(leftButton, false);
    ballZoneShow(RightButton, false);
}

void ChangeGravityPallettaOnOFF::enableBtn() {
    ballZoneShow(leftButton, true);
    ballZoneShow(RightButton, true);
}

// A true result also means that player is held, which disableInput relies on when it calls
// checked().
bool ChangeGravityPallettaOnOFF::mayStartBall() const {
    const CharacterMove* hero = player.get();
    return hero && !hero->gioco_palla_UpDown && hero->jumpCount == 0;
}

bool ChangeGravityPallettaOnOFF::inBall() const {
    const CharacterMove* hero = player.get();
    return hero && hero->gioco_palla_UpDown;
}

void ChangeGravityPallettaOnOFF::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (!isRipristinaGravita) {
        // The buttons go off even if the hero arrives in mid-jump and the game has to wait for his
        // landing.
        recuperaButton();
        disableBtn();
        if (mayStartBall()) {
            // Only a start on entry blocks input; a start from onTriggerStay leaves it alone.
            disableInput();
            inputPlayer.checked()->delayStartPalla();
        }
        return;
    }
    if (!inBall()) return;
    recuperaButton();
    PlayerInput& mover = *inputPlayer.checked();
    mover.dedcrementaFieldView();
    mover.ripristinaGravitaNormale(cameraDistanceOrigin);
    enableBtn();
}

// A hero who came in mid-jump starts the ball game once he lands inside.
void ChangeGravityPallettaOnOFF::onTriggerStay(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (!isRipristinaGravita) {
        if (mayStartBall()) inputPlayer.checked()->delayStartPalla();
    } else if (inBall()) {
        // Catches a hero whose ball game is still on, or comes on, while he is already inside the
        // closing zone.
        inputPlayer.checked()->ripristinaGravitaNormale(cameraDistanceOrigin);
    }
}

void ChangeGravityPallettaOnOFF::disableInput() {
    player.checked()->disableInput = true;
    // The method is named by a string, so its spelling has to match the registration below.
    invoke("eanableInput", kBallZoneInputBlock);
}

void ChangeGravityPallettaOnOFF::eanableInput() {
    // The hero may be gone when the delay ends, so he is tested here, while disableInput requires
    // him.
    if (CharacterMove* hero = player.get()) hero->disableInput = false;
}

ENGINE_REGISTER_COMPONENT(ChangeGravityPallettaOnOFF, r) {
    r.field("leftButton", &ChangeGravityPallettaOnOFF::leftButton);
    r.field("RightButton", &ChangeGravityPallettaOnOFF::RightButton);
    r.field("cameraDistanceOrigin", &ChangeGravityPallettaOnOFF::cameraDistanceOrigin);
    r.field("isRipristinaGravita", &ChangeGravityPallettaOnOFF::isRipristinaGravita);
    r.method("recuperaButton", &ChangeGravityPallettaOnOFF::recuperaButton);
    r.method("disableBtn", &ChangeGravityPallettaOnOFF::disableBtn);
    r.method("enableBtn", &ChangeGravityPallettaOnOFF::enableBtn);
    r.method("disableInput", &ChangeGravityPallettaOnOFF::disableInput);
    r.method("eanableInput", &ChangeGravityPallettaOnOFF::eanableInput);
}
