#pragma once
// The zone scene with the hero's chain control on "Player" and chains built
// in code: a parent object whose children are links, each a 2D body with a
// solid box and a hinge joint, tagged with the chain's kind.

#include <string>
#include <vector>

#include "engine/physics2d.h"
#include "player/ContactRight.h"
#include "world/AnelloAutomatico.h"
#include "world/MyRopeControl.h"

#include "ZoneScene.h"

namespace chaintest {

using engine::SceneObject;
using engine::Vector3;

class ChainScene : public zonetest::ZoneScene {
protected:
    ChainScene() {
        for (const char* tag : {"rope2D", "rope2D_climbing", "rope2D_autoclimbing", "rope2D_climbing_orizontal",
                                "xx_rope2D_xx", "MainCamera"})
            game.settings().declareTag(tag);
        resetChainStatics();
        auto states = herotest::heroStates();
        addStates(*states, {"braccia_corda", "braccia_climb_up", "braccia_climb_down"});
        arms->getComponent<engine::Animator>()->setController(states);
        rope = playerObject->addComponent<MyRopeControl>();
        game.step(kStep);
    }
    ~ChainScene() override { resetChainStatics(); }
    static void resetChainStatics() {
        MyRopeControl::chains.clear();
        MyRopeControl::collidedChain = nullptr;
        ContactRight::isInTerrainLateral = false;
        AnelloAutomatico::startRing = false;
    }

    // Links one unit apart going down from (x, 8), weightless so that they stay put.
    SceneObject* chain(const std::string& name, const std::string& tag, int links, float x = 3) {
        SceneObject* parent = game.createObject(name);
        parent->setPosition({x, 8, 0});
        for (int i = 0; i < links; ++i) {
            SceneObject* link = game.createObject(name + "_anello_" + std::to_string(i), parent);
            link->setLocalPosition({0, -static_cast<float>(i), 0});
            link->setTag(tag);
            auto* body = link->addComponent<engine::Rigidbody2D>();
            body->gravityScale = 0;
            link->addComponent<engine::BoxCollider2D>()->size = engine::Vector2{0.3f, 1};
            link->addComponent<engine::HingeJoint2D>();
        }
        game.step(kStep);
        return parent;
    }
    static SceneObject* link(SceneObject* chain, int i) { return chain->child(i); }
    // The hero's 2D body meets the link.
    void touch(SceneObject* link) { rope->onTriggerEnter2D(*link->getComponent<engine::BoxCollider2D>()); }
    static void disableHinge(SceneObject* link) { link->getComponent<engine::HingeJoint2D>()->setEnabled(false); }
    std::string armsState() const {
        return arms->getComponent<engine::Animator>()->getCurrentAnimatorStateInfo(0).name;
    }

    MyRopeControl* rope = nullptr;
};

}  // namespace chaintest
