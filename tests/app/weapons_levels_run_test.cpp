// The built platformer, headless over levels played by their timelines: the
// weapon pieces set in them do their work where the hero runs by. In
// "Livello 3" the turret post the hero switches on shoots its flyer down, the
// bullet stopper blows up the bullet fired into it, the fence and the ray beam
// are drawn, the straight missile flies off until its blocker takes it, the
// trap net's beam takes hold of the second flyer and the escort cannon keeps
// above and behind the hero. In "Livello 14" the markers on the dragon's way
// switch its height hold on and off again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelSamples.h"

namespace {

using gamerun::Check;
using gamerun::gone;
using gamerun::is;
using nlohmann::json;

// The answer is a position near (x, y).
Check placedNear(double x, double y, double within = 0.05) {
    return [x, y, within](const json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        EXPECT_NEAR(a.at("value").at(0).get<double>(), x, within) << a.dump();
        EXPECT_NEAR(a.at("value").at(1).get<double>(), y, within) << a.dump();
    };
}

// The answer is a position whose x lies between x0 and x1.
Check xBetween(double x0, double x1) {
    return [x0, x1](const json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        const double x = a.at("value").at(0).get<double>();
        EXPECT_GT(x, x0) << a.dump();
        EXPECT_LT(x, x1) << a.dump();
    };
}

// The turret's turn about z lies between a0 and a1 degrees.
Check turnedBetween(double a0, double a1) {
    return [a0, a1](const json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        const double z = a.at("value").at(2).get<double>();
        EXPECT_GT(z, a0) << a.dump();
        EXPECT_LT(z, a1) << a.dump();
    };
}

// A line's points, each near the one expected.
Check linePoints(const std::vector<std::vector<double>>& points) {
    return [points](const json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        const json& v = a.at("value");
        ASSERT_EQ(v.size(), points.size()) << a.dump();
        for (std::size_t i = 0; i < points.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(v.at(i).at(k).get<double>(), points[i][k], 0.01) << a.dump();
    };
}

// The escort cannon 1.5 behind the hero and 2 above him, whatever the frame.
void expectEscortCannonBesideTheHero(const json& hero, const json& cannon) {
    ASSERT_TRUE(hero.at("ok").get<bool>() && cannon.at("ok").get<bool>()) << hero.dump() << cannon.dump();
    EXPECT_NEAR(cannon.at("value").at(0).get<double>(), hero.at("value").at(0).get<double>() - 1.5, 0.01);
    EXPECT_NEAR(cannon.at("value").at(1).get<double>(), hero.at("value").at(1).get<double>() + 2, 0.01);
}

}  // namespace

TEST(WeaponsLevelsRun, TheTurretPostStopperMissileAndLaserTrapOfLivello3DoTheirWork) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    // The post stands at 150 (its muzzle 0.8 ahead, 1.3 up), its flyer at (174, 5.5).
    const std::vector<gamerun::Sample> samples = {
        {"the hero has just switched the post on: the turret is still counting down, the flyer there", 700,
         {{"Torretta:Transform.eulerAngles", turnedBetween(-0.01, 0.01)},
          {"missile1_autofire(Clone):Transform.position", gone()},
          {"Drone_torretta:SceneObject.activeSelf", is(true)},
          {"Recinto_laser:LineRenderer.positions", linePoints({{156, 3.2, 0}, {160, 3.2, 0}})},
          // The ray from 168 meets the bullet stopper's near face at 164.25.
          {"Raggio_sicurezza:LineRenderer.positions", linePoints({{0, 0, 0}, {-3.75, 0, 0}})},
          {"Player/sensore_laterale:Transform.position", placedNear(148.02, 1.38)}}},
        {"the bullet fired at 14.5 s bursts on the stopper", 740,
         {{"scintilla_1_blue(Clone):Transform.position", placedNear(164.15, 1.23, 0.2)}}},
        {"turned up at the flyer, its missiles on the way", 745,
         {{"Torretta:Transform.eulerAngles", turnedBetween(5, 15)},
          {"missile1_autofire(Clone):Transform.position", xBetween(150, 178)},
          {"Drone_torretta:SceneObject.activeSelf", is(true)}}},
        {"the flyer shot down", 760, {{"Drone_torretta:SceneObject.activeSelf", gone()}}},
        {"the straight missile flies off ahead of the hero; the trap beam waits its first second", 790,
         {{"Missile_dritto:Transform.position", xBetween(175, 182)},
          {"Raggio_guardiano:SceneObject.activeSelf", is(true)},
          {"Raggio_guardiano/p3:Transform.position", placedNear(190, 5)}}},
        {"the blocker took the missile; the beam's far end on the second flyer", 845,
         {{"Missile_dritto:Transform.position", gone()},
          {"Raggio_guardiano:SceneObject.activeSelf", is(true)},
          {"Raggio_guardiano/p3:Transform.position", placedNear(192, 6)},
          {"Drone_raggio:Transform.position", placedNear(192, 6)},
          // Nothing launches the missile on its stand.
          {"Razzo_puntato:Transform.position", placedNear(154, 2.2)}}},
        {"the beam's first switch-on cut after its 2 seconds", 900,
         {{"Raggio_guardiano:SceneObject.activeSelf", is(false)}, {"Drone_raggio:SceneObject.activeSelf", is(true)}}},
    };
    gamerun::checkSamples("Livello 3", samples);

    const gamerun::LevelPlays play("Livello 3");
    for (const int frames : {300, 760, 1600}) {
        SCOPED_TRACE(frames);
        const auto r = play(frames, {"Player:Transform.position", "Cannone_scorta:Transform.position"});
        ASSERT_TRUE(r);
        expectEscortCannonBesideTheHero(r->at("queries").at(0), r->at("queries").at(1));
    }
}

TEST(WeaponsLevelsRun, TheMarkersOnTheDragonsWayInLivello14SwitchItsHeightHoldOnAndOff) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    // The markers stand at 48 and 88; the dragon flies 3 behind the hero.
    const std::vector<gamerun::Sample> samples = {
        {"before the first marker", 200,
         {{"Drago:Transform.position", xBetween(20, 45)}, {"Drago:FollowScript.StopPositionDrago", is(false)}}},
        {"between the markers", 400,
         {{"Drago:Transform.position", xBetween(48, 88)}, {"Drago:FollowScript.StopPositionDrago", is(true)}}},
        {"past the second", 600,
         {{"Drago:Transform.position", xBetween(88, 200)}, {"Drago:FollowScript.StopPositionDrago", is(false)}}},
    };
    gamerun::checkSamples("Livello 14", samples);
}
