#pragma once

#include "engine/component.h"

// A marker that content puts on explosion objects; it does nothing.
class KeyExplosionStart : public engine::Component {};
