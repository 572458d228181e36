// The built platformer, headless in the main menu: the weapon shop, a
// rewarded video for coins (the local service, told to finish every video),
// then buying and equipping a weapon with them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kShopRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// Screen pixels of the menu's 900 x 506 canvas, from the bottom-left corner.
constexpr const char* kShopRunTimeline =
    "1.0 mouse 0 click 190 302 0.05\n"  // Weapons
    "1.5 mouse 0 click 253 235 0.05\n"  // the tile "Laser One"
    "2.0 mouse 0 click 795 102 0.05\n"   // Video
    "2.5 mouse 0 click 370 172 0.05\n"  // Yes: 6 coins
    "4.0 mouse 0 click 535 102 0.05\n"   // Buy: 3 coins
    "4.5 mouse 0 click 665 102 0.05\n";  // Select

}  // namespace

TEST(ShopRun, AVideoPaysCoinsThatBuyAndEquipAWeapon) {
    if (!std::filesystem::exists(kShopRunBinary)) GTEST_SKIP() << kShopRunBinary << " is not built";
    TempFolder dir;
    dir.write("input.txt", kShopRunTimeline);
    const std::filesystem::path report = dir / "report.json";
    const std::string cmd =
        "PLATFORMER_ADS_RESULT=finished PLATFORMER_PLATFORM=android PLATFORMER_ADS_GAME_ID_ANDROID=local-run '" +
        kShopRunBinary.string() + "' --headless --data '" + (dir / "data").string() +
        "' --scene MenuIniziale2 --frames 1800 --input '" + (dir / "input.txt").string() +
        "' --query Canvas/PanelArmi/TextWhiteCoinsMy:Text.text --query Canvas/PanelArmi/TextBlueCoinsMy:Text.text"
        " --query Canvas/PanelArmi/PanelDetail/TextArmName:Text.text"
        " --query Canvas/PanelArmi/PanelDetail/ButtonSelect:Image.overrideSprite --report '" +
        report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(report, std::ios::binary);
    const auto run = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const auto& q = run.at("queries");
    EXPECT_EQ(q.at(0).at("value"), "3") << "6 white from the video, 3 paid";
    EXPECT_EQ(q.at(1).at("value"), "0");
    EXPECT_EQ(q.at(2).at("value"), "Laser One");
    EXPECT_EQ(q.at(3).at("value"), "Menu/arma_scelta") << "equipped in the chosen slot";
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("warnings"), 0) << run.at("log").dump();
}
