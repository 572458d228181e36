#include "player/Character_friend_script.h"

ENGINE_REGISTER_COMPONENT(Character_friend_script, r) {}
