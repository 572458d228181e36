// The built platformer, headless over the demo level's hazard stretch (a
// copy of the content whose hero and camera start just before the spikes):
// the hero runs right onto the spikes, dies and the restart panel opens
// (the checkpoint one, as he is past the level's checkpoint).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kHazardsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kHazardsRunContent = PLATFORMER_SOURCE_DIR "/content";

class HazardsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kHazardsRunBinary)) GTEST_SKIP() << kHazardsRunBinary << " is not built";
        const std::filesystem::path content = dir / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directory_symlink(kHazardsRunContent / "resources", content / "resources");
        std::filesystem::copy_file(kHazardsRunContent / "project.json", content / "project.json");
        for (const auto& f : std::filesystem::directory_iterator(kHazardsRunContent / "scenes"))
            std::filesystem::copy_file(f.path(), content / "scenes" / f.path().filename());
        std::ifstream in(kHazardsRunContent / "scenes/Arena.json", std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera" ||
                name == "RaccoglitoreMonete")
                o.at("transform").at("position").at(0) = o.at("transform").at("position").at(0).get<double>() + 590;
        }
        std::ofstream(content / "scenes/Arena.json", std::ios::binary) << level.dump();
        std::ofstream(dir / "right.txt") << "0.5 key right down\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / "report.json";
        const std::string cmd = "'" + kHazardsRunBinary.string() + "' --headless --scene Arena --content '" +
                                (dir / "content").string() + "' --data '" + (dir / "data").string() + "' --frames " +
                                std::to_string(frames) + " --input '" + (dir / "right.txt").string() +
                                "' --query Player:CharacterMove.isPlayerDead --query Canvas/PanelRestart:SceneObject.activeSelf"
                                " --query Generatore_minion:Autoregnerate.listaNemiciIstanziati"
                                " --query Canvas/PanelRestartPosition:SceneObject.activeSelf"
                                " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    TempFolder dir;
};

TEST_F(HazardsRun, RunningOntoTheSpikesKillsTheHeroAndOpensTheRestartPanel) {
    const std::optional<nlohmann::json> r = run(900);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    const auto& q = r->at("queries");
    ASSERT_TRUE(q.at(0).at("ok").get<bool>()) << q.at(0).dump();
    EXPECT_TRUE(q.at(0).at("value").get<bool>()) << "the hero is dead";
    ASSERT_TRUE(q.at(1).at("ok").get<bool>()) << q.at(1).dump();
    ASSERT_TRUE(q.at(3).at("ok").get<bool>()) << q.at(3).dump();
    // Past the level's checkpoint the restart comes as the checkpoint panel.
    EXPECT_NE(q.at(1).at("value").get<bool>(), q.at(3).at("value").get<bool>()) << "one restart panel is open";
    EXPECT_TRUE(q.at(3).at("value").get<bool>());
    ASSERT_TRUE(q.at(2).at("ok").get<bool>()) << q.at(2).dump();
    EXPECT_EQ(q.at(2).at("value").size(), 2u) << "the boss's spawner made its first wave";
}

}  // namespace
