#pragma once

#include "engine/component.h"

// Content marker on crate scenery; no behaviour of its own.
class CollisionAndExplosion : public engine::Component {};
