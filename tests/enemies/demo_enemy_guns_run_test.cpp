// The built platformer, headless over the demo level with the hero started
// just short of the enemy guns and turrets (a copy of the content whose hero,
// camera and coin collector stand 340 units further right): standing still
// he is out of every reach; walking right into the guns' reach costs health.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class DemoEnemyGunsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        arenarun::copyContent(dir.path() / "content", "Arena", arenarun::heroShiftedBy(340));
        std::ofstream(dir.path() / "walk.txt") << "0.5 key right down\n2.5 key right up\n";
        std::ofstream(dir.path() / "still.txt") << "";
    }
    std::optional<nlohmann::json> run(int frames, const std::string& input) {
        const std::string n = input + std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir.path() / "content", dir.path() / ("data_" + n), frames,
                                            dir.path() / input,
                                            {"Canvas/EnergiaFill:Image.fillAmount", "Player:SceneObject.position"}),
                             dir.path() / ("report_" + n + ".json"));
    }
    static double fill(const nlohmann::json& r) {
        const nlohmann::json& q = r.at("queries").at(0);
        EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
        return q.at("value").get<double>();
    }
    TempFolder dir;
};

TEST_F(DemoEnemyGunsRun, WalkingIntoTheGunsReachCostsHealthStandingBackDoesNot) {
    struct Case {
        const char* input;
        int frames;
        bool hurt;
    } cases[] = {{"still.txt", 900, false}, {"walk.txt", 120, false}, {"walk.txt", 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.frames));
        const std::optional<nlohmann::json> r = run(c.frames, c.input);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        if (c.hurt) {
            EXPECT_LT(fill(*r), 1.0);
        } else {
            EXPECT_DOUBLE_EQ(fill(*r), 1.0);
        }
    }
}

}  // namespace
