// The built platformer, headless, on the controls a level sets up: the jump
// button of "Livello_1_first", which charges by itself (held, it fills the
// hero's bar at its own pace; let go, a short tap gives the small hop and a
// longer hold a launch by the fill), and the first level's opening hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

// The jump button's centre on the 1280 x 720 screen, from the bottom left.
constexpr const char* kJumpButton = "1080 84";

struct JumpAnswers {
    double highest = -1e9;  // the body's height, over the sampled frames
    double charge = -1;     // the hero's charge a little into the hold
};

JumpAnswers pressJumpButton(const TempFolder& dir, double hold) {
    const std::string name = "hold " + std::to_string(hold);
    dir.write(name + ".txt", "4.0 mouse 0 click " + std::string(kJumpButton) + " " + std::to_string(hold) + "\n");
    JumpAnswers out;
    for (const int frames : {205, 215, 225, 235, 245, 255, 265, 280}) {
        const auto r = gamerun::run(gamerun::args("Livello_1_first", dir / ("data " + name), frames, dir / (name + ".txt"),
                                                  {"pInput:SceneObject.position", "Player:CharacterMove._timeHeld",
                                                   "Canvas/jump_button:ButtonCanvas.pressed"}),
                                    dir / (name + ".json"));
        EXPECT_TRUE(r);
        if (!r) return out;
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        const nlohmann::json& q = r->at("queries");
        out.highest = std::max(out.highest, q.at(0).at("value").at(1).get<double>());
        if (frames == 215) {
            out.charge = q.at(1).at("value").get<double>();
            EXPECT_EQ(q.at(2).at("value"), hold > 0.3) << "the button is held";
        }
    }
    return out;
}

TEST(JumpButtonRun, TheButtonChargesTheJumpByItselfAndTheHoldSetsItsHeight) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    TempFolder dir;
    const JumpAnswers tap = pressJumpButton(dir, 0.1);
    const JumpAnswers hold = pressJumpButton(dir, 0.5);
    // 0.3 s of real time into the hold at the level's time scale of 1.25, a
    // fill of one a second of game time.
    EXPECT_NEAR(hold.charge, 0.375, 0.03);
    EXPECT_GT(tap.highest, 2.5) << "a tap hops";
    EXPECT_LT(tap.highest, 7);
    EXPECT_GT(hold.highest, tap.highest + 5) << "a longer hold launches higher";
}

}  // namespace

namespace {

// Where the hero's body stands after `frames` frames of "Livello 16" with the
// right arrow pressed at `at` seconds and held.
double heroXAfter(const TempFolder& dir, double at, int frames) {
    const std::string name = "intro " + std::to_string(at) + " " + std::to_string(frames);
    dir.write(name + ".txt", std::to_string(at) + " key right down\n");
    const auto r = gamerun::run(gamerun::args("Livello 16", dir / ("data " + name), frames, dir / (name + ".txt"),
                                              {"pInput:SceneObject.position"}),
                                dir / (name + ".json"));
    EXPECT_TRUE(r);
    if (!r) return 0;
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    return r->at("queries").at(0).at("value").at(0).get<double>();
}

}  // namespace

// The first level holds the hero under its opening card (the level's name on
// black while its sounds load, 4 s of game time) and gives him to the player
// as it goes: a press under the card moves nothing, a press after it runs.
TEST(IntroRun, TheFirstLevelGivesTheHeroToThePlayerAsItsOpeningCardGoes) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    TempFolder dir;
    EXPECT_NEAR(heroXAfter(dir, 0.5, 250), 1, 1e-3) << "pressed under the card";
    EXPECT_GT(heroXAfter(dir, 3.3, 250), 4) << "pressed as the card has gone";
}
