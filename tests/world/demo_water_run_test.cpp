// The built platformer, headless over the demo level with the hero started
// beside its pool: he jumps in, swims for about 3 s, turns up and jumps out
// onto the far side, his oxygen back at 25.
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

const std::filesystem::path kWaterRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoWaterRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kWaterRunBinary)) GTEST_SKIP() << kWaterRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("water_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to the ground before the pool's left edge (x 260).
        std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", dir / "content", std::filesystem::copy_options::recursive);
        const auto scene = dir / "content" / "scenes" / "Arena.json";
        std::ifstream in(scene, std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        in.close();
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            const double x = name == "Player" ? 255 : name == "Main Camera" ? 259 : 256;
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera")
                o.at("transform").at("position").at(0) = x;
        }
        std::ofstream(scene, std::ios::binary) << level.dump();
        // Run and jump in; let go and swim; hold right to turn up, dash out, let go.
        std::ofstream(dir / "swim.txt") << "0.3 key right down\n0.4 key space down\n0.5 key space up\n0.7 key right up\n"
                                           "3.8 key right down\n4.5 key space down\n4.6 key space up\n5.0 key right up\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kWaterRunBinary.string() + "' --headless --scene Arena --content '" +
                                (dir / "content").string() + "' --data '" + (dir / ("d" + std::to_string(frames))).string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "swim.txt").string() +
                                "' --query pInput:PlayerInput.textOxigen --query Player:CharacterMove.isNuota"
                                " --query pInput:SceneObject.position --query Volume_nuoto:WaterEnterExit.counterUscite"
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

TEST_F(DemoWaterRun, JumpInSwimJumpOut) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool swimming;
        double minOxygen, maxOxygen;
        int exitSound;  // 3 once the first exit sound played
    } cases[] = {
        {"swimming, the oxygen running out", 200, true, 20, 23.5, 0},
        {"out on the far side, oxygen refilled", 320, false, 25, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        const double oxygen = value(*r, 0).get<double>();
        EXPECT_GE(oxygen, c.minOxygen);
        EXPECT_LE(oxygen, c.maxOxygen);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.swimming);
        EXPECT_EQ(value(*r, 3).get<int>(), c.exitSound);
        const nlohmann::json& at = value(*r, 2);
        if (!c.swimming) {
            EXPECT_GT(at.at(0).get<double>(), 280) << "past the pool";
            EXPECT_NEAR(at.at(1).get<double>(), 1.08, 0.1) << "standing on the ground";
        } else {
            EXPECT_LT(at.at(1).get<double>(), -0.5) << "under water";
        }
    }
}

}  // namespace
