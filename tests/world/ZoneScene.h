#pragma once
// The hero's small level with what the level zones, pads and drums meet: a
// 2D body for the pads' forces, the tags the zones compare, the game's
// content for their effects, and stand-in shapes to hand to contact handlers.

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "utils/zStaticUtils.h"

#include "HeroScene.h"

namespace zonetest {

using engine::SceneObject;
using engine::Vector3;

class ZoneScene : public herotest::HeroScene {
protected:
    static constexpr float kStep = 0.02f;

    ZoneScene() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
        for (const char* tag : {"CollisionTagPlayer", "bullet_pistol_one", "directionWater"})
            game.settings().declareTag(tag);
        buildHero({0, 1.1f, 0});
        ground();
        // The pads push this body; it sits apart, weightless, so that a
        // physics step turns each force into a speed the tests can read.
        SceneObject* b = game.createObject("corpo_2d_prova");
        b->setPosition({-500, 50, 0});
        body2d = b->addComponent<engine::Rigidbody2D>();
        body2d->gravityScale = 0;
        hero->rb = body2d;
        settle(2);
    }
    ~ZoneScene() override {
        zStaticUtils::resetAllStaticVariable();
        engine::Content::setDirectory({});
    }

    // A stand-in shape of the 2D or the 3D world with that tag.
    engine::Collider2D& shape2D(const std::string& tag) {
        SceneObject* o = game.createObject("shape2d_" + tag);
        o->setPosition({300, 0, 0});
        o->setTag(tag);
        auto* c = o->addComponent<engine::BoxCollider2D>();
        c->isTrigger = true;
        return *c;
    }
    engine::Collider& shape3D(const std::string& tag) {
        SceneObject* o = boxObject(game, "shape3d_" + tag, {300, 0, 0}, {1, 1, 1}, true);
        o->setTag(tag);
        return *o->getComponent<engine::BoxCollider>();
    }
    // A zone object at the origin carrying component T, started.
    template <class T>
    T* zone(const std::string& name = "zona") {
        SceneObject* o = game.createObject(name);
        o->setPosition({20, 5, 0});
        T* t = o->addComponent<T>();
        game.step(kStep);
        return t;
    }
    // Game time passes (and the hero, standing still, stays on the ground).
    void wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kStep) game.step(kStep);
    }
    // The vertical speed the pads' forces gave the body after one physics step.
    float pushedSpeedY() {
        game.step(kStep);
        return body2d->velocity().y;
    }
    std::vector<SceneObject*> named(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (o->name() == name && !o->isDestroying() && o->activeInHierarchy()) out.push_back(o);
        return out;
    }
    engine::Rigidbody2D* body2d = nullptr;
};

}  // namespace zonetest
