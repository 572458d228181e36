// Rope hanging: keeping the mover at the grip point, the jump off and the
// re-attachment beside "Player" afterwards.
#include <cmath>

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

using engine::SceneObject;
using engine::Vector3;

// Keeps the mover on the rope's grip point, sets its speed for the jump off and lines it up with
// "Player" afterwards. firstEnterInRope records how the hero faced when it gripped: -1 for not
// yet, 1 with haRuotato set, 2 without. Comparing it with the present facing shows whether the
// hero has turned on the rope. jumpForce calls fineSlato, and the next foot step calls
// resyncAfterRopeJump, which reads that record and then clears it.
void PlayerInput::gestioneRope() {
    CharacterMove& h = hero();
    const Vector3 grip = h.getRopeFollow()->position();
    const float z = object().position().z;
    auto placeAt = [&](float x) { object().setPosition({x, grip.y + offsetY, z}); };
    if (h.haRuotato) {
        if (firstEnterInRope == -1 || firstEnterInRope == 1) {
            placeAt(grip.x);
            firstEnterInRope = 1;
            nonHaAddizionatoSinistra = true;
        } else if (firstEnterInRope == 2) {
            // The hero gripped unturned and has turned since, so the mover shifts 2 units: with
            // the grip at x = 10 it sits at 12. Turning the other way puts it at 8.
            placeAt(grip.x + 2);
            haRuotatoAlmenoUnaVolta = 1;
            nonHaAddizionatoSinistra = false;
        }
        return;
    }
    if (firstEnterInRope == -1 || firstEnterInRope == 2) {
        placeAt(grip.x);
        firstEnterInRope = 2;
        nonHaAddizionatoDestra = true;
    } else if (firstEnterInRope == 1) {
        placeAt(grip.x - 2);
        haRuotatoAlmenoUnaVolta = 2;
        nonHaAddizionatoDestra = false;
    }
}

void PlayerInput::fineSlato() {
    const CharacterMove& h = hero();
    if (!h.getArrowLeftDown() && !h.getArrowRightDown()) {
        horizontal = 0;
        currentSpeed = 0;
    } else if (h.getArrowLeftDown()) {
        // Only the sign matters here; applicaFineSaltoForce replaces it with the truncated
        // runSpeed.
        horizontal = -1;
        currentSpeed = -20;
    } else {
        horizontal = 2;
        currentSpeed = 20;
    }
    isInFineSalto = true;
    applicaFineSaltoForce();
}

void PlayerInput::applicaFineSaltoForce() {
    float a = 0;
    if (horizontal > 0) {
        horizontal = std::trunc(runSpeed);
        a = 20;
    } else if (horizontal < 0) {
        horizontal = -std::trunc(runSpeed);
        a = -20;
    }
    // jumpForce clears the rope state only after fineSlato, so this still applies during the jump
    // off.
    if (hero().getIsInRope()) currentSpeed = a;
}

// Until this runs, 0.4 s after the jump, update ignores the rope and the hero is not caught again
// at once.
void PlayerInput::renterInRope() { notEnterInRope = false; }

void PlayerInput::resyncAfterRopeJump() {
    const CharacterMove& h = hero();
    if (h.getArrowLeftDown()) {
        horizontal = -std::trunc(runSpeed);
        currentSpeed = -20;
    } else if (h.getArrowRightDown()) {
        horizontal = std::trunc(runSpeed);
        currentSpeed = 20;
    } else {
        horizontal = 0;
        currentSpeed = 0;
    }
    isInFineSalto = false;

    // Read once, so if two of the lines below apply, the mover lands on the same spot and is not
    // shifted twice.
    const Vector3 p = h.object().position();
    auto putAt = [&](float k) { object().setPosition({p.x + k, p.y, p.z}); };
    const bool left = h.haRuotato;
    const int f = firstEnterInRope;
    // The mover goes 1 unit to the side that placePlayer takes off again. With "Player" at x = 10
    // and unturned, the mover goes to 11, and placePlayer puts the hero back at 10.
    if (!left && f == 1 && !nonHaAddizionatoSinistra) {
        putAt(1);
    } else {
        if (haRuotatoAlmenoUnaVolta == 2 && f == 1 && !left) putAt(1);
        if (left && f == 2 && !nonHaAddizionatoSinistra) putAt(-1);
        if (f == 2 && !nonHaAddizionatoDestra) putAt(-1);
    }
    firstEnterInRope = -1;
    nonHaAddizionatoSinistra = false;
    nonHaAddizionatoDestra = false;
}

void PlayerInput::setFirstEnterInrope() {
    // Uses the same coding as gestioneRope and keeps a facing already recorded.
    if (firstEnterInRope == -1) firstEnterInRope = hero().haRuotato ? 1 : 2;
}
