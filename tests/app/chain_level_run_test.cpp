// The built platformer, headless over "Livello 10" with its played timeline:
// at chosen frames the hero is seen on each chain and ring, the hook tied to
// him, standing on the king's platform, and the walker cut down
// by the blade; at the end the king dead and the hero hit by enemy shots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

const std::string kChainLevelScene = "Livello 10";

std::optional<nlohmann::json> chainLevelRun(const TempFolder& dir, int frames,
                                            const std::vector<std::string>& queries) {
    const std::string n = std::to_string(frames);
    return gamerun::run(
        gamerun::args(kChainLevelScene, dir / ("data" + n), frames, gamerun::timeline(kChainLevelScene), queries),
        dir / ("report" + n + ".json"));
}

}  // namespace

TEST(ChainLevelRun, TheHeroMeetsEveryChainRingAndFoeOnHisWay) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using Check = std::function<void(const nlohmann::json& answer)>;
    auto is = [](const nlohmann::json& v) -> Check {
        return [v](const nlohmann::json& a) {
            ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
            EXPECT_EQ(a.at("value"), v);
        };
    };
    const Check gone = [](const nlohmann::json& a) { EXPECT_FALSE(a.at("ok").get<bool>()) << a.dump(); };
    struct Sample {
        const char* what;
        int frames;  // of 0.02 s
        std::vector<std::pair<std::string, Check>> checks;
    };
    const std::vector<Sample> samples = {
        {"far from them, the swinging chain and the self-climbing one are off", 20,
         {{"Catena_altalena:SceneObject.activeSelf", is(false)}, {"Catena_autoscalata:SceneObject.activeSelf", is(false)}}},
        {"the walker cut down by the blade", 250,
         {{"Nemico_spadaccino:SceneObject.activeSelf", gone}, {"Player:CharacterMove.uccisoConSpada", is(1)}}},
        {"hanging on the swinging chain, shown by its zone", 335,
         {{"Player:CharacterMove.isInRope", is(true)}, {"Catena_altalena:SceneObject.activeSelf", is(true)}}},
        {"climbing the climbing chain", 475,
         {{"Player:MyRopeControl.isStartClimb_up", is(true)}, {"Player:MyRopeControl.isCordaClimbing", is(true)}}},
        {"carried along the rail by the ring", 790,
         {{"Player:CharacterMove.isInRope", is(true)},
          {"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(0).get<double>(), 95) << a.dump(); }}}},
        {"at the top of the self-climbing chain", 1160, {{"Player:MyRopeControl.chainIndex", is(5)}}},
        {"the hook tied to the hero", 1335, {{"l10_gancio(Clone):RopeScript.done", is(true)}}},
        {"standing on the king's platform", 1485,
         {{"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(1).get<double>(), 5) << a.dump(); }}}},
        {"at the end", 2320,
         {{"Re_scorpione:EnemyColpito.isMortoSequenza", is(true)},
          {"Anello_viaggiante/Ruota_anelli:RotateObj.speed", is(-360.0)},
          {"AnelloFisso(Clone):SceneObject.activeSelf", is(true)},
          {"Canvas/EnergiaFill:Image.fillAmount",
           [](const nlohmann::json& a) { EXPECT_LT(a.at("value").get<double>(), 1) << "enemy shots reached him"; }}}},
    };
    TempFolder dir;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        std::vector<std::string> queries;
        for (const auto& c : s.checks) queries.push_back(c.first);
        const std::optional<nlohmann::json> r = chainLevelRun(dir, s.frames, queries);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        for (std::size_t i = 0; i < s.checks.size(); ++i) {
            SCOPED_TRACE(s.checks[i].first);
            s.checks[i].second(r->at("queries").at(i));
        }
    }
}
