// The built platformer, headless over the demo level with the hero started
// beside its pad: he walks onto the pad, jumps into the parachute zone and
// is in the air with the parachute open.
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

const std::filesystem::path kZonesRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoZonesRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kZonesRunBinary)) GTEST_SKIP() << kZonesRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("zones_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the pad.
        std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", dir / "content", std::filesystem::copy_options::recursive);
        const auto scene = dir / "content" / "scenes" / "Arena.json";
        std::ifstream in(scene, std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        in.close();
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            const double x = name == "Player" ? 117 : name == "Main Camera" ? 122 : 118;
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera")
                o.at("transform").at("position").at(0) = x;
        }
        std::ofstream(scene, std::ios::binary) << level.dump();
        std::ofstream(dir / "walk.txt") << "0.5 key right down\n1.45 key space down\n1.55 key space up\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kZonesRunBinary.string() + "' --headless --scene Arena --content '" + (dir / "content").string() +
                                "' --data '" + (dir / ("d" + std::to_string(frames))).string() + "' --frames " +
                                std::to_string(frames) + " --input '" + (dir / "walk.txt").string() +
                                "' --query Player:CharacterMove.jumpCount --query Player:CharacterMove.isParacadute"
                                " --query Player:SceneObject.position --query Pedana_salto:JumpCollision.caso"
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

TEST_F(DemoZonesRun, PadThenParachuteZone) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        int padState;
        int jumpCount;
        bool parachute;
        bool inAir;
    } cases[] = {
        {"walking toward the pad", 40, 3, 0, false, false},
        {"on the pad: it squashes", 60, 2, 0, false, false},
        {"through the parachute zone, still rising", 100, 3, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_EQ(value(*r, 0).get<int>(), c.jumpCount);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.parachute);
        EXPECT_EQ(value(*r, 3).get<int>(), c.padState);
        EXPECT_EQ(value(*r, 2).at(1).get<double>() > 3, c.inAir);
    }
}

}  // namespace
