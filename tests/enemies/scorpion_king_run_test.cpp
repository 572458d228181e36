// The built platformer, headless over a copy of the demo level whose hero,
// camera and coin collector stand 440 units further right, before the
// scorpion king: its clips' events fire the shots that cost the hero health,
// while the laser hazard beside him runs its on and off loop.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kScorpionRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kScorpionRunContent = PLATFORMER_SOURCE_DIR "/content";

class ScorpionKingRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kScorpionRunBinary)) GTEST_SKIP() << kScorpionRunBinary << " is not built";
        const std::filesystem::path content = dir / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directory_symlink(kScorpionRunContent / "resources", content / "resources");
        std::filesystem::copy_file(kScorpionRunContent / "project.json", content / "project.json");
        for (const auto& f : std::filesystem::directory_iterator(kScorpionRunContent / "scenes"))
            std::filesystem::copy_file(f.path(), content / "scenes" / f.path().filename());
        std::ifstream in(kScorpionRunContent / "scenes/Arena.json", std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera" ||
                name == "RaccoglitoreMonete")
                o.at("transform").at("position").at(0) = o.at("transform").at("position").at(0).get<double>() + 440;
        }
        std::ofstream(content / "scenes/Arena.json", std::ios::binary) << level.dump();
        std::ofstream(dir / "no_input.txt") << "";
    }
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        std::string cmd = "'" + kScorpionRunBinary.string() + "' --headless --scene Arena --content '" +
                          (dir / "content").string() + "' --data '" + (dir / ("data" + std::to_string(frames))).string() +
                          "' --frames " + std::to_string(frames) + " --input '" + (dir / "no_input.txt").string() + "'";
        for (const std::string& q : queries) cmd += " --query '" + q + "'";
        cmd += " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    TempFolder dir;
};

// Frames last 0.02 s and the level runs at time scale 1.25, so 80 frames are
// 2 s of game time, give or take a frame. The hazard's loop starts a quarter second in, when it
// leaves its first pause: on for 2 s, then off for 3 s.
TEST_F(ScorpionKingRun, TheBossesClipEventsHitTheHeroAndTheHazardsLaserRunsItsLoop) {
    struct Sample {
        int frames;
        bool laserOn;
    } samples[] = {{80, true}, {100, false}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frames);
        const std::optional<nlohmann::json> r = run(s.frames, {"Trappola_laser_scorpione/raggio:SceneObject.activeSelf"});
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->at("gameTime").get<double>(), s.frames * 0.025, 0.02);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        const auto& q = r->at("queries");
        ASSERT_TRUE(q.at(0).at("ok").get<bool>()) << q.at(0).dump();
        EXPECT_EQ(q.at(0).at("value").get<bool>(), s.laserOn);
    }
    // The boss's own fire lists name no shot templates: every shot comes from its clips' events.
    const std::optional<nlohmann::json> late =
        run(600, {"Canvas/EnergiaFill:Image.fillAmount", "Segnale_piattaforma:SceneObject.position",
                  "Piattaforma_scorpione:SceneObject.position", "Trappola_laser_scorpione:SceneObject.position"});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->at("errors"), 0) << late->at("log").dump();
    EXPECT_EQ(late->at("warnings"), 0) << late->at("log").dump();
    const auto& q = late->at("queries");
    EXPECT_LT(q.at(0).at("value").get<double>(), 1.0) << "the boss's shots reach the hero";
    const auto follower = q.at(1).at("value");
    const auto platform = q.at(2).at("value");
    EXPECT_NEAR(follower.at(0).get<double>(), platform.at(0).get<double>() - 1.5, 1e-4);
    EXPECT_NEAR(follower.at(1).get<double>(), platform.at(1).get<double>() + 0.8, 1e-4);
    EXPECT_NEAR(q.at(3).at("value").at(0).get<double>(), 428, 1e-4) << "the one-way hazard stopped at its second point";
}

}  // namespace
