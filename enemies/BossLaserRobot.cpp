/*
 * Registers the component with no fields or methods to expose.
 */
#include "enemies/BossLaserRobot.h"

ENGINE_REGISTER_COMPONENT(BossLaserRobot, r) {}
