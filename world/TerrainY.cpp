#include "world/TerrainY.h"

ENGINE_REGISTER_COMPONENT(TerrainY, r) {}
