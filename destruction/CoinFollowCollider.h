#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A coin collector that follows the hero and picks up the coins its 2D trigger touches.
class CoinFollowCollider : public engine::Component {
public:
    engine::Ref<CharacterMove> player;  // (scene; looked up when unset)
    float offsetX = 0;                  // (scene)
    float offsetY = 0;                  // (scene)
    bool isFollowRotate = false;        // (scene)
    bool onlyX = false;                 // (scene)

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    void findPlayer();
    float xPos = -1000;
    float yPos = 0;
};
