#pragma once

#include "engine/component.h"

// The component of enemy bullet templates.
class EnemyBullet : public engine::Component {};
