/*
 * Holds no logic, just two registered flags for other code.
 */
#include "utils/CheckController.h"

ENGINE_REGISTER_COMPONENT(CheckController, r) {
    r.field("isController1", &CheckController::isController1);
    r.field("isController2", &CheckController::isController2);
}
