// The built platformer, headless over the demo level with the hero placed
// beside the enemy target and the 3D enemy (a copy of the content whose hero,
// camera and coin collector stand 100 units further right): five shots of
// the demo pistol at the target, while the 3D enemy fires at the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

const std::filesystem::path kDamageRunShots = PLATFORMER_SOURCE_DIR "/tests/weapons/five_shots_at_the_wall.txt";

class DamageRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroShiftedBy(100));
    }
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("data" + n), frames, kDamageRunShots, queries),
                             dir / ("report" + n + ".json"));
    }
    TempFolder dir;
};

// The pistol's shots leave at 1.0, 1.4, 1.8, 2.2 and 2.6 s and each adds
// the pistol's power, 2: the third takes the target's five points and
// removes it; the last two fly on. The 3D enemy's first attack comes 2 s
// after its first step, so its bullets reach the hero only afterwards.
TEST_F(DamageRun, ShotsRaiseTheTargetsCounterByTheWeaponPowerAndTheThirdRemovesIt) {
    struct Sample {
        int frames;
        std::optional<int> counter;  // none: removed
        double bar;
    } samples[] = {{60, 0, 0}, {80, 2, 0.6}, {100, 4, 0.2}, {120, std::nullopt, 0}, {200, std::nullopt, 0}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frames);
        const std::optional<nlohmann::json> r =
            run(s.frames, {"Nemico_bersaglio:EnemyColpito.counterBulletOneHit",
                           "CanvasBarraNemico/enemyBarH:Image.fillAmount", "Canvas/EnergiaFill:Image.fillAmount"});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        const auto& q = r->at("queries");
        if (s.counter) {
            ASSERT_TRUE(q.at(0).at("ok").get<bool>()) << q.at(0).dump();
            EXPECT_EQ(q.at(0).at("value").get<int>(), *s.counter);
        } else {
            EXPECT_FALSE(q.at(0).at("ok").get<bool>()) << "the target is gone";
        }
        EXPECT_NEAR(q.at(1).at("value").get<double>(), s.bar, 1e-4);
        if (s.frames < 100) {
            EXPECT_EQ(q.at(2).at("value").get<double>(), 1.0) << "no enemy bullet yet";
        }
    }
    const std::optional<nlohmann::json> late = run(300, {"Canvas/EnergiaFill:Image.fillAmount"});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->at("errors"), 0) << late->at("log").dump();
    EXPECT_EQ(late->at("warnings"), 0) << late->at("log").dump();
    EXPECT_LT(late->at("queries").at(0).at("value").get<double>(), 1.0) << "the 3D enemy's bullets reach the hero";
}

}  // namespace
