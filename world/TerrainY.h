#pragma once

#include "engine/component.h"

// A terrain block or moving platform with a 3D box collider: the hero's
// mover rides it while that collider is solid.
// Still to come: the one-way switching by the hero's height (a trigger while
// he is below, solid and tagged "MovingPlatform" once he is above).
class TerrainY : public engine::Component {};
