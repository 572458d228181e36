// The window as a player sees it: the demo level on virtual displays of
// several sizes, its logical screen scaled to fill each (bands where the
// aspects differ), the heads-up display in its corners and a button's label
// in the middle of the button; and the fit that drawing and pointers share.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bmp_picture.h"
#include "app/screen_fit.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

extern char** environ;

using WindowJson = nlohmann::json;

namespace {

const std::filesystem::path kWindowBinary = PLATFORMER_BINARY_DIR "/app/platformer";

std::string readWindowText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int channel(std::uint32_t rgb, int shift) { return static_cast<int>(rgb >> shift & 255); }

int difference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(channel(a, shift) - channel(b, shift));
    return d;
}

bool dark(std::uint32_t rgb) { return channel(rgb, 16) < 110 && channel(rgb, 8) < 110 && channel(rgb, 0) < 110; }

// The demo level draws on a 1280 x 720 logical screen. Points below are in its
// pixels from the top-left; Fit places them on the display as a player sees it.
constexpr float kLogicalWidth = 1280, kLogicalHeight = 720;

struct Fit {
    float scale, left, top;
    Fit(int width, int height)
        : scale(std::min(static_cast<float>(width) / kLogicalWidth, static_cast<float>(height) / kLogicalHeight)),
          left((static_cast<float>(width) - kLogicalWidth * scale) / 2),
          top((static_cast<float>(height) - kLogicalHeight * scale) / 2) {}
    int x(float logical) const { return static_cast<int>(std::lround(left + logical * scale)); }
    int y(float logical) const { return static_cast<int>(std::lround(top + logical * scale)); }
};

TEST(WindowTest, DemoLevelFillsTheDisplayWithItsHudInTheCorners) {
    struct Point {
        float x, y;
    };
    // An element of the heads-up display near a corner: a point inside it, 6
    // pixels in from its outer corner, and one beside it towards the edge.
    struct Corner {
        const char* name;
        Point inside, beside;
    };
    const std::vector<Corner> corners = {
        {"top left: the energy bar", {30, 79}, {12, 79}},
        {"top right: the pause button", {1250, 26}, {1250, 10}},
        {"bottom left: the left button", {30, 690}, {12, 690}},
        {"bottom right: the jump button", {1134, 690}, {1152, 690}},
    };
    const Point pauseLabel{1221, 55};  // the centre of the pause button and of its "II"

    struct Case {
        const char* name;
        int width, height;
        bool bands;  // above and below
    };
    const std::vector<Case> cases = {
        {"16:9 at the logical size", 1280, 720, false},
        {"16:9 larger than the logical screen", 1920, 1080, false},
        {"4:3, letterboxed", 1024, 768, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualDisplay display(c.width, c.height);
        if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();

        TempFolder tmp;
        std::filesystem::path shot = tmp / "shot.bmp", report = tmp / "report.json";
        // 300 frames: past the level's sound preload and the black screen over it.
        // The display and audio libraries keep a few allocations to the end of
        // the process; under the leak checker those are theirs, not the game's.
        std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                          " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                          kWindowBinary.string() + "' --scene Arena --content '" PLATFORMER_SOURCE_DIR "/content' --data '" +
                          (tmp / "data").string() + "' --frames 300 --screenshot '" + shot.string() + "' --report '" +
                          report.string() + "' >'" + (tmp / "out").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readWindowText(tmp / "out");
        WindowJson rep = WindowJson::parse(readWindowText(report));
        ASSERT_EQ(rep.at("mode"), "window") << rep.at("log").dump();
        EXPECT_EQ(rep.at("errors"), 0) << rep.at("log").dump();
        std::optional<Bmp> bmp = readBmp(shot);
        ASSERT_TRUE(bmp) << "not a 32-bit BMP: " << shot;
        // The level asks for full screen: the window covers the display.
        ASSERT_EQ(bmp->width, c.width);
        ASSERT_EQ(bmp->height, c.height);

        Fit fit(c.width, c.height);
        auto at = [&](Point p) { return bmp->at(fit.x(p.x), fit.y(p.y)); };
        for (Point edge : {Point{2, 2}, Point{1278, 2}, Point{2, 718}, Point{1278, 718}})
            EXPECT_FALSE(dark(at(edge))) << "the scene stops short of " << edge.x << ", " << edge.y << ": " << std::hex
                                         << at(edge);
        if (c.bands) {
            for (int y : {fit.y(0) / 2, (fit.y(kLogicalHeight) + c.height) / 2})
                EXPECT_TRUE(near(bmp->at(c.width / 2, y), 0, 0, 0)) << "no band at row " << y;
        }
        for (const Corner& k : corners) {
            SCOPED_TRACE(k.name);
            EXPECT_FALSE(dark(at(k.inside))) << std::hex << at(k.inside);
            EXPECT_GT(difference(at(k.inside), at(k.beside)), 60)
                << std::hex << at(k.inside) << " inside, " << at(k.beside) << " beside";
        }
        int ink = 0;
        const int reach = static_cast<int>(std::lround(10 * fit.scale));
        for (int y = fit.y(pauseLabel.y) - reach; y <= fit.y(pauseLabel.y) + reach; ++y)
            for (int x = fit.x(pauseLabel.x) - reach; x <= fit.x(pauseLabel.x) + reach; ++x)
                if (dark(bmp->at(x, y))) ++ink;
        EXPECT_GT(ink, 20) << "the label is not in the middle of its button";
    }
}

// A scene's first frames in a window on the display, as a screenshot; the
// run's report comes back in report.
std::optional<Bmp> screenshotOf(const VirtualDisplay& display, const std::string& scene, const TempFolder& tmp,
                                WindowJson& report) {
    std::filesystem::path shot = tmp / "shot.bmp", rep = tmp / "report.json";
    std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                      " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                      kWindowBinary.string() + "' --scene '" + scene + "' --content '" PLATFORMER_SOURCE_DIR "/content' --data '" +
                      (tmp / "data").string() + "' --frames 300 --screenshot '" + shot.string() + "' --report '" +
                      rep.string() + "' >'" + (tmp / "out").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << readWindowText(tmp / "out");
        return std::nullopt;
    }
    report = WindowJson::parse(readWindowText(rep));
    return readBmp(shot);
}

