// The built platformer, headless over the second underwater level with its
// own timeline: the hero rides the lift and the raft over the lake, cuts the
// bottom lane's fish down with the blade and shoots one with the blade's
// super strike, and his air runs low in the drowned cave before he is out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

class UnderwaterTwoRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    }
    // The answer of query q, failing the test when it could not be read.
    static const nlohmann::json& value(const nlohmann::json& r, int q) {
        EXPECT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
        return r.at("queries").at(q).at("value");
    }
    static bool gone(const nlohmann::json& r, int q) { return !r.at("queries").at(q).at("ok").get<bool>(); }
    const gamerun::LevelPlays play{"Livello Under the Water 2"};
};

// Standing on a moving platform: over its top (half its height above its
// centre) and within its width.
TEST_F(UnderwaterTwoRun, TheHeroRidesTheLiftAndThenTheRaft) {
    struct Case {
        const char* platform;
        int frames;
        double halfWidth, halfHeight, startY, startX;
    } cases[] = {
        {"Ascensore", 200, 3, 2, -2.3, 20.5},
        {"Zattera", 500, 3, 0.25, 1.35, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        const std::string platformAt = std::string(c.platform) + ":SceneObject.position";
        const auto r = play(c.frames, {"pInput:SceneObject.position", platformAt});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        const nlohmann::json& hero = value(*r, 0);
        const nlohmann::json& platform = value(*r, 1);
        EXPECT_TRUE(platform.at(0).get<double>() != c.startX || platform.at(1).get<double>() != c.startY) << "it moved";
        EXPECT_LT(std::fabs(hero.at(0).get<double>() - platform.at(0).get<double>()), c.halfWidth);
        EXPECT_NEAR(hero.at(1).get<double>(), platform.at(1).get<double>() + c.halfHeight + 1.08, 0.1);
    }
}

TEST_F(UnderwaterTwoRun, TheBottomLaneFishFallToTheBladeAndToItsSuperStrike) {
    // Frame 1000: past the second school, whose escort the strike's shot
    // took before the hero reached it.
    const auto r = play(1000,
                           {"Pesce_pattuglia:SceneObject.position", "Pesce_scorta:SceneObject.position",
                            "Pesce_sentinella:SceneObject.position", "Pesce_scorta_2:SceneObject.position",
                            "Pesce_pattuglia_2:SceneObject.position", "Player:CharacterMove.uccisoConSpada",
                            "Player:CharacterMove.isNuota", "pInput:SceneObject.position"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    EXPECT_TRUE(gone(*r, 0) && gone(*r, 1) && gone(*r, 2)) << "three blade kills";
    EXPECT_TRUE(gone(*r, 3)) << "shot down";
    EXPECT_FALSE(gone(*r, 4)) << "the second school's leader is still ahead";
    EXPECT_EQ(value(*r, 5).get<int>(), 0) << "the strike spent the blade kills; the shot's kill is no blade kill";
    EXPECT_TRUE(value(*r, 6).get<bool>());
    const nlohmann::json& at = value(*r, 7);
    EXPECT_LT(at.at(0).get<double>(), value(*r, 4).at(0).get<double>());
    EXPECT_LT(at.at(1).get<double>(), -20) << "along the bottom lane";
}

TEST_F(UnderwaterTwoRun, TheAirRunsLowUnderTheCaveRoofAndIsRefilledOnTheFarShore) {
    struct Case {
        const char* name;
        int frames;
        bool swimming;
        double minAir, maxAir;
    } cases[] = {
        {"top lane, the third bubble behind", 1800, true, 11, 13.5},
        {"out of the water", 1900, false, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = play(c.frames, {"pInput:PlayerInput.textOxigen", "Player:CharacterMove.isNuota"});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        const double air = value(*r, 0).get<double>();
        EXPECT_GE(air, c.minAir);
        EXPECT_LE(air, c.maxAir);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.swimming);
    }
}

}  // namespace
