// The built platformer, headless over the demo level: running right to the
// far wall over gem 2, the battery, the gem-2 crystal, the bird flock, the
// laser trap and the red runner trigger.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kPickupsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

TEST(DemoPickupsRun, GemTwoBatteryTrapBirdsAndTheRedBarrierOnTheWayToTheWall) {
    if (!std::filesystem::exists(kPickupsRunBinary)) GTEST_SKIP() << kPickupsRunBinary << " is not built";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pickups_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Jumps over the obstacles before x 180, then on foot from there to the wall.
    std::string timeline = "0.5 key right down\n";
    for (const char* t : {"1.0", "3", "5", "6.5", "7.5", "8", "9", "10", "11", "12", "13", "14", "15"})
        timeline += std::string(t) + " key space press\n";
    std::ofstream(dir / "input.txt", std::ios::binary) << timeline;
    const std::filesystem::path report = dir / "report.json";
    const std::string cmd = "'" + kPickupsRunBinary.string() + "' --headless --data '" + (dir / "data").string() +
                            "' --frames 900 --input '" + (dir / "input.txt").string() +
                            "' --query Player:CharacterMove.isDiamante2"
                            " --query Cristallo_diamante_2/EnableGreen:SceneObject.activeSelf"
                            " --query Energia_scoppio:SceneObject.activeSelf"
                            " --query Stormo_uccelli:SceneObject.activeSelf"
                            " --query Laser_trappola:SceneObject.activeSelf"
                            " --query Cassa_barriera_rossa:SceneObject.position"
                            " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(report, std::ios::binary);
    const auto r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(r.at("errors"), 0) << r.at("log").dump();
    const auto& q = r.at("queries");
    ASSERT_EQ(q.size(), 6u);
    EXPECT_EQ(q[0].value("value", false), true) << q[0].dump();
    EXPECT_EQ(q[1].value("value", false), true) << "the crystal lights for gem 2: " << q[1].dump();
    // Gone objects no longer answer.
    for (int gone : {2, 3, 4}) EXPECT_FALSE(q[gone].at("ok").get<bool>()) << q[gone].dump();
    ASSERT_TRUE(q[5].at("ok").get<bool>());
    EXPECT_GT(q[5].at("value").at(1).get<double>(), 1000) << "the red barrier broke the crate";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