// Each level's start and the main menu as drawn: the hero, the ground and
// the heads-up display stand out from the background where they stand, and
// a level draws nothing without its picture. The levels share the frame
// (hero, camera, heads-up), so their spots are the same.
TEST(WindowTest, LevelAndMenuDrawTheirPicturesWhereTheyStand) {
    struct Spot {
        const char* name;
        float x, y;  // logical pixels from the top-left
    };
    struct Case {
        const char* scene;
        float backgroundX, backgroundY;  // a point that shows only the background
        std::vector<Spot> spots;
        bool allPictured;
    };
    const std::vector<Spot> levelStart = {
        {"the hero's body", 256, 425},  {"the hero's head", 262, 378},  {"the ground", 640, 640},
        {"the ground's grass", 640, 535}, {"the energy bar", 140, 79},  {"the pause button", 1221, 40},
        {"the left button", 78, 640},   {"the jump button", 1080, 620},
    };
    std::vector<Spot> levelStartWithFriend = levelStart;
    levelStartWithFriend.insert(levelStartWithFriend.end(),
                                {{"the friend's gun", 105, 440}, {"the friend's head", 78, 410}});
    const std::vector<Case> cases = {
        {"Livello 16", 1100, 300, levelStart, true},
        {"Livello 3", 1200, 250, levelStart, true},
        // Its walking and shooting enemies still draw their box models without a picture.
        {"Livello_1_first", 1200, 250, levelStart, false},
        // It opens with the friend steered beside the waiting hero: both must show.
        // The far mountains reach across its view: its background point is in the sky above them.
        {"Secondo Livello", 800, 100, levelStartWithFriend, true},
        {"Livello 8Pulito", 1200, 250, levelStart, true},
        {"MenuIniziale2", 20, 20, {{"the title", 640, 80}, {"the new game button", 520, 150}}, false},
    };
    VirtualDisplay display(1280, 720);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TempFolder tmp;
        WindowJson rep;
        std::optional<Bmp> bmp = screenshotOf(display, c.scene, tmp, rep);
        ASSERT_TRUE(bmp) << "no screenshot";
        ASSERT_EQ(rep.at("mode"), "window") << rep.at("log").dump();
        EXPECT_EQ(rep.at("errors"), 0) << rep.at("log").dump();
        if (c.allPictured) {
            EXPECT_EQ(rep.at("drawnWithoutPicture"), 0) << rep.at("drawnWithoutPictureList").dump();
        }
        Fit fit(bmp->width, bmp->height);
        const std::uint32_t background = bmp->at(fit.x(c.backgroundX), fit.y(c.backgroundY));
        for (const Spot& s : c.spots) {
            SCOPED_TRACE(s.name);
            // Some pixel near the spot differs plainly from the background.
            int best = 0;
            const int reach = 4;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    best = std::max(best, difference(bmp->at(fit.x(s.x) + dx, fit.y(s.y) + dy), background));
            EXPECT_GT(best, 90) << std::hex << bmp->at(fit.x(s.x), fit.y(s.y)) << " on a background of " << background;
        }
    }
}

