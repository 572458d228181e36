#pragma once

#include "engine/component.h"

// A marker on shield volumes; it has no behaviour of its own.
class ShieldCollision : public engine::Component {};
