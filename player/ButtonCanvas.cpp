/*
 * Turns two calls of jumpAndroid into one charged jump, with the charge kept in the hero rather
 * than here.
 */
#include "player/ButtonCanvas.h"

#include "engine/game.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void ButtonCanvas::start() { player = zStaticUtils::getPlayer(); }

void ButtonCanvas::update() {
    if (!pressed) return;
    CharacterMove* hero = player.checked();
    // Off the ground the charge keeps its value; it is not reset.
    if (hero->jumpCount != 0) return;
    hero->_timeHeld += engine::Time::deltaTime();
    if (engine::Image* bar = hero->jumpBar.get()) bar->setFillAmount(hero->_timeHeld);
}

void ButtonCanvas::jumpAndroid() {
    if (!pressed) {
        pressed = true;
        return;
    }
    CharacterMove* hero = player.checked();
    hero->Jump();
    // Cleared after Jump(), so the charge is still there while Jump() runs.
    hero->_timeHeld = 0;
    pressed = false;
}

ENGINE_REGISTER_COMPONENT(ButtonCanvas, r) {
    r.field("player", &ButtonCanvas::player);
    r.field("pressed", &ButtonCanvas::pressed);
    r.method("jumpAndroid", &ButtonCanvas::jumpAndroid);
}
