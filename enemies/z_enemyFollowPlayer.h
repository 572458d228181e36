#pragma once

#include "engine/component.h"

// An enemy's follow-and-attack behaviour.
class z_enemyFollowPlayer : public engine::Component {};
