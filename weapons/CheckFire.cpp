#include "weapons/CheckFire.h"

ENGINE_REGISTER_COMPONENT(CheckFire, r) { r.field("isInTerrain", &CheckFire::isInTerrain); }
