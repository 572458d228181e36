/*
 * Registers a component that exposes no fields or methods.
 */
#include "weapons/HitInformationLaser.h"

ENGINE_REGISTER_COMPONENT(HitInformationLaser, r) { (void)r; }
