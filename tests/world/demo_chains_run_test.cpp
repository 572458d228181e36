// The built platformer, headless over the demo level with the hero started
// before the auto-climbing chain over the pit: he walks into its lowest
// link, rides it to its last link and jumps off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class DemoChainsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to just before the chain.
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(636, 640));
        std::ofstream(dir / "walk.txt") << "0.3 key right down\n0.9 key right up\n2.8 key space down\n2.95 key space up\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("d" + n), frames, dir / "walk.txt",
                                            {"Player:CharacterMove.isInRope", "Player:MyRopeControl.chainIndex",
                                             "Catena_autoscalata/Anello_5/Player:SceneObject.position", "Player:SceneObject.position"}),
                             dir / ("report" + n + ".json"));
    }
    static const nlohmann::json& query(const nlohmann::json& r, int q) { return r.at("queries").at(q); }
    TempFolder dir;
};

TEST_F(DemoChainsRun, RidesTheAutoClimbingChainToItsEndAndJumpsOff) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool inRope;
        int chainIndex;
        bool onTheLastLink;
    };
    const Case cases[] = {
        {"riding the chain", 60, true, 3, false},
        {"on its last link", 120, true, 5, true},
        {"jumped off", 150, false, 0, false},
        {"landed", 250, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        EXPECT_EQ(query(*r, 0).at("value").get<bool>(), c.inRope);
        EXPECT_EQ(query(*r, 1).at("value").get<int>(), c.chainIndex);
        // Found under the last link only while he hangs from it.
        EXPECT_EQ(query(*r, 2).at("ok").get<bool>(), c.onTheLastLink) << query(*r, 2).dump();
        EXPECT_TRUE(query(*r, 3).at("ok").get<bool>());
    }
}

}  // namespace
