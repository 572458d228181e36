#include "weapons/CLaserController.h"

ENGINE_REGISTER_COMPONENT(CLaserController, r) {
    r.field("nemicoColpito", &CLaserController::nemicoColpito);
    r.field("nemicoColpitoApe", &CLaserController::nemicoColpitoApe);
    r.method("sendExplosionANemico", &CLaserController::sendExplosionANemico);
}
