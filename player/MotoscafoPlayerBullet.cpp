/*
 * Launches a missile from a preset point and flies it in a straight line. start fixes the
 * direction once from the hero's rotation, so his later turns don't bend the path. update then
 * advances its own 2D position and writes it to the object.
 */
#include "player/MotoscafoPlayerBullet.h"

#include <cmath>

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

using engine::SceneObject;

void MotoscafoPlayerBullet::start() {
    SceneObject* p = SceneObject::find("Player");
    if (!p) return;
    player = p->getComponent<CharacterMove>();
    SceneObject& self = object();
    self.setPosition({xPosition, yPosition, p->position().z});
    angle = static_cast<int>(std::trunc(p->eulerAngles().z));
    self.setRotation(engine::Quaternion::euler(0, 0, static_cast<float>(angle)));
    // Turning "up" by the angle less 90 gives a heading measured from the x axis. A hero at 30.7
    // degrees is cut to 30, turned to -60, and dir becomes about (0.87, 0.5).
    angle -= 90;
    const engine::Vector3 heading = engine::Quaternion::euler(0, 0, static_cast<float>(angle)) * engine::Vector3::up();
    dir = {heading.x, heading.y};
    const engine::Vector3 at = self.position();
    position = {at.x, at.y};
}

void MotoscafoPlayerBullet::update() {
    // Without a hero found in start there is no heading, so the missile stays put.
    if (!player) return;
    const float step = kFlightSpeed * engine::Time::deltaTime();
    position = {position.x + dir.x * step, position.y + dir.y * step};
    object().setPosition({position.x, position.y, 0});
}

void MotoscafoPlayerBullet::lanciaBomba(float, float) {
    rbBomba = getComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rbBomba.get()) body->setVelocity(body->velocity());
}

ENGINE_REGISTER_COMPONENT(MotoscafoPlayerBullet, r) {
    r.field("player", &MotoscafoPlayerBullet::player);
    r.field("speed", &MotoscafoPlayerBullet::speed);
    r.field("yPosition", &MotoscafoPlayerBullet::yPosition);
    r.field("xPosition", &MotoscafoPlayerBullet::xPosition);
    r.field("angle", &MotoscafoPlayerBullet::angle);
}
