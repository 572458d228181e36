// The built platformer, headless over the demo level, walking right for six
// seconds with one jump: the far enemy holder is off until the camera nears
// it, and the hero jumps up through the one-way platform and lands on it.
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

const std::filesystem::path kWorldRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoWorldRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kWorldRunBinary)) GTEST_SKIP() << kWorldRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("world_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "walk.txt") << "0.5 key right down\n1.0 key space down\n1.1 key space up\n6.5 key right up\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Queries: the hero's position, the far holder, the near holder, the platform's tag.
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kWorldRunBinary.string() + "' --headless --scene Arena --data '" + (dir / ("d" + std::to_string(frames))).string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "walk.txt").string() +
                                "' --query Player:SceneObject.position --query Nemici_lontani:SceneObject.activeSelf"
                                " --query Nemici_vicini:SceneObject.activeSelf --query Piattaforma_una_via:SceneObject.tag"
                                " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static const nlohmann::json& value(const nlohmann::json& r, int q) {
        EXPECT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
        return r.at("queries").at(q).at("value");
    }
    std::filesystem::path dir;
};

TEST_F(DemoWorldRun, FarHolderWakesAndTheHeroLandsOnTheOneWayPlatform) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool farOn, nearOn;
        bool onPlatform;
    } cases[] = {
        {"start: far holder off", 25, false, true, false},
        {"landed on the platform", 130, false, true, true},
        {"camera near the far holder", 325, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_EQ(value(*r, 1).get<bool>(), c.farOn);
        EXPECT_EQ(value(*r, 2).get<bool>(), c.nearOn);
        if (c.onPlatform) {
            const nlohmann::json& at = value(*r, 0);
            EXPECT_GT(at.at(0).get<double>(), 20);  // beyond the pit's near edge
            EXPECT_NEAR(at.at(1).get<double>(), 2.5 + 1.08, 0.1);  // standing on its top at 2.5
            EXPECT_EQ(value(*r, 3), "MovingPlatform");
        }
    }
}

}  // namespace
