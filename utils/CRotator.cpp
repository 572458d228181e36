/*
 * Turns by rate times frame time: at 60 degrees per second a frame of 0.02 s adds 1.2 degrees.
 */
#include "utils/CRotator.h"

#include "engine/game.h"
#include "engine/random.h"
#include "engine/scene_object.h"

// Overwrites any angle set by content.
void CRotator::start() { angle = engine::Random::range(45.0f, 90.0f); }

void CRotator::update() { object().rotate({0, 0, angle * engine::Time::deltaTime()}); }

ENGINE_REGISTER_COMPONENT(CRotator, r) { r.field("angle", &CRotator::angle); }
