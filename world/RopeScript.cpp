/*
 * Moves the hook toward destiny each frame and, until it gets there, adds at most one chain node
 * per frame on the hero's side. lastNode begins as the hook itself and passes to each new node, so
 * a link's hinge holds the node made after it. On arrival the last hinge takes the hero's body,
 * and done keeps that joint from being made again.
 */
#include "world/RopeScript.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

namespace {
// Equal within the engine's tolerance for 2D points.
bool hookArrived(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    // Compares squares to spare the root: points less than 0.00001 units apart count as equal.
    return d.x * d.x + d.y * d.y < 1e-10f;
}
}  // namespace

engine::Vector2 RopeScript::getPosition(const engine::SceneObject& o) { return {o.position().x, o.position().y}; }

void RopeScript::start() {
    player = zStaticUtils::firstWithTag("Player");
    lastNode = &object();
}

void RopeScript::update() {
    const engine::Vector2 step = engine::mathf::moveTowards(getPosition(object()), destiny, speed);
    object().setPosition({step.x, step.y, 0});
    engine::SceneObject& hero = *player.checked();
    engine::SceneObject& last = *lastNode.checked();
    if (!hookArrived(getPosition(object()), destiny)) {
        if (engine::Vector2::distance(getPosition(hero), getPosition(last)) > distance) CreateNode();
        return;
    }
    if (done) return;
    auto* hinge = last.getComponent<engine::HingeJoint2D>();
    auto* body = hero.getComponent<engine::Rigidbody2D>();
    // done stays false here, so the tie is tried again next frame.
    if (!hinge || !body) return;
    hinge->setConnectedBody(body);
    done = true;
}

void RopeScript::CreateNode() {
    engine::SceneObject& hero = *player.checked();
    engine::SceneObject& last = *lastNode.checked();
    engine::Vector2 direction = getPosition(hero) - getPosition(last);
    const float length = direction.magnitude();
    // A hero exactly on the last link gives length 0; the guard avoids dividing by it.
    if (length > 0) direction = direction * (1 / length);
    // With the last link at (0, 0), the hero at (6, 8) and distance 2, the node goes to (1.2,
    // 1.6).
    const engine::Vector2 at = getPosition(last) + direction * distance;
    auto* hinge = last.getComponent<engine::HingeJoint2D>();
    // Tested before instantiating, so a link without a hinge leaves no loose node.
    if (!hinge) return;
    engine::SceneObject* node =
        engine::SceneObject::instantiate(*nodePrefabs.checked(), {at.x, at.y, 0}, engine::Quaternion{});
    auto* body = node->getComponent<engine::Rigidbody2D>();
    if (!body) return;
    hinge->setConnectedBody(body);
    lastNode = node;
}

ENGINE_REGISTER_COMPONENT(RopeScript, r) {
    r.field("destiny", &RopeScript::destiny);
    r.field("speed", &RopeScript::speed);
    r.field("nodePrefabs", &RopeScript::nodePrefabs);
    r.field("player", &RopeScript::player);
    r.field("lastNode", &RopeScript::lastNode);
    r.field("distance", &RopeScript::distance);
    r.field("done", &RopeScript::done);
    r.method("CreateNode", &RopeScript::CreateNode);
}
