/*
 * Puts a copy of the selected explosion at an impact point: x and y come from the caller, while
 * isNoForceZPos decides between the caller's depth and the fixed front depth.
 */
#include "destruction/AddExpNew.h"

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

namespace {

// In front of the level's sprites.
constexpr float kFront = -7;

}  // namespace

void AddExpNew::eseguiEsplosione(engine::Vector3 pos) {
    if (!esplosioneSelezionata) return;
    zStaticUtils::instantiateExplosion(esplosioneSelezionata, {pos.x, pos.y, isNoForceZPos ? pos.z : kFront});
}

ENGINE_REGISTER_COMPONENT(AddExpNew, r) {
    r.field("isNoForceZPos", &AddExpNew::isNoForceZPos);
    r.field("esplosioneSelezionata", &AddExpNew::esplosioneSelezionata);
}
