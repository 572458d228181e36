// The built platformer, headless over the demo level with the hero started at
// x 178: running right to the far wall over gem 2, the battery, the gem-2
// crystal, the bird flock, the laser trap and the red runner trigger; the
// battery refuses him at full health.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

TEST(DemoPickupsRun, GemTwoBatteryTrapBirdsAndTheRedBarrierOnTheWayToTheWall) {
    if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
    TempFolder dir;
    // The demo content with the hero's start (and the camera) moved to x 178,
    // past the obstacles on the way from the level start; from there on foot.
    arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(177, 182));
    const std::filesystem::path input = dir.write("input.txt", "0.5 key right down\n");
    const std::optional<nlohmann::json> report = arenarun::run(
        arenarun::args("Arena", dir / "content", dir / "data", 900, input,
                       {"Player:CharacterMove.isDiamante2", "Cristallo_diamante_2/EnableGreen:SceneObject.activeSelf",
                        "Energia_scoppio:SceneObject.activeSelf", "Stormo_uccelli:SceneObject.activeSelf",
                        "Laser_trappola:SceneObject.activeSelf", "Cassa_barriera_rossa:SceneObject.position"}),
        dir / "report.json");
    ASSERT_TRUE(report);
    const nlohmann::json& r = *report;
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
}

}  // namespace
