#include "world/AnelloAutomatico.h"

// Still to come: the ring's fields and commands.
ENGINE_REGISTER_COMPONENT(AnelloAutomatico, r) {}
