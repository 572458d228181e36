#pragma once

#include <string>

#include "destruction/CoinsScale.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

// A coin: the hero's body or the coin collector picks it up once, adding its
// value (by the coin object's name) to the level total and the wallet.
class CoinsCollision : public engine::Component {
    // The counters' pulses (white, blue, red) sit in the component, first and
    // side by side: every coin looks at all three each frame, each pulse's
    // phase at the head of its 64 bytes, so the three come to three lines of
    // memory. Made at start (a copy has none until its own); until then each
    // is an idle pulse that no one sees, so a frame's step passes over it.
    CoinsScale scales_[3] = {CoinsScale(nullptr), CoinsScale(nullptr), CoinsScale(nullptr)};
    unsigned char made_ = 0;  // one bit a pulse made by start, by kind - 1

public:
    static constexpr const char* kSound = "coins_sound";
    // Seconds a picked-up coin stays, hidden, so that its counter's pulse runs to the end.
    static constexpr float kRemovalDelay = 0.35f;

    engine::Ref<engine::SceneObject> spriteCoins;  // (scene)
    engine::Ref<engine::Text> textCoinsWhite;      // (scene; found by name when unset)
    engine::Ref<engine::Text> textCoinsBlue;
    engine::Ref<engine::Text> textCoinsRed;
    engine::Ref<engine::SceneObject> animatorContainer;  // (scene)
    float speedCoins = 1;                                // (scene)

    CoinsCollision();
    CoinsCollision(const CoinsCollision& o);
    CoinsCollision& operator=(const CoinsCollision&) = delete;
    ~CoinsCollision() override;

    void start() override;
    // The counters' pulses are stepped here: nothing else drives them.
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    void settaAnimatorRuntime();
    void autoRetriveText();
    void getScale(CoinsScale& s);
    // The pickup of a coin named name.
    void particleStarExplosion(const std::string& name);
    void esplosioneCoins();
    void startWithDelayBlue();
    void startWithDelayRed();

    bool isPickedUp() const { return isInExplosion; }
    CoinsScale* pulse(int kind) const;  // 1 white, 2 blue, 3 red

private:
    void retire();
    void makePulse(int kind, engine::SceneObject* counter);
    bool isInExplosion = false;
    engine::Ref<engine::Animator> animatorCoins;
};
