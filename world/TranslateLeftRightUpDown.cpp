/*
 * Slides a platform one leg per start. startTransalte fixes the end coordinate in scostamento and
 * schedules the call that clears one stop flag; fixedUpdate then moves the platform until it
 * reaches that end, sets the flag again and picks the next direction. case_move is shared by both
 * halves and selects the axis, the sign and the flag. An optional list supplies later leg lengths,
 * walked forwards by right and up legs and backwards by left and down legs.
 */
#include "world/TranslateLeftRightUpDown.h"

#include "engine/game.h"
#include "engine/scene_object.h"

void TranslateLeftRightUpDown::awake() {
    rest_ = object().position();
    initialPositionX = rest_.x;
    initialPositionY = rest_.y;
}

void TranslateLeftRightUpDown::startTransalte() {
    // The end is set at once, the motion waits for delay_start. With rest x = 10 and spostamento =
    // 200 a right leg ends at 210 and the left leg after it at -190, as both count from rest.
    switch (case_move) {
        case move_left:
            calcolaScostamentoDifferenziale(true, -spostamento);
            invoke("startLeft", delay_start);
            break;
        case move_up:
            calcolaScostamentoAddizionale(false, spostamento);
            invoke("startUp", delay_start);
            break;
        case move_right:
            calcolaScostamentoAddizionale(true, spostamento);
            invoke("startRight", delay_start);
            break;
        case move_down:
            calcolaScostamentoDifferenziale(false, -spostamento);
            invoke("startDow", delay_start);
            break;
        default: break;
    }
}

// The end is tested on the distance travelled along the platform's own axis,
// so that a platform turned in the scene stops after its leg too.
float TranslateLeftRightUpDown::travelledCoordinate(bool isX) const {
    const engine::SceneObject& o = object();
    const engine::Vector3 axis = isX ? o.right() : o.up();
    // The offset from rest is projected on the axis, so drift across it does not count.
    return (isX ? initialPositionX : initialPositionY) + engine::Vector3::dot(o.position() - rest_, axis);
}

void TranslateLeftRightUpDown::fixedUpdate() {
    const float step = speed * engine::Time::deltaTime();
    engine::SceneObject& o = object();
    switch (case_move) {
        case move_left:
            if (stopLeft) return;
            o.translate({-step, 0, 0});
            // Tested after the move, so the platform may pass the end by less than one step: at
            // speed 2 and 0.02 seconds a step, by under 0.04.
            if (travelledCoordinate(true) <= scostamento) {
                stopLeft = true;
                reverseMultiple();
            }
            break;
        case move_right:
            if (stopRight) return;
            o.translate({step, 0, 0});
            if (travelledCoordinate(true) >= scostamento) {
                stopRight = true;
                reverseMultiple();
            }
            break;
        case move_up:
            if (stopUp) return;
            o.translate({0, step, 0});
            if (travelledCoordinate(false) >= scostamento) {
                stopUp = true;
                // Vertical legs turn round after each leg, whatever the list holds; only
                // horizontal ones go through reverseMultiple.
                case_move = move_down;
            }
            break;
        case move_down:
            if (stopDown) return;
            o.translate({0, -step, 0});
            if (travelledCoordinate(false) <= scostamento) {
                stopDown = true;
                case_move = move_up;
            }
            break;
        default: break;
    }
}

void TranslateLeftRightUpDown::reverse() {
    switch (case_move) {
        case move_left: case_move = move_right; break;
        case move_right: case_move = move_left; break;
        case move_up: case_move = move_down; break;
        case move_down: case_move = move_up; break;
        default: break;
    }
}

void TranslateLeftRightUpDown::reverseMultiple() {
    const int count = static_cast<int>(listaScostamenti.size());
    // Part way through the list the direction is kept, so the next start goes further the same
    // way. With spostamento 2, list {4, 6} and rest x 10, right legs end at 12 and 14; the counter
    // is then 2 and the platform turns left.
    if (count > 0 && counterSpostamentiPositivi > 0 && counterSpostamentiPositivi < count) return;
    if (case_move == move_left) case_move = move_right;
    else if (case_move == move_right) case_move = move_left;
}

// The counter stays between 0 and the list size. Forwards it reads the entry and then steps;
// backwards it steps first, so from 2 in a list of two it reads entry 1. At either end spostamento
// keeps its last value.
void TranslateLeftRightUpDown::advanceList(bool additive) {
    if (listaScostamenti.empty()) return;
    const int count = static_cast<int>(listaScostamenti.size());
    if (additive) {
        if (counterSpostamentiPositivi <= count - 1) spostamento = listaScostamenti[counterSpostamentiPositivi++];
        return;
    }
    if (--counterSpostamentiPositivi < 0) counterSpostamentiPositivi = 0;
    else spostamento = listaScostamenti[counterSpostamentiPositivi];
}

// The leg length passed in is the one read before the list advances.
void TranslateLeftRightUpDown::calcolaScostamentoAddizionale(bool isX, float spostamentoADDMin) {
    // Only changes the member spostamento for the next start; the argument was copied before and
    // still holds this leg's length.
    advanceList(true);
    scostamento = (isX ? initialPositionX : initialPositionY) + spostamentoADDMin;
}

void TranslateLeftRightUpDown::calcolaScostamentoDifferenziale(bool isX, float spostamentoADDMin) {
    advanceList(false);
    scostamento = (isX ? initialPositionX : initialPositionY) + spostamentoADDMin;
}

ENGINE_REGISTER_COMPONENT(TranslateLeftRightUpDown, r) {
    r.field("case_move", &TranslateLeftRightUpDown::case_move);
    r.field("spostamento", &TranslateLeftRightUpDown::spostamento);
    r.field("listaScostamenti", &TranslateLeftRightUpDown::listaScostamenti);
    r.field("speed", &TranslateLeftRightUpDown::speed);
    r.field("delay_start", &TranslateLeftRightUpDown::delay_start);
    r.field("initialPositionX", &TranslateLeftRightUpDown::initialPositionX);
    r.field("initialPositionY", &TranslateLeftRightUpDown::initialPositionY);
    r.field("stopLeft", &TranslateLeftRightUpDown::stopLeft);
    r.field("stopUp", &TranslateLeftRightUpDown::stopUp);
    r.field("stopDown", &TranslateLeftRightUpDown::stopDown);
    r.field("stopRight", &TranslateLeftRightUpDown::stopRight);
    r.field("scostamento", &TranslateLeftRightUpDown::scostamento);
    r.field("counterSpostamentiPositivi", &TranslateLeftRightUpDown::counterSpostamentiPositivi);
    r.method("startTransalte", &TranslateLeftRightUpDown::startTransalte);
    r.method("startLeft", &TranslateLeftRightUpDown::startLeft);
    r.method("startUp", &TranslateLeftRightUpDown::startUp);
    r.method("startRight", &TranslateLeftRightUpDown::startRight);
    r.method("startDow", &TranslateLeftRightUpDown::startDow);
    r.method("reverse", &TranslateLeftRightUpDown::reverse);
    r.method("reverseMultiple", &TranslateLeftRightUpDown::reverseMultiple);
}
