#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Text;
}
class CharacterMove;
class CoinsScale;

// The end-of-level panel on "CanvasEndLevel". The end-of-level trigger shows
// it and sets executeCount; the panel then refreshes the coin counters and
// opens the bonus panel when the level earned a star. Its coin count is a
// show on the panel's own counters that ends on what the wallet holds.
class EndLevelPane : public engine::Component {
public:
    EndLevelPane();
    EndLevelPane(const EndLevelPane& o);
    ~EndLevelPane() override;

    engine::Ref<engine::SceneObject> bonusPanel;
    bool executeCount = false;
    // The heads-up display's counters.
    engine::Ref<engine::Text> textCoinsWhite_inGame, textCoinsBlue_inGame, textCoinsRed_inGame;
    // The panel's counts and coin icons.
    engine::Ref<engine::Text> textCoinsWhite_endLeve, textCoinsBlue_endLeve, textCoinsRed_endLeve;
    engine::Ref<engine::SceneObject> MONEY_White_endLevel, MONEY_Blue_endLevel, MONEY_Red_endLevel;
    bool isStartEndLevel = false;

    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

    void setMoney();
    void enableBonusPanel();
    // Starts the count when the scene allows it.
    void Start_EndLeveAnimation();
    void incremEntWhite();
    void incremEntBlue();
    void incremEntRed();
    void whiteIncrement();
    void blueIncrement();
    void redIncrement();
    void startWithDelayBlue();
    void startWithDelayRed();

    int shownWhite() const { return white_counter; }
    int shownBlue() const { return blue_counter; }
    int shownRed() const { return red_counter; }

private:
    // The pulse of one coin icon, prepared and shrunk to its small size.
    static std::unique_ptr<CoinsScale> getScale(engine::SceneObject* icon);
    // One step of a colour: true when its target is reached.
    bool stepColour(int target, int& counter, CoinsScale* scale, const engine::Ref<engine::Text>& shown,
                    const char* relay);
    void readTargets();
    void finishCount();

    std::unique_ptr<CoinsScale> scaleWhite, scaleBlue, scaleRed;
    int currentConis_white = 0, currentConis_blue = 0, currentConis_red = 0;
    int white_counter = 0, blue_counter = 0, red_counter = 0;
    engine::Ref<CharacterMove> player;
    bool isShowBonus = false;
};
