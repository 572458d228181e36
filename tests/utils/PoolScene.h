/*
 * Gives each pool test a fresh runtime with a registry component already in place, so pools can be
 * used from the first line of a test. Helpers make templates at a known position, compare
 * positions with a small tolerance and count the active objects in a pool's list.
 */
#pragma once
// The pool tests' scene: a runtime whose pool registry is the object
// "--PoolerList", and templates to pool.

#include <gtest/gtest.h>

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/Pool.h"
#include "utils/Quarnel.h"

namespace poolstest {

using engine::Game;
using engine::Log;
using engine::SceneObject;
using engine::Vector3;

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        registry = game.createObject("--PoolerList")->addComponent<Quarnel>();
    }

    SceneObject* makeTemplate(const std::string& name, Vector3 at = {1, 2, 3}) {
        SceneObject* t = game.createTemplate(name);
        t->setPosition(at);
        return t;
    }
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }
    static int activeCount(const Pool::ObjectList& list) {
        int n = 0;
        // An empty entry adds 0: the test stops before activeSelf is called on it.
        for (const auto& o : list) n += o && o->activeSelf();
        return n;
    }

    Game game;
    Quarnel* registry = nullptr;
};


}  // namespace poolstest
