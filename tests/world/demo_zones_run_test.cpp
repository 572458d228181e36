// The built platformer, headless over the demo level with the hero started
// beside its pad: he walks onto the pad, jumps into the parachute zone and
// is in the air with the parachute open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class DemoZonesRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the pad.
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(117, 122));
        std::ofstream(dir / "walk.txt") << "0.5 key right down\n1.45 key space down\n1.55 key space up\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("d" + n), frames, dir / "walk.txt",
                                            {"Player:CharacterMove.jumpCount", "Player:CharacterMove.isParacadute",
                                             "Player:SceneObject.position", "Pedana_salto:JumpCollision.caso"}),
                             dir / ("report" + n + ".json"));
    }
    static const nlohmann::json& value(const nlohmann::json& r, int q) {
        EXPECT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
        return r.at("queries").at(q).at("value");
    }
    TempFolder dir;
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
