#pragma once

#include "engine/math.h"

class CharacterMove;

// The hero's 2D body is kinematic and his mover puts him in place every frame,
// so a force that pads, drums and pushers give that body would be lost. The
// mover takes instead the speed the force gives a free body of that mass over
// one physics step: upward as its next launch, sideways as its running speed.
namespace heropush {

// The speed `force` gives a body of `mass` over one physics step.
engine::Vector2 speedOf(engine::Vector2 force, float mass);

// Hands the push to the hero's mover. With `stopFirst` the hero is stopped
// before it (as a pusher stops the body), so its sideways speed is replaced;
// otherwise the push adds to it.
void push(CharacterMove& hero, engine::Vector2 force, bool stopFirst);

}  // namespace heropush
