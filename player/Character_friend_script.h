#pragma once

#include "engine/component.h"

// The controller of the second playable character.
class Character_friend_script : public engine::Component {};
