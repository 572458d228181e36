#pragma once
// The enemy-bullet tests' scene: the hero, bullets placed as the firing code
// leaves them, tagged shapes to touch them with and an optional camera. The
// bullets' explosions come from the game's own content.

#include <string>

#include "EnemyScene.h"
#include "enemies/EnemyBullet.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/physics3d.h"
#include "player/AdaptorPlayer.h"

namespace enemytest {

class EnemyBulletTest : public EnemyScene {
protected:
    // The bullets' explosions come from the game's own content, whatever
    // folder the tests run in.
    EnemyBulletTest() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        for (const char* t : {"EnemyTipe", "RobotEnemy", "terrain", "bullet_pistol_one", "layer", "MovingPlatform",
                              "444", "enemy_bullet", "MainCamera", "--PoolerList"})
            game.settings().declareTag(t);
        makeHero(0);
    }
    ~EnemyBulletTest() override { engine::Content::setDirectory({}); }

    // A bullet at `at` as the firing code leaves it; fields set by `setup`
    // before the object is activated, as a template's are.
    template <class F>
    EnemyBullet* bullet(Vector3 at, F setup) {
        SceneObject* o = game.createObject("bullet");
        o->setTag("enemy_bullet");
        o->setActive(false);
        o->setPosition(at);
        auto* b = o->addComponent<EnemyBullet>();
        setup(*b);
        o->setActive(true);
        return b;
    }
    EnemyBullet* bullet(Vector3 at = {0, 0, 0}) {
        return bullet(at, [](EnemyBullet&) {});
    }

    engine::Collider* shape(const std::string& tag) {
        SceneObject* o = game.createObject("shape_" + tag);
        o->setTag(tag);
        return o->addComponent<engine::BoxCollider>();
    }

    // An orthographic view of 20 x 20 around the origin.
    void camera() {
        SceneObject* c = game.createObject("cam");
        c->setTag("MainCamera");
        c->setPosition({0, 0, -10});
        auto* cam = c->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
    }
    int health() const { return hero->getAdaptorPlayer()->getHealthPoints(); }

    // Active copies whose name starts with `name` followed by "(Clone)".
    int copiesOf(const std::string& name) const {
        int n = 0;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->activeInHierarchy() && o->name().rfind(name + "(Clone)", 0) == 0) ++n;
        return n;
    }
};

}  // namespace enemytest
