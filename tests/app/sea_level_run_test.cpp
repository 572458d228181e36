// The built platformer, headless over the sea level's played timeline: the
// boat really meets what the level sets on the water. At the end trigger the
// red gun pickup has remounted the boat's guns, and every flyer and every gun
// on the rocks has been shot down on the way. Past the old pier the boat
// jumps through a wave crest, dives into the deep as a burning ball and
// jumps out again, and the sea bottom switches the water-up trigger back on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "LevelSamples.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSeaScene = PLATFORMER_SOURCE_DIR "/content/scenes/MareLumb1.json";

// The scene's objects whose names start with prefix.
std::vector<std::string> seaObjectsNamed(const std::string& prefix) {
    std::ifstream in(kSeaScene, std::ios::binary);
    const nlohmann::json scene = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    std::vector<std::string> out;
    for (const auto& o : scene.at("objects")) {
        const std::string name = o.at("name");
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

}  // namespace

TEST(SeaLevelRun, TheBoatTakesThePickupAndShootsDownEveryFlyerAndRockGun) {
    if (!fs::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    std::vector<std::string> targets = seaObjectsNamed("Volatile_mare");
    const std::vector<std::string> guns = seaObjectsNamed("Cannone_scoglio");
    ASSERT_GE(targets.size(), 3u);
    ASSERT_GE(guns.size(), 3u);
    targets.insert(targets.end(), guns.begin(), guns.end());

    TempFolder dir;
    std::vector<std::string> queries = {"Player:Mots.currentArm", "Arma_motoscafo_2:SceneObject.active",
                                        "FineLivello:z_END_LEVEL.isLaunchEndLevel"};
    for (const std::string& t : targets) queries.push_back(t + ":SceneObject.active");
    const auto played = gamerun::played("MareLumb1", dir.path(), 5080, queries);
    ASSERT_TRUE(played);
    const nlohmann::json& rep = *played;
    const nlohmann::json& q = rep.at("queries");

    EXPECT_EQ(q.at(0).at("value"), "motoscafo_arma_2");
    EXPECT_FALSE(q.at(1).at("ok").get<bool>() && q.at(1).at("value") == true) << "the pickup is gone";
    EXPECT_EQ(q.at(2).at("value"), true) << "the boat reached the end trigger";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const nlohmann::json& t = q.at(3 + i);
        EXPECT_FALSE(t.at("ok").get<bool>() && t.at("value") == true) << targets[i] << " is still there";
    }
}

TEST(SeaLevelRun, ABurningDiveIntoTheDeepLeavesTheWaterUpTriggerOnAgain) {
    if (!fs::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::is;
    auto below = [](double y) {
        return [y](const nlohmann::json& a) { EXPECT_LT(a.at("value").at(1).get<double>(), y) << a.dump(); };
    };
    const std::vector<gamerun::Sample> samples = {
        {"riding the sea, the water-up trigger is on", 3000,
         {{"watherUp:CollisionWatherUP.active", is(true)}, {"Player:CharacterMove.sferaFuoco", is(false)}}},
        {"out of the wave crest in the air: in the jump state, not yet burning", 3105,
         {{"Player:CharacterMove.jump", is(true)},
          {"Player:CharacterMove.sferaFuoco", is(false)},
          {"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(1).get<double>(), 3) << a.dump(); }}}},
        {"diving as a burning ball: the water-up trigger is off", 3110,
         {{"Player:CharacterMove.sferaFuoco", is(true)}, {"watherUp:CollisionWatherUP.active", is(false)}}},
        {"in the deep the sea bottom has ended the dive; the trigger stays off while he is down there", 3130,
         {{"Player:CharacterMove.sferaFuoco", is(false)},
          {"Player:CharacterMove.jumpCount", is(0)},
          {"watherUp:CollisionWatherUP.active", is(false)},
          {"Player:SceneObject.position", below(-3)}}},
        {"jumped out of the deep: the water-up trigger is on again", 3200,
         {{"watherUp:CollisionWatherUP.active", is(true)}, {"watherUp:SceneObject.activeSelf", is(true)}}},
        {"near the far pier the assisted jump is switched back on, as the next level expects", 4900,
         {{"Player:CharacterMove.jj_isJumpAssisted", is(true)}}},
    };
    gamerun::checkSamples("MareLumb1", samples);
}
