#pragma once
// A new object of the 3D world with a box collider: solid, or a trigger.

#include <string>

#include "engine/game.h"
#include "engine/math.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

inline engine::SceneObject* boxObject(engine::Game& game, const std::string& name, engine::Vector3 centre,
                                      engine::Vector3 size, bool trigger = false) {
    engine::SceneObject* o = game.createObject(name);
    o->setPosition(centre);
    auto* b = o->addComponent<engine::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return o;
}
