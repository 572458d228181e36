/*
 * Scales the head by the z angle of the object found by tag at start; while that reference is
 * empty or resize is off, neither scale nor position changes here.
 */
#include "utils/TestaRobotfollowPlayer.h"

#include "engine/game.h"
#include "utils/z_nomi.h"

void TestaRobotfollowPlayer::start() { player = engine::SceneObject::findWithTag(z_nomi::collison_player3d); }

void TestaRobotfollowPlayer::update() {
    engine::SceneObject* hero = player.get();
    if (!resize || !hero) return;
    engine::SceneObject& self = object();
    // Share of the remaining distance covered this frame: at 0.02 s it is 0.2, so a scale of 1.3
    // shrinks to 1.04 in one step.
    const float factor = 10 * engine::Time::deltaTime();
    // Whole degrees, fractions dropped: 0.5 reads as upright, -0.5 (359.5) as turned.
    const int degrees = static_cast<int>(hero->eulerAngles().z);
    if (degrees != 0) {
        self.setLocalScale(engine::mathf::lerp(self.localScale(), engine::Vector3{0, 0, 2}, factor));
        const engine::Vector3 p = self.position();
        self.setPosition({p.x - 0.1f, p.y - 0.65f, 0});
    } else {
        self.setLocalScale(engine::mathf::lerp(self.localScale(), engine::Vector3{1.3f, 1.3f, 0}, factor));
    }
}

ENGINE_REGISTER_COMPONENT(TestaRobotfollowPlayer, r) {
    r.field("player", &TestaRobotfollowPlayer::player);
    r.field("resize", &TestaRobotfollowPlayer::resize);
}
