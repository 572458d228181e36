/*
 * Refreshes the coin display at the end of a level, opens the bonus panel, and plays a count of
 * white, blue and red coins up to the wallet's amounts. The first two are polled from fixedUpdate
 * while executeCount is set; the count begins with Start_EndLeveAnimation. It has no loop: a step
 * adds one coin and schedules a relay by name, the relay schedules the step again, and a colour
 * that reaches its target hands over to the next. After red, finishCount reads the wallet again
 * and either goes on counting or saves.
 */
#include "shell/ui/EndLevelPane.h"

#include "destruction/CoinsScale.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"

namespace {

constexpr float kEndPaneStepDelay = 0.02f;

// Without a text nothing is written, so the count still runs its course when a label is not set.
void endPaneShow(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

}  // namespace

EndLevelPane::EndLevelPane() = default;
// The pulses belong to the panel that made them: a copy makes its own at start.
EndLevelPane::EndLevelPane(const EndLevelPane& o)
    : engine::Component(o),
      bonusPanel(o.bonusPanel),
      executeCount(o.executeCount),
      textCoinsWhite_inGame(o.textCoinsWhite_inGame),
      textCoinsBlue_inGame(o.textCoinsBlue_inGame),
      textCoinsRed_inGame(o.textCoinsRed_inGame),
      textCoinsWhite_endLeve(o.textCoinsWhite_endLeve),
      textCoinsBlue_endLeve(o.textCoinsBlue_endLeve),
      textCoinsRed_endLeve(o.textCoinsRed_endLeve),
      MONEY_White_endLevel(o.MONEY_White_endLevel),
      MONEY_Blue_endLevel(o.MONEY_Blue_endLevel),
      MONEY_Red_endLevel(o.MONEY_Red_endLevel),
      isStartEndLevel(o.isStartEndLevel) {}
// Defined here because the header only declares CoinsScale, and unique_ptr needs the full type to
// delete it.
EndLevelPane::~EndLevelPane() = default;

// Shows the wallet's amounts at once; they stay on the panel unless the count starts and sets them
// back to 0.
void EndLevelPane::onEnable() {
    const MoneyScript* wallet = MoneyScript::getInstance();
    endPaneShow(textCoinsWhite_endLeve, wallet->conis_whyte);
    endPaneShow(textCoinsBlue_endLeve, wallet->coins_blue);
    endPaneShow(textCoinsRed_endLeve, wallet->coins_red);
}

void EndLevelPane::start() {
    Save_Load::getInstance();
    // A counter without a text reads as 0 here. These are first values only, as readTargets
    // replaces them when the count starts.
    auto counter = [](const engine::Ref<engine::Text>& t) { return t ? zStaticUtils::StringToINT(t->text) : 0; };
    currentConis_white = counter(textCoinsWhite_inGame);
    currentConis_blue = counter(textCoinsBlue_inGame);
    currentConis_red = counter(textCoinsRed_inGame);
    scaleWhite = getScale(MONEY_White_endLevel.get());
    scaleBlue = getScale(MONEY_Blue_endLevel.get());
    scaleRed = getScale(MONEY_Red_endLevel.get());
}

std::unique_ptr<CoinsScale> EndLevelPane::getScale(engine::SceneObject* icon) {
    auto scale = std::make_unique<CoinsScale>(icon);
    // The limits and timing are set before onStart and ScaleUpdate, so that both already work with
    // them.
    scale->scale_MAX = 3.2f;
    scale->scale_MIN = 0.7f;
    scale->speedSlow = 1200;
    scale->dealy = 1;
    scale->onStart();
    scale->ScaleUpdate();
    return scale;
}

void EndLevelPane::fixedUpdate() {
    if (!executeCount) return;
    setMoney();
    // Asked again in each fixed step, so a star that is earned only after the panel opened still
    // brings up the bonus panel.
    const int stars = LevelList::getInstance()->getNumeroStelleCorrenti(zStaticUtils::getSceneName(),
                                                                          MoneyScript::getInstance()->moneteInSessione);
    if (stars > 0 && !isShowBonus) {
        enableBonusPanel();
        // Set once and not cleared here, so a bonus panel that was closed is not opened again by
        // the next step.
        isShowBonus = true;
    }
}

void EndLevelPane::setMoney() {
    // The found hero doubles as the mark that the coins were updated. While no hero is found, the
    // next fixed step tries again.
    if (player) return;
    player = zStaticUtils::getPlayer();
    if (CharacterMove* hero = player.get()) hero->updateCoinsAutomatic();
}

void EndLevelPane::enableBonusPanel() {
    if (engine::SceneObject* panel = bonusPanel.get()) panel->setActive(true);
}

// The count's targets are read when it starts, not when the panel opened:
// the bonus panel pays its star bonus in between, and the finished count is
// to show what the wallet holds.
void EndLevelPane::Start_EndLeveAnimation() {
    // When the scene does not allow the count, the panel keeps the amounts written by onEnable.
    if (!isStartEndLevel) return;
    readTargets();
    white_counter = blue_counter = red_counter = 0;
    endPaneShow(textCoinsWhite_endLeve, 0);
    endPaneShow(textCoinsBlue_endLeve, 0);
    endPaneShow(textCoinsRed_endLeve, 0);
    // White always goes first, even with a target of 0; its step then passes straight on to blue.
    incremEntWhite();
}

// The heads-up counters show the wallet first, then give the targets.
void EndLevelPane::readTargets() {
    // Must come before the texts are parsed below, or the targets would be the amounts last
    // displayed.
    zStaticUtils::updateTextCoins(textCoinsWhite_inGame, textCoinsBlue_inGame, textCoinsRed_inGame);
    const MoneyScript* wallet = MoneyScript::getInstance();
    auto counter = [](const engine::Ref<engine::Text>& t, int fallback) {
        // A missing heads-up text falls back on the wallet, so the target is right without it.
        return t ? zStaticUtils::StringToINT(t->text) : fallback;
    };
    currentConis_white = counter(textCoinsWhite_inGame, wallet->conis_whyte);
    currentConis_blue = counter(textCoinsBlue_inGame, wallet->coins_blue);
    currentConis_red = counter(textCoinsRed_inGame, wallet->coins_red);
}

// Moves one colour on by at most one coin. With target 3 and counter 1 it shows 2, schedules the
// relay and returns false; the next call shows 3 and returns true. A target of 0 returns true at
// once without a pulse, because the counter starts at 0.
bool EndLevelPane::stepColour(int target, int& counter, CoinsScale* scale, const engine::Ref<engine::Text>& shown,
                              const char* relay) {
    if (target != 0 && target != counter) {
        if (scale) scale->ScaleStartScale();
        ++counter;
        endPaneShow(shown, counter);
        // The relay waits the same delay again before it calls the step, so a coin and the next
        // one in its chain are at least 0.04 s apart.
        invoke(relay, kEndPaneStepDelay);
    }
    return target == counter;
}

void EndLevelPane::incremEntWhite() {
    if (stepColour(currentConis_white, white_counter, scaleWhite.get(), textCoinsWhite_endLeve, "whiteIncrement"))
        blueIncrement();
}

void EndLevelPane::incremEntBlue() {
    if (stepColour(currentConis_blue, blue_counter, scaleBlue.get(), textCoinsBlue_endLeve, "blueIncrement"))
        redIncrement();
}

void EndLevelPane::incremEntRed() {
    if (stepColour(currentConis_red, red_counter, scaleRed.get(), textCoinsRed_endLeve, "redIncrement")) finishCount();
}

// The count is a show of coins already in the wallet, which it keeps as it
// is. Coins paid while it ran (a bonus that came late) are counted on, so the
// finished panel always equals the heads-up display.
void EndLevelPane::finishCount() {
    // The old targets are kept aside because readTargets overwrites them.
    const int white = currentConis_white, blue = currentConis_blue, red = currentConis_red;
    readTargets();
    if (white != currentConis_white || blue != currentConis_blue || red != currentConis_red) {
        // A colour the wallet now holds fewer of than was shown counts up again.
        auto recount = [](int target, int& counter, const engine::Ref<engine::Text>& shown) {
            // The steps only count up and stop on equality, so a counter above its target would
            // never meet it. With 5 shown and 3 in the wallet it restarts from 0; with 5 shown and
            // 8 in the wallet it goes on from 5.
            if (counter <= target) return;
            counter = 0;
            endPaneShow(shown, 0);
        };
        recount(currentConis_white, white_counter, textCoinsWhite_endLeve);
        recount(currentConis_blue, blue_counter, textCoinsBlue_endLeve);
        recount(currentConis_red, red_counter, textCoinsRed_endLeve);
        // The round starts at white again; colours that already match pass on without a pulse.
        incremEntWhite();
        return;
    }
    // Reached only when the amounts read now equal the ones just counted to.
    Save_Load::getInstance()->Save();
}

// The relays put a pause between two steps. They name the step methods by string, so a renamed
// step must be changed here too.
void EndLevelPane::whiteIncrement() { invoke("incremEntWhite", kEndPaneStepDelay); }
void EndLevelPane::blueIncrement() { invoke("incremEntBlue", kEndPaneStepDelay); }
void EndLevelPane::redIncrement() { invoke("incremEntRed", kEndPaneStepDelay); }

// Pulses the blue icon without touching its counter; before start has built the pulse it does
// nothing.
void EndLevelPane::startWithDelayBlue() {
    if (scaleBlue) scaleBlue->ScaleStartScale();
}

// The same single pulse for the red icon.
void EndLevelPane::startWithDelayRed() {
    if (scaleRed) scaleRed->ScaleStartScale();
}

ENGINE_REGISTER_COMPONENT(EndLevelPane, r) {
    r.field("bonusPanel", &EndLevelPane::bonusPanel);
    r.field("executeCount", &EndLevelPane::executeCount);
    r.field("textCoinsWhite_inGame", &EndLevelPane::textCoinsWhite_inGame);
    r.field("textCoinsBlue_inGame", &EndLevelPane::textCoinsBlue_inGame);
    r.field("textCoinsRed_inGame", &EndLevelPane::textCoinsRed_inGame);
    r.field("textCoinsWhite_endLeve", &EndLevelPane::textCoinsWhite_endLeve);
    r.field("textCoinsBlue_endLeve", &EndLevelPane::textCoinsBlue_endLeve);
    r.field("textCoinsRed_endLeve", &EndLevelPane::textCoinsRed_endLeve);
    r.field("MONEY_White_endLevel", &EndLevelPane::MONEY_White_endLevel);
    r.field("MONEY_Blue_endLevel", &EndLevelPane::MONEY_Blue_endLevel);
    r.field("MONEY_Red_endLevel", &EndLevelPane::MONEY_Red_endLevel);
    r.field("isStartEndLevel", &EndLevelPane::isStartEndLevel);
    r.method("setMoney", &EndLevelPane::setMoney);
    r.method("enableBonusPanel", &EndLevelPane::enableBonusPanel);
    r.method("Start_EndLeveAnimation", &EndLevelPane::Start_EndLeveAnimation);
    // The step and relay methods are registered under the same strings that invoke is given; keep
    // both in line.
    r.method("incremEntWhite", &EndLevelPane::incremEntWhite);
    r.method("incremEntBlue", &EndLevelPane::incremEntBlue);
    r.method("incremEntRed", &EndLevelPane::incremEntRed);
    r.method("whiteIncrement", &EndLevelPane::whiteIncrement);
    r.method("blueIncrement", &EndLevelPane::blueIncrement);
    r.method("redIncrement", &EndLevelPane::redIncrement);
    r.method("startWithDelayBlue", &EndLevelPane::startWithDelayBlue);
    r.method("startWithDelayRed", &EndLevelPane::startWithDelayRed);
}
