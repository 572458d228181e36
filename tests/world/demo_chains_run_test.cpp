// The built platformer, headless over the demo level with the hero started
// before the auto-climbing chain over the pit: he walks into its lowest
// link, rides it to its last link and jumps off.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kChainsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoChainsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kChainsRunBinary)) GTEST_SKIP() << kChainsRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("chains_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the chain.
        std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", dir / "content", std::filesystem::copy_options::recursive);
        const auto scene = dir / "content" / "scenes" / "Arena.json";
        std::ifstream in(scene, std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        in.close();
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            const double x = name == "Player" ? 636 : name == "Main Camera" ? 640 : 637;
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera")
                o.at("transform").at("position").at(0) = x;
        }
        std::ofstream(scene, std::ios::binary) << level.dump();
        std::ofstream(dir / "walk.txt") << "0.3 key right down\n0.9 key right up\n2.8 key space down\n2.95 key space up\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kChainsRunBinary.string() + "' --headless --scene Arena --content '" +
                                (dir / "content").string() + "' --data '" + (dir / ("d" + std::to_string(frames))).string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "walk.txt").string() +
                                "' --query Player:CharacterMove.isInRope --query Player:MyRopeControl.chainIndex"
                                " --query Catena_autoscalata/Anello_5/Player:SceneObject.position"
                                " --query Player:SceneObject.position"
                                " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static const nlohmann::json& query(const nlohmann::json& r, int q) { return r.at("queries").at(q); }
    std::filesystem::path dir;
};

TEST_F(DemoChainsRun, RidesTheAutoClimbingChainToItsEndAndJumpsOff) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool inRope;
        int chainIndex;
        bool onTheLastLink;
    };
    const Case cases[] = {
        {"riding the chain", 60, true, 3, false},
        {"on its last link", 120, true, 5, true},
        {"jumped off", 150, false, 0, false},
        {"landed", 250, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_EQ(query(*r, 0).at("value").get<bool>(), c.inRope);
        EXPECT_EQ(query(*r, 1).at("value").get<int>(), c.chainIndex);
        // Found under the last link only while he hangs from it.
        EXPECT_EQ(query(*r, 2).at("ok").get<bool>(), c.onTheLastLink) << query(*r, 2).dump();
        EXPECT_TRUE(query(*r, 3).at("ok").get<bool>());
    }
}

}  // namespace
