// The built platformer, headless over the arena with the hero started before
// the lever stretch: blade in hand (held up over his shoulder, clear of the
// shots at body height), he swings and walks right into the tall lever,
// whose hit starts the platforms and a 2 s camera shot on the bridge that
// holds his input; once it is back he goes on over the floor button and into
// the zoom range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class DemoLeversRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the lever.
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(482, 486));
        std::ofstream(dir / "walk.txt") << "0.3 key right down\n0.4 key s press\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("d" + n), frames, dir / "walk.txt",
                                            {"Player:SceneObject.position", "Bottone_pavimento:GameButtonOnOff.isButtonActive",
                                             "Main Camera:Camera.orthographicSize", "Player:CharacterMove.counterSwordFight",
                                             "Piattaforma_leva_1:TranslateLeftRightUpDown.stopLeft", "Player:CharacterMove.disableInput",
                                             "Player:CharacterMove.isSpada",
                                             // The blade animation object is renamed "22" at start-up.
                                             "Player/22/lama_430:Transform.activeSelf"}),
                             dir / ("report" + n + ".json"));
    }
    static const nlohmann::json& value(const nlohmann::json& r, int q) {
        EXPECT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
        return r.at("queries").at(q).at("value");
    }
    TempFolder dir;
};

TEST_F(DemoLeversRun, TheSwingAtTheLeverStartsThePlatformsAndTheShotGivesTheInputBack) {
    struct Case {
        const char* name;
        int frames;  // at the run's own frame time (the 2 s shot holds 80 of them)
        bool platformsStarted;
        bool inputHeld;
        bool buttonLit;
        bool zoomedOut;
    } cases[] = {
        {"swinging, just before the lever", 28, false, false, false, false},
        {"past the lever, during the shot", 60, true, true, false, false},
        {"after the shot, over the button and inside the zoom range", 150, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_TRUE(value(*r, 6).get<bool>()) << "the blade in hand";
        EXPECT_TRUE(value(*r, 7).get<bool>()) << "its blade shown";
        EXPECT_EQ(value(*r, 3).get<int>(), 1) << "one swing";
        EXPECT_EQ(!value(*r, 4).get<bool>(), c.platformsStarted);
        EXPECT_EQ(value(*r, 5).get<bool>(), c.inputHeld);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.buttonLit);
        EXPECT_EQ(value(*r, 2).get<double>() > 8.2, c.zoomedOut);
    }
}

}  // namespace
