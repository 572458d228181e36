#pragma once

#include "engine/component.h"

// An interface part the scenes carry with no effect on the game: nothing
// reads or calls it and it has no call-backs of its own.
class CanvasHealt : public engine::Component {};
