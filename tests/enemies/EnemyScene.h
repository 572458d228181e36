#pragma once
// A tiny level built in code for the enemy tests: the hero's object
// "Player" (its controller switched off, so it only stands where a test puts
// it) and 3D walking enemies with a box model whose state machine knows the
// walk, idle, attack, hit and shield clips. Frames last one physics step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/Animazione3d.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

#include "AnimatorStates.h"

namespace enemytest {

using engine::SceneObject;
using engine::Vector3;

// One shot kind of an enemy's fire lists.
struct Shot {
    std::string clip;
    int max;
    float interval;
};

inline std::shared_ptr<engine::AnimatorController> enemyStates() {
    return controllerWithStates({"walk", "idle", "attackA", "attackB", "colpito", "shield"});
}

class EnemyScene : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    struct Enemy {
        SceneObject* object = nullptr;
        SceneObject* model = nullptr;
        Animazione3d* anim = nullptr;
        z_enemyFollowPlayer* brain = nullptr;
        float x() const { return object->position().x; }
        const std::string& clip() const { return anim->getCurrentAnimation(); }
        int uses(int entry) const { return anim->getSequenceContainer()->listaSequenza->at(entry)->sequenzeAvvenute; }
    };

    EnemyScene() {
        engine::Log::setEcho(false);
        engine::Log::clear();
    }

    SceneObject* makeHero(float x) {
        heroObject = game.createObject("Player");
        heroObject->setTag("Player");
        heroObject->setActive(false);
        hero = heroObject->addComponent<CharacterMove>();
        hero->setEnabled(false);
        heroObject->setPosition({x, 1, 0});
        heroObject->setActive(true);
        return heroObject;
    }
    void heroTo(float x) { heroObject->setPosition({x, 1, 0}); }

    // A controller and model on an inactive object; `brain` adds the brain.
    Enemy makeController(const std::string& name, float x, const std::vector<Shot>& shots) {
        Enemy e;
        e.object = game.createObject(name);
        e.object->setActive(false);
        e.object->setPosition({x, 1, 0});
        e.model = game.createObject("model", e.object);
        e.model->addComponent<engine::Animator>()->setController(enemyStates());
        e.anim = e.object->addComponent<Animazione3d>();
        e.anim->walk = "walk";
        e.anim->idle = "idle";
        for (const Shot& s : shots) {
            e.anim->colpiPrefabs.emplace_back();
            e.anim->nomiAnimazioni.push_back(s.clip);
            e.anim->quanteVolte.push_back(s.max);
            e.anim->listatempoDiRipetizione.push_back(s.interval);
            e.anim->speedAnimazioni.push_back(1);
        }
        return e;
    }

    // A walking enemy with a patrol range, activated at once unless told not to.
    Enemy makeEnemy(float x, float rangeMin, float rangeMax, const std::vector<Shot>& shots = {{"attackA", 2, 3}},
                    bool activate = true) {
        Enemy e = makeController("enemy", x, shots);
        e.brain = e.object->addComponent<z_enemyFollowPlayer>();
        e.brain->old_anim = e.model;
        e.brain->rangeXMin = rangeMin;
        e.brain->rangeXMax = rangeMax;
        if (activate) e.object->setActive(true);
        return e;
    }

    void steps(int n) { game.runFrames(n, kStep); }
    // Steps until the game clock has passed t seconds.
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kStep);
    }

    bool logHasErrors() const {
        for (const auto& e : engine::Log::entries())
            if (e.level == engine::LogLevel::Error) return true;
        return false;
    }

    engine::Game game;
    SceneObject* heroObject = nullptr;
    CharacterMove* hero = nullptr;
};

}  // namespace enemytest
