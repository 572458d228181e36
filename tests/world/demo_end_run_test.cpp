// The built platformer, headless over the demo level: the hero restarts at
// the third checkpoint (a bought restart left in the data folder), runs
// right to the end trigger against the far wall, picks up a coin on the way
// and stops; the end show follows, then the end panel and the saves. A run
// into the pit kills the hero through the camera's fall line.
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

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "shell/MoneyScript.h"
#include "shell/RestartByVideoJsonModel.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

namespace fs = std::filesystem;

const fs::path kEndRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DemoEndRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kEndRunBinary)) GTEST_SKIP() << kEndRunBinary << " is not built";
        engine::Log::setEcho(false);
        dir = fs::temp_directory_path() / ("world_end_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A data folder past its first launch (which clears the key-value file)
    // holding a bought restart at a checkpoint of the demo level.
    fs::path dataWithRestartAt(const std::string& name, int tag, engine::Vector3 checkpoint) {
        const fs::path data = dir / name;
        fs::create_directories(data);
        if (!run(data, "", 2, "")) return {};
        engine::Files::setDataDirectory(data);
        {
            engine::Game writer;
            RestartByVideoJsonModel record;
            record.LivelloName("Arena");
            record.Tag_restart(tag);
            record.PosizionePlayerRipartenza(checkpoint);
            zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, record.SaveToString());
        }
        engine::Files::setDataDirectory({});
        return data;
    }
    // The white coins of the main save file in that folder.
    static int whiteCoinsSaved(const fs::path& data) {
        engine::Files::setDataDirectory(data);
        int white = -1;
        {
            engine::Game reader;
            MoneyScript::getInstance()->conis_whyte = -1;
            Save_Load::getInstance()->Load();
            white = MoneyScript::getInstance()->conis_whyte;
            MoneyScript::getInstance()->conis_whyte = 0;
        }
        engine::Files::setDataDirectory({});
        return white;
    }
    std::optional<nlohmann::json> run(const fs::path& data, const std::string& input, int frames,
                                      const std::string& queries) {
        std::ofstream(dir / "input.txt") << input;
        const fs::path report = dir / "report.json";
        fs::remove(report);
        const std::string cmd = "'" + kEndRunBinary.string() + "' --headless --scene Arena --data '" + data.string() + "' --frames " +
                                std::to_string(frames) + " --input '" + (dir / "input.txt").string() + "' " + queries +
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
    fs::path dir;
};

// From the third checkpoint (x 180) the hero runs right over a white coin at
// 200 into the far wall, where the end trigger stands, and lets go at 9 s.
TEST_F(DemoEndRun, StandingAtTheFarWallEndsTheLevel) {
    const std::string input = "0.5 key right down\n9 key right up\n";
    const std::string queries =
        "--query Player:SceneObject.position --query Fine_livello:z_END_LEVEL.isLaunchEndLevel"
        " --query Fine_livello:z_END_LEVEL.isEnter --query CanvasEndLevel:SceneObject.activeSelf"
        " --query Fine_livello/Teletrasporto:SceneObject.activeSelf"
        " --query Fine_livello/Cristallo_Posizione2:SceneObject.activeSelf"
        " --query CanvasEndLevel:EndLevelPane.executeCount";
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool launched, finished, panel, teleport, crystal;
    } cases[] = {
        {"still running into the wall", 440, false, false, false, false, true},
        {"stopped: the end show, the first pass", 560, true, false, false, true, true},
        {"panel open 3.8 s after the launch, crystal silenced 2 s later", 720, true, true, true, true, false},
    };
    int savedBefore = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dataWithRestartAt(std::string("d") + std::to_string(c.frames), 3, {180, 1.5f, 0});
        ASSERT_FALSE(data.empty());
        const std::optional<nlohmann::json> r = run(data, input, c.frames, queries);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_NEAR(value(*r, 0).at(0).get<double>(), 217.5, 1);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.launched);
        EXPECT_EQ(value(*r, 2).get<bool>(), c.finished);
        EXPECT_EQ(value(*r, 3).get<bool>(), c.panel);
        EXPECT_EQ(value(*r, 4).get<bool>(), c.teleport);
        EXPECT_EQ(value(*r, 5).get<bool>(), c.crystal);
        EXPECT_EQ(value(*r, 6).get<bool>(), c.finished) << "the panel's coin count";
        const int saved = whiteCoinsSaved(data);
        if (!c.finished) {
            savedBefore = saved;
        } else {
            EXPECT_EQ(saved, savedBefore + 1) << "the main save file holds the coin picked up on the way";
        }
    }
}

// From the first checkpoint (x 32) the hero runs left off the ground's edge
// at 26 into the pit; the camera sinks below the fall line and kills him
// before he reaches the pit's floor.
TEST_F(DemoEndRun, FallingIntoThePitKillsThroughTheFallLine) {
    const fs::path data = dataWithRestartAt("pit", 1, {32, 1.5f, 0});
    ASSERT_FALSE(data.empty());
    const std::optional<nlohmann::json> r =
        run(data, "0.5 key left down\n", 250,
            "--query \"Main Camera:SmoothCameraFollow.isDistrutto\" --query Player:CharacterMove.isPlayerDead"
            " --query \"Main Camera:SmoothCameraFollow.lockCamera\" --query \"Main Camera:SceneObject.position\"");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    EXPECT_TRUE(value(*r, 0).get<bool>());
    EXPECT_TRUE(value(*r, 1).get<bool>());
    EXPECT_TRUE(value(*r, 2).get<bool>());
    EXPECT_LT(value(*r, 3).at(1).get<double>(), 0);
    EXPECT_GT(value(*r, 3).at(1).get<double>(), -12) << "below the line at -7, far above the pit floor at -30";
}

}  // namespace
