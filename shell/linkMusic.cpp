/*
 * Registers linkMusic with the engine and binds no fields to it.
 */
#include "shell/linkMusic.h"

ENGINE_REGISTER_COMPONENT(linkMusic, r) { (void)r; }
