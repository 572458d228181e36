#pragma once
// The enemy-gun tests' scene: the enemy-bullet scene with a camera over the
// origin, bullet templates made in code and counts of the copies made.

#include <string>
#include <vector>

#include "EnemyBulletScene.h"
#include "engine/renderer.h"

namespace enemytest {

class EnemyGunScene : public EnemyBulletTest {
protected:
    EnemyGunScene() { camera(); }

    // A bullet template of that name, flying at `speed` unless the firer sets it.
    SceneObject* bulletTemplate(const std::string& name, float speed = 5) {
        SceneObject* t = game.createTemplate(name);
        t->addComponent<EnemyBullet>()->speed = speed;
        return t;
    }
    SceneObject* effectTemplate(const std::string& name) { return game.createTemplate(name); }

    // Copies ever made of `name` (active or not), whose name is exactly name + "(Clone)".
    std::vector<SceneObject*> madeOf(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == name + "(Clone)") out.push_back(o);
        return out;
    }
    // Steps until the game clock has passed t, noting when new copies of `name` appear.
    std::vector<double> releaseTimes(const std::string& name, double until) {
        std::vector<double> times;
        std::size_t seen = madeOf(name).size();
        while (game.time() < until - 1e-6) {
            game.step(kStep);
            const std::size_t now = madeOf(name).size();
            for (; seen < now; ++seen) times.push_back(game.time());
        }
        return times;
    }
    static float angleZ(const SceneObject& o) {
        float a = o.eulerAngles().z;
        while (a > 180) a -= 360;
        while (a <= -180) a += 360;
        return a;
    }
};

}  // namespace enemytest
