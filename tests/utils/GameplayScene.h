/*
 * Builds the world for tests of gameplay helpers: each test gets its own runtime and a temporary
 * content folder, both prepared in SetUp before any object exists. Builder methods then put a
 * hero, enemies or an already destroyed object into that runtime, and a log check looks for one
 * kind of report. Log and content directory are reached through static calls, so SetUp clears the
 * first and TearDown resets the second.
 */
#pragma once
// The gameplay helpers' scene: a runtime with the enemy and coin tags
// declared, and a content folder holding the three gem templates and the
// platinum coin material.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyColpito.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

#include "TempFolder.h"

namespace gameplaytest {

using engine::Game;
using engine::Ref;
using engine::SceneObject;

inline constexpr float kFrame = 1 / 60.f;

class Gameplay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // Declared before any object exists, since enemy() tags its objects "EnemyTipe".
        for (const char* t : {"EnemyTipe", "corpo_collision_coins"}) game.settings().declareTag(t);
        for (int i = 1; i <= 3; ++i)
            dir.write("resources/go_diamante_" + std::to_string(i) + ".json",
                      R"({"type": "template", "object": {"name": "gem"}})");
        dir.write("resources/coins_platino.json", R"({"type": "material", "shaderName": "Sprites/Default"})");
        engine::Content::setDirectory(dir.path());
    }
    void TearDown() override { engine::Content::setDirectory({}); }

    // "Player" with its controller and "pInput" with its mover.
    CharacterMove* hero(bool runner = false, float x = 0) {
        SceneObject* p = game.createObject("Player");
        p->setPosition({x, 0, 0});
        auto* c = p->addComponent<CharacterMove>();
        game.createObject("pInput")->addComponent<PlayerInput>()->isRunnerGame = runner;
        return c;
    }
    EnemyColpito* enemy(float x, bool boss = false, bool noGem = false) {
        SceneObject* o = game.createObject("enemy");
        o->setTag("EnemyTipe");
        o->setPosition({x, 1, 0});
        auto* e = o->addComponent<EnemyColpito>();
        e->isBoss = boss;
        e->isNoDiamante = noGem;
        return e;
    }
    Ref<SceneObject> destroyedObject() {
        SceneObject* o = game.createObject("gone");
        Ref<SceneObject> ref(o);
        game.destroy(o);
        // The step ends the frame of the destroy call, so the caller gets a reference whose object
        // is already gone.
        game.step(kFrame);
        return ref;
    }
    static bool asteriskLineLogged() {
        // rfind from position 0 can match only at the start, so the message must open with exactly
        // this run of 55 asterisks and a line break.
        for (const auto& e : engine::Log::entries())
            if (e.message.rfind(std::string(55, '*') + "\n", 0) == 0) return true;
        return false;
    }

    // Declared before the runtime, so it is destroyed after it.
    TempFolder dir;
    Game game;
};

}  // namespace gameplaytest
