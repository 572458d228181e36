// The built platformer, headless over the arena with the hero started before
// the lever stretch: blade in hand (held up over his shoulder, clear of the
// shots at body height), he swings and walks right into the tall lever,
// whose hit starts the platforms and a 2 s camera shot on the bridge that
// holds his input; once it is back he goes on over the floor button and into
// the zoom range.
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

const std::filesystem::path kLeversRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoLeversRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kLeversRunBinary)) GTEST_SKIP() << kLeversRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("levers_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the lever.
        std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", dir / "content", std::filesystem::copy_options::recursive);
        const auto scene = dir / "content" / "scenes" / "Arena.json";
        std::ifstream in(scene, std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        in.close();
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            const double x = name == "Player" ? 482 : name == "Main Camera" ? 486 : 483;
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera")
                o.at("transform").at("position").at(0) = x;
        }
        std::ofstream(scene, std::ios::binary) << level.dump();
        std::ofstream(dir / "walk.txt") << "0.3 key right down\n0.4 key s press\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kLeversRunBinary.string() + "' --headless --scene Arena --content '" +
                                (dir / "content").string() + "' --data '" + (dir / ("d" + std::to_string(frames))).string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "walk.txt").string() +
                                "' --query Player:SceneObject.position --query Bottone_pavimento:GameButtonOnOff.isButtonActive"
                                " --query 'Main Camera:Camera.orthographicSize' --query Player:CharacterMove.counterSwordFight"
                                " --query Piattaforma_leva_1:TranslateLeftRightUpDown.stopLeft"
                                " --query Player:CharacterMove.disableInput --query Player:CharacterMove.isSpada"
                                // The blade animation object is renamed "22" at start-up.
                                " --query Player/22/lama_430:Transform.activeSelf"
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

TEST_F(DemoLeversRun, TheSwingAtTheLeverStartsThePlatformsAndTheShotGivesTheInputBack) {
    struct Case {
        const char* name;
        int frames;  // at the run's own frame time (the 2 s shot holds 80 of them)
        bool platformsStarted;
        bool inputHeld;
        bool buttonLit;
        bool zoomedOut;
    } cases[] = {
        {"swinging, just before the lever", 28, false, false, false, false},
        {"past the lever, during the shot", 60, true, true, false, false},
        {"after the shot, over the button and inside the zoom range", 150, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_TRUE(value(*r, 6).get<bool>()) << "the blade in hand";
        EXPECT_TRUE(value(*r, 7).get<bool>()) << "its blade shown";
        EXPECT_EQ(value(*r, 3).get<int>(), 1) << "one swing";
        EXPECT_EQ(!value(*r, 4).get<bool>(), c.platformsStarted);
        EXPECT_EQ(value(*r, 5).get<bool>(), c.inputHeld);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.buttonLit);
        EXPECT_EQ(value(*r, 2).get<double>() > 8.2, c.zoomedOut);
    }
}

}  // namespace
