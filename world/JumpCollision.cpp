/*
 * Launches the hero and animates the pad's squash. The trigger hands the jump to the hero and sets
 * caso to growing; update then passes caso, the time left and the scale to padsquash::step each
 * frame until the pad is idle again. caso links the two: it drives the squash and also decides
 * whether a touch launches.
 */
#include "world/JumpCollision.h"

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/HeroPush.h"
#include "world/PadSquash.h"

namespace {
constexpr float kJumpPadRate = 40.25f;
// The hero's own power of a super jump when the pad gives none.
constexpr float kDefaultPower = 2780;
}  // namespace

void JumpCollision::start() {
    // The first phase starts with a full phase length on its clock.
    tempoDiRimpiciolimento = costanteRimpiciolimento;
    initialPosition = object().position().y;
    player = zStaticUtils::firstWithTag("Player");
}

void JumpCollision::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) return;
    // The state is passed before it changes: only an idle pad launches.
    const bool idle = caso == padsquash::kIdle;
    hero->superJump(caso, static_cast<float>(potenza));
    // The push has no sideways part and does not stop the hero, so his running speed is kept. A
    // potenza of 0 becomes 2780; at a step of 0.02 seconds and a mass of 1 that is a launch speed
    // of 55.6.
    if (idle) heropush::push(*hero, {0, potenza == 0 ? kDefaultPower : static_cast<float>(potenza)}, false);
    caso = padsquash::kGrowing;
}

void JumpCollision::update() {
    engine::Vector3 scale = object().localScale();
    // The state is taken before the step so that the step that ends the squash still writes its
    // final scale. A pad that was already idle keeps its scale untouched.
    const int before = caso;
    padsquash::step(caso, tempoDiRimpiciolimento, costanteRimpiciolimento, scale,
                    {sizeScaleMax, sizeScaleMin, kJumpPadRate, kJumpPadRate}, engine::Time::deltaTime());
    if (before != padsquash::kIdle) object().setLocalScale(scale);
}

void JumpCollision::StartScala() { caso = padsquash::kGrowing; }

ENGINE_REGISTER_COMPONENT(JumpCollision, r) {
    r.field("isEsplosioneDiretta", &JumpCollision::isEsplosioneDiretta);
    r.field("caso", &JumpCollision::caso);
    r.field("costanteRimpiciolimento", &JumpCollision::costanteRimpiciolimento);
    r.field("isOneShot", &JumpCollision::isOneShot);
    r.field("potenza", &JumpCollision::potenza);
    r.field("sizeScaleMax", &JumpCollision::sizeScaleMax);
    r.field("sizeScaleMin", &JumpCollision::sizeScaleMin);
    r.method("StartScala", &JumpCollision::StartScala);
}
