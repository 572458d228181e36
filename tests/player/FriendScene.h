#pragma once
// The hero's test level plus the second playable character: a main camera
// with its sound registry, "Friend" on a 2D body with its jump bar, restart
// and pause panels and death explosion, steered from the start (the hero's
// enablePlayerMove false).

#include "HeroScene.h"
#include "engine/camera.h"
#include "player/Character_friend_script.h"
#include "shell/AudioManager.h"

namespace herotest {

class FriendScene : public HeroScene {
protected:
    FriendScene() {
        for (const char* tag : {"MainCamera", "EnemyMissile", "EnemyMissile1Type", "missiletype1", "bullet_pistol_one",
                                "Barriera", "BloccoEsplosione", "ElevatorOut", "terrainUp"})
            game.settings().declareTag(tag);
    }

    // Everything, then frames until the hero and the friend have started.
    void buildFriendScene(engine::Vector2 friendAt = {0, 0}) {
        camera = game.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->setPosition({0, 0, -10});
        auto* cam = camera->addComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 8;
        camera->addComponent<AudioManager>();

        buildHero();
        hero->enablePlayerMove = false;

        SceneObject* bar = game.createObject("FriendJumpBar");
        jumpBar = bar->addComponent<engine::Image>();
        jumpBar->setFillAmount(0);
        restartPanel = game.createObject("FriendRestart");
        restartPanel->setActive(false);
        pausePanel = game.createObject("FriendPause");
        pausePanel->setActive(false);
        explosion = game.createObject("FriendExplosion");
        explosion->setActive(false);
        head = game.createObject("playerHead");
        head->addComponent<engine::SpriteRenderer>();

        friendObject = game.createObject("Friend");
        friendObject->setActive(false);
        friendObject->setPosition({friendAt.x, friendAt.y, 0});
        body2d = friendObject->addComponent<engine::Rigidbody2D>();
        body2d->freezeRotation = true;
        auto* shape = friendObject->addComponent<engine::BoxCollider2D>();
        shape->isTrigger = true;
        friendObject->addComponent<engine::SpriteRenderer>();
        pal = friendObject->addComponent<Character_friend_script>();
        pal->jumpBar = jumpBar;
        pal->restartGamePanel = restartPanel;
        pal->onPausePanel = pausePanel;
        pal->esplisioneGo = explosion;
        friendObject->setActive(true);

        // A body that only falls, to tell the friend's pushes from gravity.
        twinObject = game.createObject("Twin");
        twinObject->setPosition({friendAt.x + 20, friendAt.y, 0});
        twin = twinObject->addComponent<engine::Rigidbody2D>();
        settle(3);
    }

    // The friend's vertical speed over the twin's: the push of the last
    // physics steps divided by the mass, times the step length.
    float pushed() const { return body2d->velocity().y - twin->velocity().y; }

    void touch(engine::TouchPhase phase, engine::Vector2 at) {
        engine::Input::touch(0, phase, at);
        game.step(kFrame);
    }
    void tap(engine::Vector2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }

    SceneObject* camera = nullptr;
    SceneObject* friendObject = nullptr;
    SceneObject* twinObject = nullptr;
    SceneObject* restartPanel = nullptr;
    SceneObject* pausePanel = nullptr;
    SceneObject* explosion = nullptr;
    SceneObject* head = nullptr;
    engine::Image* jumpBar = nullptr;
    engine::Rigidbody2D* body2d = nullptr;
    engine::Rigidbody2D* twin = nullptr;
    Character_friend_script* pal = nullptr;
};

}  // namespace herotest
