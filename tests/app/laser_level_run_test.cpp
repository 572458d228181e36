// The built platformer, headless over "Livello 3" with its played timeline:
// the second firearm's charged shot ties the green laser to the sentinel
// robot, whose beam hurts it; a second charged release blows the sentinel up
// while the beam holds it, the laser goes off and the sentinel's picture
// breaks into flying pieces through the scene's fragmenter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelSamples.h"

namespace {

const std::string kLaserLevelScene = "Livello 3";

double laserLevelX(const nlohmann::json& answer) { return answer.at("value").at(0).get<double>(); }

}  // namespace

TEST(LaserLevelRun, TheGreenLaserHoldsTheSentinelUntilAChargedReleaseBlowsItUpAndItsPictureBreaks) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // The sentinel waits at the near end of its range, 361.
    const gamerun::Check atTheSentinel = [](const nlohmann::json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        EXPECT_NEAR(laserLevelX(a), 361, 0.5) << a.dump();
    };
    const std::vector<gamerun::Sample> samples = {
        {"charging in front of the sentinel: no laser yet, nothing broken", 1720,
         {{"Player:CharacterMove.isLaserInExecute", is(false)},
          {"X-Laser__VERDE_FISSO:SceneObject.activeSelf", is(false)},
          {"Laser_sentinella:EnemyColpito.counterBulletOneHit", is(0)},
          {"laser_frammentatore:SceneObject.activeSelf", is(false)}}},
        {"the green laser on, its far end on the sentinel, its beam hurting it", 1880,
         {{"Player:CharacterMove.isLaserInExecute", is(true)},
          {"Player:CharacterMove.laserInUse", is(10)},
          {"X-Laser__VERDE_FISSO:SceneObject.activeSelf", is(true)},
          {"X-Laser__VERDE_FISSO/p3:SceneObject.position", atTheSentinel},
          {"Laser_sentinella:EnemyColpito.counterBulletOneHit",
           [](const nlohmann::json& a) {
               ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
               // Four more beam ticks (of 0.4 s) would be needed to kill it by the beam alone.
               EXPECT_GT(a.at("value").get<int>(), 0);
               EXPECT_LE(a.at("value").get<int>(), 24);
           }}}},
        {"blown up by the laser's finish: the laser off, the picture in pieces", 1900,
         {{"Laser_sentinella:SceneObject.activeSelf", gone()},
          {"laser_scoppio(Clone):SceneObject.position", atTheSentinel},
          {"Player:CharacterMove.isLaserInExecute", is(false)},
          {"X-Laser__VERDE_FISSO:SceneObject.activeSelf", is(false)},
          {"laser_frammentatore:SceneObject.activeSelf", is(true)},
          {"laser_frammentatore:SpriteFragmenter.radius",
           [](const nlohmann::json& a) { EXPECT_NEAR(a.at("value").get<double>(), 0.1, 1e-6) << a.dump(); }},
          {"laser_frammentatore:SceneObject.position", atTheSentinel},
          {"laser_sentinella_frammenti(Clone) piece:SceneObject.activeSelf", is(true)}}},
    };
    gamerun::checkSamples(kLaserLevelScene, samples);
}
