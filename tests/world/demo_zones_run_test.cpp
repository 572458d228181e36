// The built platformer, headless over the demo level: the hero started beside
// its pad walks onto it and is thrown high into the air; started just past
// the pad, he jumps into the parachute zone and is in the air with the
// parachute open.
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
    }
    // The demo content as it stands, with only the hero's start (and the
    // camera) moved to x, and a walk to the right from `walkAt` with a jump at `jumpAt`.
    void startAt(double x, double walkAt, double jumpAt) {
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(x, x + 5));
        std::ofstream(dir / "walk.txt") << walkAt << " key right down\n"
                                        << jumpAt << " key space down\n"
                                        << jumpAt + 0.1 << " key space up\n";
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

struct ZoneCase {
    const char* name;
    int frames;  // of 0.02 s
    int padState;
    int jumpCount;
    bool parachute;
    double above;  // the hero's y is above it
};

TEST_F(DemoZonesRun, ThePadThrowsTheHeroHighIntoTheAir) {
    startAt(117, 0.5, 1.45);
    const ZoneCase cases[] = {
        {"walking toward the pad", 40, 3, 0, false, -1},
        // The pad's default power of 2780 over one physics step: 55.6 units a second up.
        {"on the pad: it squashes and throws him", 60, 2, 1, false, 10},
        {"high over the parachute zone", 100, 3, 1, false, 25},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_EQ(value(*r, 0).get<int>(), c.jumpCount);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.parachute);
        EXPECT_EQ(value(*r, 3).get<int>(), c.padState);
        EXPECT_GT(value(*r, 2).at(1).get<double>(), c.above);
    }
}

TEST_F(DemoZonesRun, AJumpIntoTheParachuteZoneOpensTheParachute) {
    startAt(126, 0.2, 0.45);
    const std::optional<nlohmann::json> r = run(50);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(value(*r, 0).get<int>(), 1);
    EXPECT_TRUE(value(*r, 1).get<bool>());
    EXPECT_GT(value(*r, 2).at(1).get<double>(), 3) << "still in the air";
}

}  // namespace
