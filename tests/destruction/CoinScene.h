#pragma once
// A frame-stepped scene for coins and breakable blocks: the heads-up coin
// counters, the hero (a body that never starts) and an empty wallet.

#include <string>

#include "destruction/CoinsCollision.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/ui.h"
#include "shell/MoneyScript.h"
#include "tests/destruction/ExplosionScene.h"

namespace cointest {

using engine::SceneObject;
using engine::Vector3;

constexpr float kFrame = 0.02f;

inline void emptyWallet() {
    MoneyScript& w = *MoneyScript::getInstance();
    w.conis_whyte = w.coins_blue = w.coins_red = 0;
    w.resettaMoneteInSessione();
}

class CoinScene : public exptest::ExplosionScene {
protected:
    CoinScene() {
        game.settings().declareTag(z_nomi::corpo_collision_coins);
        game.settings().declareTag(z_nomi::tag_cassa);
        game.settings().declareTag(z_nomi::trappole);
        game.settings().declareTag(z_nomi::bullet_pistol_one);
        game.settings().declareTag("444");
        game.settings().declareTag("431");
        emptyWallet();
    }
    ~CoinScene() override { emptyWallet(); }

    static MoneyScript::Coins wallet() { return MoneyScript::getInstance()->getMyMoneyArray(); }
    static int levelTotal() { return MoneyScript::getInstance()->moneteInSessione; }

    // The three counters: child "Text" of "Canvas", "Text_blue", "Text_red".
    void hud() {
        SceneObject* canvas = game.createObject("Canvas");
        white = game.createObject("Text", canvas)->addComponent<engine::Text>();
        blue = game.createObject("Text_blue")->addComponent<engine::Text>();
        red = game.createObject("Text_red")->addComponent<engine::Text>();
    }
    std::string counters() const { return white->text + " " + blue->text + " " + red->text; }

    // The hero with a 3D box that meets coins, parked far away.
    SceneObject* heroBody(bool facesLeft = false) {
        hero = makeHero(facesLeft);
        SceneObject& o = hero->object();
        o.setPosition({-50, 0, 0});
        o.addComponent<engine::BoxCollider>()->size = Vector3{1, 2, 1};
        return &o;
    }
    // A coin with both triggers, as the coin templates carry them.
    CoinsCollision* coin(const std::string& name, Vector3 at) {
        SceneObject* o = game.createObject(name);
        o->setTag(z_nomi::corpo_collision_coins);
        o->setPosition(at);
        o->addComponent<engine::BoxCollider>()->isTrigger = true;
        o->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        return o->addComponent<CoinsCollision>();
    }
    void step(int frames = 1) { game.runFrames(frames, kFrame); }

    CharacterMove* hero = nullptr;
    engine::Text* white = nullptr;
    engine::Text* blue = nullptr;
    engine::Text* red = nullptr;
};

}  // namespace cointest
