// The built platformer, headless over the demo level with the hero started at
// x 178: running right to the far wall over gem 2, the battery, the gem-2
// crystal, the bird flock, the laser trap and the red runner trigger; the
// battery refuses him at full health.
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
    // The demo content with the hero's start (and the camera) moved to x 178,
    // past the obstacles on the way from the level start; from there on foot.
    std::filesystem::copy(PLATFORMER_SOURCE_DIR "/content", dir / "content", std::filesystem::copy_options::recursive);
    const auto scene = dir / "content" / "scenes" / "Arena.json";
    std::ifstream sceneIn(scene, std::ios::binary);
    nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(sceneIn), {}));
    sceneIn.close();
    for (auto& o : level.at("objects")) {
        const std::string name = o.at("name");
        const double x = name == "Player" ? 177 : name == "Main Camera" ? 182 : 178;
        if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera")
            o.at("transform").at("position").at(0) = x;
    }
    std::ofstream(scene, std::ios::binary) << level.dump();
    std::ofstream(dir / "input.txt", std::ios::binary) << "0.5 key right down\n";
    const std::filesystem::path report = dir / "report.json";
    const std::string cmd = "'" + kPickupsRunBinary.string() + "' --headless --scene Arena --content '" + (dir / "content").string() + "' --data '" + (dir / "data").string() +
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
    // The hero arrives at full health, so the battery refuses him and stays.
    EXPECT_EQ(q[2].value("value", false), true) << q[2].dump();
    // Gone objects no longer answer.
    for (int gone : {3, 4}) EXPECT_FALSE(q[gone].at("ok").get<bool>()) << q[gone].dump();
    ASSERT_TRUE(q[5].at("ok").get<bool>());
    EXPECT_GT(q[5].at("value").at(1).get<double>(), 1000) << "the red barrier broke the crate";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
