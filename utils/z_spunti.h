#pragma once

#include "engine/component.h"

// Placed by content; it does nothing in the game.
class z_spunti : public engine::Component {};
