#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
namespace engine {
class Sprite;
}

// A crate the hero pushes, jumps on and strikes; its rune face follows its turn.
class CassaLatoCheTocca : public engine::Component {
public:
    // How far above the crate's centre the hero must be for a landing on it.
    static constexpr float kLandingHeight = 2.12f;
    static constexpr float kBladePush = 220;
    static constexpr float kJumpTorque = 1300;

    int runaToccante = 0;
    engine::Ref<engine::SceneObject> spriteRune1;  // optional (scene)
    engine::Ref<engine::SceneObject> spriteRune2;
    std::shared_ptr<engine::Sprite> rune_1, rune_2, rune_3, rune_4;
    engine::Ref<engine::SceneObject> centerCassa;  // (scene)
    engine::Ref<CharacterMove> player;             // (scene; looked up when unset)
    int lato_top = 0, lato_left = 1, lato_right = 2, lato_bottom = 3;
    int latoCheTocca = 3;
    int latoCheToccaIlPlayer = 0;
    bool isInCollision = false;
    int enterExit = 0;  // (scene)
    float angleZ = 0;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(engine::Collision& c) override;

    int getRunaToccante() const { return runaToccante; }
    int getLatoCheTocca() const { return latoCheTocca; }
    int getLatoCheToccaIlPlayer() const { return latoCheToccaIlPlayer; }
    int getLatoCheToccaIlTerreno() const { return latoCheTocca; }
    void settaLatoCheToccaIlPlayer(int lato) { latoCheToccaIlPlayer = lato; }
    void settaLatoCheToccaTerra(int lato) { latoCheTocca = lato; }

    void controllaCollisione(engine::Collision& c);
    void runeByAngleRotation();
    void exitJumpDelay();
    // The rune of a z angle in degrees (0 up to 360), 0 for none.
    static int runeForAngle(float angle);
};
