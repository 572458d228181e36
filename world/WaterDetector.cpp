/*
 * Turns a 2D contact into a push on the water surface. An accepted contact disarms this detector,
 * picks a divisor from the hero's state, shows the splashes and passes a velocity to the Water on
 * the parent object. The delayed enableOnda call arms it again, and each detector keeps its own
 * pause.
 */
#include "world/WaterDetector.h"

#include "destruction/ExplosionThread.h"
#include "enemies/swallowed.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/DeactiveOnStart.h"
#include "utils/zStaticUtils.h"
#include "world/Water.h"

namespace {
// Dividing the wave while the hero already swims.
constexpr float kWaveDivisorSwimming = 120;
}  // namespace

void WaterDetector::start() {
    player = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(player.get());
}

void WaterDetector::onTriggerEnter2D(engine::Collider2D& other) {
    const std::string& who = other.object().name();
    if ((who != "Player" && who != "FakeBoxCollider2d") || !isEnableOnda) return;
    // A failure (no hero, mover or body) only drops the rest of the reaction:
    // what was done before it stays done.
    enemy_steps::swallowed(*this, "the water contact", [&] { react(other); });
}

void WaterDetector::react(engine::Collider2D& other) {
    // Disarming and scheduling the re-arm come before anything that can throw; otherwise a failed
    // contact could leave the detector off for good.
    isEnableOnda = false;
    cancelInvoke("enableOnda");
    invoke("enableOnda", 0.05f);

    CharacterMove& hero = *player.checked();
    engine::SceneObject* moverObject = hero.getPInput();
    PlayerInput* mover = moverObject ? moverObject->getComponent<PlayerInput>() : nullptr;
    if (!mover) throw engine::MissingReferenceError("no PlayerInput on the hero's mover");
    const float v = mover->getVelocity();
    // The burning ball is tested first, so its divisor wins even if the hero is swimming.
    if (hero.sferaFuoco) {
        potenzaOnda = potenzaOnda_con_sfera_di_fuoco;
        hero.SferaDiFuocoActionOFF_Acqua();
    } else {
        potenzaOnda = hero.getIsNuota() ? kWaveDivisorSwimming : potenzaOnda_normal;
    }
    // Its `active` does nothing; an object without the component ends the reaction here.
    if (other.object().name() == "FakeBoxCollider2d" && !other.getComponent<DeactiveOnStart>()) return;

    // The two splashes appear one unit to either side of the hero, while the wave below starts at
    // this column's own x.
    const engine::Vector3 at = hero.object().position();
    if (ExplosionThread* effects = expThread.get()) {
        effects->exp_wather({at.x + 1, at.y, at.z}, 0, 1);
        effects->exp_wather({at.x - 1, at.y, at.z}, 0, 1);
    }
    engine::Rigidbody2D* body = other.attachedRigidbody();
    engine::SceneObject* waterObject = object().parent();
    Water* water = waterObject ? waterObject->getComponent<Water>() : nullptr;
    if (!body || !water) return;
    // A larger divisor makes a weaker wave. With v -10 and mass 1, the default 32 gives -0.625,
    // the ball's default 82 about -0.24 and swimming's 120 about -0.17.
    water->Splash(object().position().x, 2 * v * body->mass / potenzaOnda);
}

ENGINE_REGISTER_COMPONENT(WaterDetector, r) {
    r.field("potenzaOnda_normal", &WaterDetector::potenzaOnda_normal);
    r.field("potenzaOnda_con_sfera_di_fuoco", &WaterDetector::potenzaOnda_con_sfera_di_fuoco);
    r.field("isEnableOnda", &WaterDetector::isEnableOnda);
    r.method("enableOnda", &WaterDetector::enableOnda);
}
