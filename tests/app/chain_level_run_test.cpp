// The built platformer, headless over "Livello 10" with its played timeline:
// at chosen frames the hero is seen on each chain and ring, the hook tied to
// him, standing on the king's platform, and the walker cut down
// by the blade; at the end the king dead and the hero hit by enemy shots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kChainLevelBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const fs::path kChainLevelTimeline = PLATFORMER_SOURCE_DIR "/tests/app/levels/Livello 10.txt";

std::optional<nlohmann::json> chainLevelRun(const TempFolder& dir, int frames, const std::vector<std::string>& queries) {
    const fs::path report = dir / ("report" + std::to_string(frames) + ".json");
    std::string cmd = "'" + kChainLevelBinary.string() + "' --headless --scene 'Livello 10' --data '" +
                      (dir / ("data" + std::to_string(frames))).string() + "' --frames " + std::to_string(frames) +
                      " --input '" + kChainLevelTimeline.string() + "'";
    for (const std::string& q : queries) cmd += " --query '" + q + "'";
    cmd += " --report '" + report.string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return std::nullopt;
    std::ifstream in(report, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

TEST(ChainLevelRun, TheHeroMeetsEveryChainRingAndFoeOnHisWay) {
    if (!fs::exists(kChainLevelBinary)) GTEST_SKIP() << kChainLevelBinary << " is not built";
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
        {"the walker cut down by the blade", 150,
         {{"Nemico_spadaccino:SceneObject.activeSelf", gone}, {"Player:CharacterMove.uccisoConSpada", is(1)}}},
        {"hanging on the swinging chain, shown by its zone", 200,
         {{"Player:CharacterMove.isInRope", is(true)}, {"Catena_altalena:SceneObject.activeSelf", is(true)}}},
        {"climbing the climbing chain", 340,
         {{"Player:MyRopeControl.isStartClimb_up", is(true)}, {"Player:MyRopeControl.isCordaClimbing", is(true)}}},
        {"carried along the rail by the ring", 600,
         {{"Player:CharacterMove.isInRope", is(true)},
          {"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(0).get<double>(), 95) << a.dump(); }}}},
        {"at the top of the self-climbing chain", 1000, {{"Player:MyRopeControl.chainIndex", is(5)}}},
        {"the hook tied to the hero", 1140, {{"l10_gancio(Clone):RopeScript.done", is(true)}}},
        {"standing on the king's platform", 1360,
         {{"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(1).get<double>(), 5) << a.dump(); }}}},
        {"at the end", 2150,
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
