// The built platformer, headless over the demo level with the hero placed
// before the enemy with a head point, the shielded enemy and the rolling ball
// (a copy of the content whose hero, camera and coin collector stand 320
// units further right): five shots of the demo pistol kill the first enemy.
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

const std::filesystem::path kDeathRunShots = PLATFORMER_SOURCE_DIR "/tests/weapons/five_shots_at_the_wall.txt";

class DeathRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroShiftedBy(320));
    }
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("data" + n), frames, kDeathRunShots, queries),
                             dir / ("report" + n + ".json"));
    }
    TempFolder dir;
};

// The third shot takes the enemy's five points: a world-1 kill with a head
// point lays the first coin and the row's first at the enemy's point and
// four more beside them; the shield stops the other shots at the second
// enemy, and the ball rolls on toward the hero.
TEST_F(DeathRun, TheFirearmKillOfTheEnemyWithAHeadLaysItsCoinsAtItsPoint) {
    const std::optional<nlohmann::json> r =
        run(200, {"Nemico_testa:EnemyColpito.counterBulletOneHit", "CoinsYellow(Clone):SceneObject.position",
                  "Nemico_scudo:EnemyColpito.counterBulletOneHit", "Nemico_scudo:EnemyColpito.shieldEnemy",
                  "Palla_rotolante:SceneObject.position"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    const auto& q = r->at("queries");
    EXPECT_FALSE(q.at(0).at("ok").get<bool>()) << "the enemy is gone";
    ASSERT_TRUE(q.at(1).at("ok").get<bool>()) << q.at(1).dump();
    const auto coin = q.at(1).at("value");
    const double x = coin.at(0).get<double>();
    EXPECT_TRUE(x == 322 || x == 324 || x == 326 || x == 328 || x == 330) << coin.dump();
    EXPECT_EQ(coin.at(1).get<double>(), 1);
    EXPECT_EQ(coin.at(2).get<double>(), 0);
    EXPECT_EQ(q.at(2).at("value").get<int>(), 0) << "the shield holds";
    EXPECT_EQ(q.at(3).at("value").get<int>(), 3);
    EXPECT_LT(q.at(4).at("value").at(0).get<double>(), 333) << "the ball rolls left";
}

}  // namespace
