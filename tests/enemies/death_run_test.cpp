// The built platformer, headless over the demo level with the hero placed
// before the enemy with a head point, the shielded enemy and the rolling ball
// (a copy of the content whose hero, camera and coin collector stand 320
// units further right): five shots of the demo pistol kill the first enemy.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kDeathRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kDeathRunContent = PLATFORMER_SOURCE_DIR "/content";
const std::filesystem::path kDeathRunShots = PLATFORMER_SOURCE_DIR "/tests/weapons/five_shots_at_the_wall.txt";

class DeathRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDeathRunBinary)) GTEST_SKIP() << kDeathRunBinary << " is not built";
        const std::filesystem::path content = dir / "content";
        std::filesystem::create_directories(content / "scenes");
        std::filesystem::create_directory_symlink(kDeathRunContent / "resources", content / "resources");
        std::filesystem::copy_file(kDeathRunContent / "project.json", content / "project.json");
        for (const auto& f : std::filesystem::directory_iterator(kDeathRunContent / "scenes"))
            std::filesystem::copy_file(f.path(), content / "scenes" / f.path().filename());
        std::ifstream in(kDeathRunContent / "scenes/Arena.json", std::ios::binary);
        nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        for (auto& o : level.at("objects")) {
            const std::string name = o.at("name");
            if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera" ||
                name == "RaccoglitoreMonete")
                o.at("transform").at("position").at(0) = o.at("transform").at("position").at(0).get<double>() + 320;
        }
        std::ofstream(content / "scenes/Arena.json", std::ios::binary) << level.dump();
    }
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        std::string cmd = "'" + kDeathRunBinary.string() + "' --headless --scene Arena --content '" + (dir / "content").string() +
                          "' --data '" + (dir / ("data" + std::to_string(frames))).string() + "' --frames " +
                          std::to_string(frames) + " --input '" + kDeathRunShots.string() + "'";
        for (const std::string& q : queries) cmd += " --query '" + q + "'";
        cmd += " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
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
