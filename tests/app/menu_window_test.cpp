// The main menu in a window as a player sees it after its first second: the
// first screen and each section it opens show a picture, never one flat
// colour (the menu fades in from black in its first half second).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bmp_picture.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The last frame of `frames` of the menu played by `input`, and its report.
std::optional<Bmp> menuShot(const VirtualDisplay& display, int frames, const std::string& input, const TempFolder& tmp,
                            nlohmann::json& report) {
    const std::filesystem::path shot = tmp / "shot.bmp", rep = tmp / "report.json", in = tmp.write("input.txt", input);
    const std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                            " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                            PLATFORMER_BINARY_DIR "/app/platformer' --scene MenuIniziale2 --content '" PLATFORMER_SOURCE_DIR
                            "/content' --data '" + (tmp / "data").string() + "' --frames " + std::to_string(frames) +
                            " --input '" + in.string() + "' --screenshot '" + shot.string() + "' --report '" + rep.string() +
                            "' >'" + (tmp / "out").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << readAll(tmp / "out");
        return std::nullopt;
    }
    report = nlohmann::json::parse(readAll(rep));
    return readBmp(shot);
}

// The share of the picture taken by its most common colour.
double flatShare(const Bmp& bmp) {
    std::map<std::uint32_t, int> counts;
    int most = 0;
    for (int y = 0; y < bmp.height; y += 2)
        for (int x = 0; x < bmp.width; x += 2) most = std::max(most, ++counts[bmp.at(x, y)]);
    const int seen = ((bmp.height + 1) / 2) * ((bmp.width + 1) / 2);
    return static_cast<double>(most) / seen;
}

}  // namespace

TEST(MenuWindow, NoFrameAfterTheFirstSecondIsOneFlatColour) {
    if (!std::filesystem::exists(PLATFORMER_BINARY_DIR "/app/platformer")) GTEST_SKIP() << "the platformer is not built";
    VirtualDisplay display(1280, 720);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    // Clicks on the menu's 900 x 506 screen, bottom-left origin, at 0.5 s.
    struct Case {
        const char* what;
        int frames;
        const char* input;
    } cases[] = {
        {"the first screen at 1.1 s", 55, ""},
        {"the first screen at 4 s", 200, ""},
        {"the shop", 60, "0.5 mouse 0 click 190 302 0.05\n"},
        {"the shop's refills", 80, "0.5 mouse 0 click 190 302 0.05\n1.0 mouse 0 click 770 331 0.05\n"},
        {"the levels", 60, "0.5 mouse 0 click 450 302 0.05\n"},
        {"the sound", 60, "0.5 mouse 0 click 710 302 0.05\n"},
        {"the notes", 60, "0.5 mouse 0 click 190 382 0.05\n"},
        {"the loading screen of the first level", 150,
         "0.5 mouse 0 click 450 302 0.05\n1.0 mouse 0 click 131 312 0.05\n1.5 mouse 0 click 131 212 0.05\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        nlohmann::json report;
        const std::optional<Bmp> bmp = menuShot(display, c.frames, c.input, tmp, report);
        ASSERT_TRUE(bmp) << "no screenshot";
        ASSERT_EQ(report.at("mode"), "window") << report.at("log").dump();
        EXPECT_EQ(report.at("errors"), 0) << report.at("log").dump();
        EXPECT_LT(flatShare(*bmp), 0.6) << "one colour covers most of the screen";
    }
}
