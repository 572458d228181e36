// The built platformer, headless over the friend's test scene: gears by key,
// then control handed back to the hero.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

// Both directory macros must expand to string literals, because the paths are built by joining
// adjacent literals at compile time.
const std::filesystem::path kFriendRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kContent = PLATFORMER_SOURCE_DIR "/tests/content/friend";

TEST(FriendRun, GearsUpByKeyThenHandsControlBackToTheHero) {
    // Without the built binary the test is skipped, so a passing suite does not prove that this
    // run took place.
    if (!std::filesystem::exists(kFriendRunBinary)) GTEST_SKIP() << kFriendRunBinary << " is not built";
    const TempFolder dir;
    // All three presses must come due within the 120 frames requested below, or the check for
    // pending input events fails.
    dir.write("input.txt", "0.5 key x press\n0.7 key x press\n1.5 key m press\n");
    const std::filesystem::path report = dir / "report.json";
    // The order of the --query options fixes the indexes read from the report: speed is 0,
    // enablePlayerMove is 1.
    const std::string cmd = "'" + kFriendRunBinary.string() + "' --headless --data '" + (dir / "data").string() +
                            "' --content '" + kContent.string() + "' --frames 120 --input '" +
                            (dir / "input.txt").string() +
                            "' --query Friend:Character_friend_script.speed"
                            " --query Player:CharacterMove.enablePlayerMove --report '" +
                            report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit,
    // so a signal stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report, std::ios::binary);
    // A missing or empty report yields an empty string, on which parse throws and fails the test.
    const nlohmann::json r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(r.at("activeScene"), "Friend_test");
    EXPECT_EQ(r.at("errors"), 0) << r.at("log").dump();
    EXPECT_EQ(r.at("warnings"), 0) << r.at("log").dump();
    EXPECT_EQ(r.at("inputEventsPending"), 0);
    const nlohmann::json& q = r.at("queries");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(q.at(0).at("ok").get<bool>()) << q.dump();
    // The scene starts the friend at 0: two gears up.
    EXPECT_EQ(q.at(0).at("value").get<double>(), 10.0);
    EXPECT_TRUE(q.at(1).at("value").get<bool>());
}

}  // namespace
