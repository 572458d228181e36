/*
 * Ends the game when a button calls the registered method.
 */
#include "shell/ExitApplication.h"

#include "engine/platform.h"

void ExitApplication::quitApplication() { engine::Platform::quit(); }

ENGINE_REGISTER_COMPONENT(ExitApplication, r) { r.method("quitApplication", &ExitApplication::quitApplication); }
