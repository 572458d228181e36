#pragma once
// The look-up helpers' scene: a runtime with the tags they search by, parents
// with named children, and destroyed objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

namespace lookuptest {

using engine::Game;
using engine::Ref;
using engine::SceneObject;

class Lookups : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        for (const char* t : {"12", "GestioneArea", "EnemyTipe", "weapon"}) game.settings().declareTag(t);
    }

    // A parent with the named children, in order.
    SceneObject* parentWith(const std::vector<std::string>& names) {
        SceneObject* p = game.createObject("padre");
        for (const std::string& n : names) game.createObject(n, p);
        return p;
    }
    // An object that has been destroyed (its frame has ended).
    Ref<SceneObject> destroyedObject() {
        SceneObject* o = game.createObject("gone");
        game.createObject("child", o);
        Ref<SceneObject> ref(o);
        game.destroy(o);
        game.step(1 / 60.f);
        return ref;
    }

    Game game;
};

inline std::string nameOf(const SceneObject* o) { return o ? o->name() : "<nothing>"; }

}  // namespace lookuptest
