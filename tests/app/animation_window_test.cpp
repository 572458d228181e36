// The hero's animation as a player sees it: in a window on a virtual display,
// the running hero's picture changes from one moment to the next, not only its
// place on the screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "VirtualDisplay.h"
#include "TempFolder.h"
#include "app/bmp_picture.h"

// Named, so the helpers keep to themselves when test sources are built together.
namespace animation_window {

const std::filesystem::path kGame = PLATFORMER_BINARY_DIR "/app/platformer";

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the frame's camera puts a world point on a 1280 x 720 window: it looks
// 8 units up and down from its centre.
constexpr double kPixelsPerUnit = 720.0 / 16.0;

struct Shot {
    Bmp picture;
    double heroX = 0, heroY = 0;  // the hero's origin, in window pixels from the top-left
};

// The level's last frame after `frames` frames of running right, with where the
// hero stands on it.
std::optional<Shot> runningHero(const VirtualDisplay& display, int frames, const TempFolder& tmp) {
    const std::string tag = std::to_string(frames);
    const std::filesystem::path input = tmp / "run.txt", shot = tmp / ("shot" + tag + ".bmp"),
                                report = tmp / ("report" + tag + ".json");
    // Past the level's sound preload and the black screen over it, he sets off.
    std::ofstream(input) << "6.0 key right down\n";
    const std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                            " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                            kGame.string() + "' --scene 'Livello 16' --content '" PLATFORMER_SOURCE_DIR "/content' --data '" +
                            (tmp / ("data" + tag)).string() + "' --frames " + tag + " --input '" + input.string() +
                            "' --screenshot '" + shot.string() + "' --query Player:Transform.position" +
                            " --query 'Main Camera:Transform.position' --report '" + report.string() + "' >'" +
                            (tmp / "out").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << readText(tmp / "out");
        return std::nullopt;
    }
    const nlohmann::json rep = nlohmann::json::parse(readText(report));
    EXPECT_EQ(rep.at("mode"), "window") << rep.at("log").dump();
    EXPECT_EQ(rep.at("errors"), 0) << rep.at("log").dump();
    const nlohmann::json& q = rep.at("queries");
    if (q.size() != 2 || !q.at(0).at("ok").get<bool>() || !q.at(1).at("ok").get<bool>()) {
        ADD_FAILURE() << q.dump();
        return std::nullopt;
    }
    std::optional<Bmp> bmp = readBmp(shot);
    if (!bmp || bmp->width != 1280 || bmp->height != 720) {
        ADD_FAILURE() << "no 1280 x 720 screenshot at " << shot;
        return std::nullopt;
    }
    const nlohmann::json &hero = q.at(0).at("value"), &camera = q.at(1).at("value");
    Shot s;
    s.picture = std::move(*bmp);
    s.heroX = 640 + (hero.at(0).get<double>() - camera.at(0).get<double>()) * kPixelsPerUnit;
    s.heroY = 360 - (hero.at(1).get<double>() - camera.at(1).get<double>()) * kPixelsPerUnit;
    return s;
}

// A pixel of the hero's own colours: shirt, trousers, skin, boots.
bool heroColour(std::uint32_t rgb) {
    for (std::uint32_t c : {0xe07a2eu, 0x3a5a9au, 0xf2c14eu, 0x5b3a29u}) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>(rgb >> shift & 255) - static_cast<int>(c >> shift & 255));
        if (d < 40) return true;
    }
    return false;
}

TEST(AnimationWindow, TheRunningHerosPictureChangesFromFrameToFrame) {
    if (!std::filesystem::exists(kGame)) GTEST_SKIP() << kGame << " is not built";
    VirtualDisplay display(1280, 720);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    TempFolder tmp;
    // A second into the run on the flat start of the level, five frames apart.
    const std::optional<Shot> a = runningHero(display, 350, tmp), b = runningHero(display, 355, tmp);
    ASSERT_TRUE(a && b);
    // The hero's box (his body, limbs and the gun in hand), taken around where
    // he stands in each picture, so that only his own picture is compared: the
    // pixels of his colours in one picture and not in the other.
    int changed = 0, drawn = 0;
    for (int dy = -75; dy <= 60; ++dy) {
        for (int dx = -45; dx <= 60; ++dx) {
            const int ax = static_cast<int>(std::lround(a->heroX)) + dx, ay = static_cast<int>(std::lround(a->heroY)) + dy;
            const int bx = static_cast<int>(std::lround(b->heroX)) + dx, by = static_cast<int>(std::lround(b->heroY)) + dy;
            ASSERT_TRUE(ax >= 0 && ay >= 0 && ax < 1280 && ay < 720 && bx >= 0 && by >= 0 && bx < 1280 && by < 720)
                << "the hero is off the window";
            const bool inA = heroColour(a->picture.at(ax, ay)), inB = heroColour(b->picture.at(bx, by));
            drawn += inA;
            changed += inA != inB;
        }
    }
    EXPECT_GT(drawn, 1000) << "the hero is not drawn where he stands";
    // Swinging legs and arms change about 2,000 of them; a hero drawn still only
    // moves his edges by the rounding of his place, about 500.
    EXPECT_GT(changed, 1200) << "the hero's picture did not change in five frames of running";
}

}  // namespace animation_window
