/*
 * Registers the two pedal flags and the press and release handlers under their own names.
 */
#include "player/TouchRace.h"

ENGINE_REGISTER_COMPONENT(TouchRace, r) {
    r.field("isRacePressed", &TouchRace::isRacePressed);
    r.field("isbrakePressed", &TouchRace::isbrakePressed);
    r.method("onPointerDownRaceButton", &TouchRace::onPointerDownRaceButton);
    r.method("onPointerUpRaceButton", &TouchRace::onPointerUpRaceButton);
}
