#pragma once

#include "engine/component.h"

// Placed by content; it does nothing in the game.
class y : public engine::Component {};
