#include "world/Move_up_down.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/RotateObj.h"
#include "utils/z_nomi.h"

namespace {
// For a turn of exactly none (a bubble's, all its life) and a finite y, the
// step (0, y, 0) along the object's own axes comes to (+0, y + 0, +0) to the
// bit: each product by a zero part is a zero, which only a negative zero y
// would show (as a positive one). Any other turn takes translate's own product.
bool turnsToPlainSum(const engine::Quaternion& turn, float y) {
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    return (bits(turn.x) | bits(turn.y) | bits(turn.z)) == 0 && bits(turn.w) == bits(1.0f) && std::isfinite(y);
}
}  // namespace

void Move_up_down::awake() { initialPosition = object().position().y; }

void Move_up_down::start() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
}

void Move_up_down::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag(z_nomi::collison_player)) return;
    if (CharacterMove* hero = player.get()) hero->elevator = true;
}

void Move_up_down::update() {
    // While the elevator flag is set the hero keeps his own position: the
    // mover's parenting rule carries him on a solid piece.
    const float dt = engine::Time::deltaTime();
    engine::SceneObject& self = object();
    const float step = dirRight ? speed * dt : -speed_down * dt;
    if (turnsToPlainSum(self.rotation(), step)) [[likely]]
        self.translate({0, step + 0.0f, 0}, engine::Space::World);
    else
        self.translate({0, step, 0}, engine::Space::Self);
    const float y = self.position().y;
    // The bubbles meet a bound nearly every frame and have nothing to turn.
    const bool turns = !listaRotazione.empty();
    if (y >= initialPosition + positionyStart) {
        dirRight = false;
        if (turns) changeStartRotation();
    }
    if (y <= initialPosition - positionyEnd) {
        dirRight = true;
        if (turns) changeStartRotation();
    }
}

void Move_up_down::changeStartRotation() {
    for (const engine::Ref<engine::SceneObject>& o : listaRotazione)
        if (engine::SceneObject* obj = o.get())
            if (auto* turn = obj->getComponent<RotateObj>()) turn->speed = -turn->speed;
}

ENGINE_REGISTER_COMPONENT(Move_up_down, r) {
    r.field("isCollision", &Move_up_down::isCollision);
    r.field("positionyStart", &Move_up_down::positionyStart);
    r.field("positionyEnd", &Move_up_down::positionyEnd);
    r.field("oneShot", &Move_up_down::oneShot);
    r.field("dirRight", &Move_up_down::dirRight);
    r.field("speed", &Move_up_down::speed);
    r.field("speed_down", &Move_up_down::speed_down);
    r.field("listaRotazione", &Move_up_down::listaRotazione);
    r.method("changeStartRotation", &Move_up_down::changeStartRotation);
}
