#pragma once
// The explosion lists' scratch content with the tags of barriers, blocks and
// pickups declared, a stepped clock and shapes to touch with.

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "tests/destruction/ExplosionScene.h"

namespace destrtest {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

class DestructionScene : public exptest::ExplosionScene {
protected:
    DestructionScene() {
        for (const char* tag : {"bullet_pistol_one", "444", "430", "woods_exp", "woods_exp_cassa", "enemy", "testaplayer",
                                "CollisionTagPlayer", "missiletype1", "Untagged"})
            game.settings().declareTag(tag);
        content();
    }
    void step(int frames = 1) { game.runFrames(frames, kStep); }
    void runFor(float seconds) { game.runFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    // A 3D shape parked out of the way, for calling contact call-backs with.
    engine::Collider* shape3d(const std::string& tag, const std::string& name = "toucher") {
        SceneObject* o = game.createObject(name);
        o->setTag(tag);
        o->setPosition({-500, -500, 0});
        return o->addComponent<engine::BoxCollider>();
    }
    engine::Collider2D* shape2d(const std::string& tag, const std::string& name = "toucher2d") {
        SceneObject* o = game.createObject(name);
        o->setTag(tag);
        o->setPosition({-500, -500, 0});
        return o->addComponent<engine::BoxCollider2D>();
    }
    std::vector<SceneObject*> copiesNamed(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && !o->isDestroying() && o->name() == name) out.push_back(o);
        return out;
    }
    std::size_t errors() const {
        std::size_t n = 0;
        for (const auto& e : engine::Log::entries()) n += e.level == engine::LogLevel::Error;
        return n;
    }
};

}  // namespace destrtest
