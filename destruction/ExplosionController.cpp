#include "destruction/ExplosionController.h"

#include "destruction/ExplosionThread.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

namespace {

const char* const kRed = "red";
const char* const kBlue = "blue";

}  // namespace

ExplosionController::ExplosionController(const ExplosionController& o)
    : engine::Component(o), speedExplosionDelay(o.speedExplosionDelay), tipoEsplosione(o.tipoEsplosione) {}

void ExplosionController::awake() { catalogue(); }

void ExplosionController::start() {
    if (speedExplosionDelay != 0) invoke("startExplosion", speedExplosionDelay);
}

// A copy of an inactive template has not woken yet when a caller comes; it
// gets its catalogue then.
ExplosionThread& ExplosionController::catalogue() {
    if (!threadExp) threadExp = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    return *threadExp;
}

void ExplosionController::startExplosion() {
    const bool red = tipoEsplosione == kRed;
    if (!red && tipoEsplosione != kBlue) return;
    // A trap and the controller's own timer may both come in one frame; it fires once.
    if (object().isDestroying()) return;
    const engine::Vector3 at = object().position();
    if (red) catalogue().exp_red(at, 0, 0);
    else catalogue().exp_blue_big(at, 0, 0);
    engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(ExplosionController, r) {
    r.field("speedExplosionDelay", &ExplosionController::speedExplosionDelay);
    r.field("tipoEsplosione", &ExplosionController::tipoEsplosione);
    r.method("startExplosion", &ExplosionController::startExplosion);
}
