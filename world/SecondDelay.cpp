/*
 * Records the delay and schedules endTime by its registered name; the derived class supplies the
 * work done then.
 */
#include "world/SecondDelay.h"

void SecondDelay::StartTimer(float tempo) {
    timer_secondi = tempo;
    invoke("endTime", tempo);
}

ENGINE_REGISTER_COMPONENT(SecondDelay, r) {
    r.field("timer_secondi", &SecondDelay::timer_secondi);
    r.field("isVisible", &SecondDelay::isVisible);
    r.method("StartTimer", &SecondDelay::StartTimer);
    r.method("endTime", &SecondDelay::endTime);
}