// Headless start-up maps no window, image, sound or font library: they come
// with the window's module, which only a window opens.
TEST(WindowTest, HeadlessRunLoadsNoDisplayLibraries) {
    TempFolder tmp;
    std::string cmd = "LD_DEBUG=libs '" + kWindowBinary.string() + "' --headless --frames 2 --data '" +
                      (tmp / "data").string() + "' >/dev/null 2>'" + (tmp / "loader").string() + "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string loaded = readWindowText(tmp / "loader");
    ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "the loader reported nothing:\n" << loaded;
    for (const char* lib : {"libSDL2", "libX11", "libfreetype", "platformer_window"})
        EXPECT_EQ(loaded.find(lib), std::string::npos) << lib << " is loaded";
}

// Drawing goes out through the fit and pointers come back through it: a
// point lands where it was drawn, and the bands lie off the logical screen.
TEST(WindowTest, ScreenFitScalesToFitCentresAndMapsBack) {
    struct Case {
        const char* name;
        float outW, outH;
        float scale, left, top;
    };
    const std::vector<Case> cases = {
        {"same size", 1280, 720, 1, 0, 0},
        {"larger, same aspect", 1920, 1080, 1.5f, 0, 0},
        {"smaller, same aspect", 1152, 648, 0.9f, 0, 0},
        {"taller: bands above and below", 1024, 768, 0.8f, 0, 96},
        {"wider: bands left and right", 2000, 720, 1, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFit f = ScreenFit::of(1280, 720, c.outW, c.outH);
        EXPECT_NEAR(f.scale, c.scale, 1e-4f);
        EXPECT_NEAR(f.left, c.left, 1e-3f);
        EXPECT_NEAR(f.top, c.top, 1e-3f);
        // The logical bottom-left corner is the output's lower-left of the picture.
        engine::Vector2 origin = f.toOutput({0, 0});
        EXPECT_NEAR(origin.x, c.left, 1e-3f);
        EXPECT_NEAR(origin.y, c.outH - c.top, 1e-3f);
        for (engine::Vector2 p : {engine::Vector2{0, 0}, engine::Vector2{1221, 665}, engine::Vector2{1280, 720}}) {
            engine::Vector2 back = f.toLogical(f.toOutput(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        if (c.top > 0) {
            EXPECT_GT(f.toLogical({c.outW / 2, c.top / 2}).y, 720);
        }
        if (c.left > 0) {
            EXPECT_LT(f.toLogical({c.left / 2, c.outH / 2}).x, 0);
        }
    }
}

}  // namespace
