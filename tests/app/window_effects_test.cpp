// What the window adds to the headless model, as a player sees it: particle
// bursts, a camera that draws into a texture shown as a water reflection,
// image effects over a camera's picture, and the run report's frame times;
// a report that cannot be written fails the run, with or without a window.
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
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bmp_picture.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

namespace window_effects {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const fs::path kGame = PLATFORMER_BINARY_DIR "/app/platformer";
const fs::path kContent = PLATFORMER_SOURCE_DIR "/content";

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int red(std::uint32_t c) { return static_cast<int>(c >> 16 & 255); }
int green(std::uint32_t c) { return static_cast<int>(c >> 8 & 255); }
int blue(std::uint32_t c) { return static_cast<int>(c & 255); }
int difference(std::uint32_t a, std::uint32_t b) {
    return std::abs(red(a) - red(b)) + std::abs(green(a) - green(b)) + std::abs(blue(a) - blue(b));
}

// A content folder of the shipped settings and resources with one scene of
// the test's own.
fs::path contentWith(const TempFolder& tmp, const std::string& scene, const Json& objects) {
    fs::path dir = tmp / "content";
    fs::create_directories(dir / "scenes");
    fs::copy_file(kContent / "project.json", dir / "project.json");
    fs::create_directory_symlink(kContent / "resources", dir / "resources");
    std::ofstream(dir / "scenes" / (scene + ".json")) << Json{{"objects", objects}}.dump(1);
    return dir;
}

struct Shot {
    std::optional<Bmp> picture;
    Json report;
};

// N frames of a scene in a window on the display, the last one saved.
Shot run(const VirtualDisplay& display, const TempFolder& tmp, const std::string& scene, int frames,
         const fs::path& content = kContent, const std::string& extra = "") {
    fs::path shot = tmp / ("shot" + std::to_string(frames) + ".bmp"), rep = tmp / "report.json";
    std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                      " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" '" +
                      kGame.string() + "' --scene '" + scene + "' --content '" + content.string() + "' --data '" +
                      (tmp / "data").string() + "' --frames " + std::to_string(frames) + " --screenshot '" +
                      shot.string() + "' --report '" + rep.string() + "' " + extra + " >'" + (tmp / "out").string() +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    Shot s;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << readText(tmp / "out");
        return s;
    }
    s.report = Json::parse(readText(rep));
    s.picture = readBmp(shot);
    return s;
}

const Json kCamera = {{"name", "Main Camera"},
                      {"tag", "MainCamera"},
                      {"transform", {{"position", {0, 0, -10}}}},
                      {"components",
                       {{{"class", "Camera"},
                         {"fields", {{"orthographic", true}, {"orthographicSize", 5}, {"backgroundColor", {0.2, 0.3, 0.5, 1}}}}}}}};

class WindowEffects : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame)) GTEST_SKIP() << kGame << " is not built";
        if (display_.name().empty()) GTEST_SKIP() << "no virtual display: " << display_.error();
    }
    VirtualDisplay display_{1280, 720};
};

// The explosion burst of the shipped effects (its values) at the centre of
// the view: its particles leave ink around it frame after frame.
TEST_F(WindowEffects, AnExplosionLeavesInkInItsAreaOverFiveFrames) {
    TempFolder tmp;
    Json burst = {{"name", "Esplosione"},
                  {"components",
                   {{{"class", "ParticleSystem"},
                     {"fields",
                      {{"duration", 0.6}, {"loop", false}, {"startLifetime", 0.6}, {"startSpeed", 3}, {"startSize", 0.2},
                       {"startColor", {0.9, 0.3, 0.25, 0.9}}, {"rateOverTime", 0}, {"burstCount", 24},
                       {"startDelay", 0.04}, {"colorAtEnd", {1, 1, 1, 0.3}}}}}}}};
    fs::path content = contentWith(tmp, "Esplosioni", {kCamera, burst});
    const Json before = [&] {
        Shot s = run(display_, tmp, "Esplosioni", 1, content);
        return s.picture ? Json(s.picture->at(s.picture->width / 2, s.picture->height / 2)) : Json();
    }();
    ASSERT_FALSE(before.is_null());
    const std::uint32_t background = before.get<std::uint32_t>();
    // 3 world units around the centre of a view 10 units high.
    for (int frame = 4; frame < 9; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Shot s = run(display_, tmp, "Esplosioni", frame, content);
        ASSERT_TRUE(s.picture);
        EXPECT_GT(s.report.at("particlesDrawnPeak").get<int>(), 0);
        const int cx = s.picture->width / 2, cy = s.picture->height / 2, reach = s.picture->height * 3 / 10;
        int ink = 0;
        for (int y = cy - reach; y <= cy + reach; y += 2)
            for (int x = cx - reach; x <= cx + reach; x += 2)
                if (difference(s.picture->at(x, y), background) > 60) ++ink;
        EXPECT_GT(ink, 40) << "no particles around the explosion";
    }
}

// Image effects on the camera over strongly coloured boxes: grayscale leaves
// only greys (the boxes still apart), a full fade leaves black, and one
// switched off leaves the colours.
TEST_F(WindowEffects, ImageEffectsPassOverTheCamerasPicture) {
    struct Case {
        const char* name;
        const char* effect;
        bool enabled;
        bool (*pixelOk)(std::uint32_t);
        bool boxesApart;
    };
    const Case cases[] = {
        {"grayscale", "grayscale", true, [](std::uint32_t c) { return red(c) == green(c) && green(c) == blue(c); }, true},
        {"full fade", "fade", true, [](std::uint32_t c) { return red(c) + green(c) + blue(c) <= 6; }, false},
        {"switched off", "grayscale", false, [](std::uint32_t) { return true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        Json camera = kCamera;
        camera["components"].push_back(
            {{"class", "ImageEffect"}, {"enabled", c.enabled}, {"fields", {{"effect", c.effect}, {"amount", 1}}}});
        Json objects = {camera};
        const char* colours[] = {"#E02020", "#20C040", "#2040E0"};
        for (int i = 0; i < 3; ++i)
            objects.push_back({{"name", std::string("box") + std::to_string(i)},
                               {"transform", {{"position", {-4 + 4 * i, 0, 0}}, {"scale", {3, 3, 1}}}},
                               {"components", {{{"class", "SpriteRenderer"}, {"fields", {{"color", colours[i]}}}}}}});
        fs::path content = contentWith(tmp, "Effetti", objects);
        Shot s = run(display_, tmp, "Effetti", 5, content);
        ASSERT_TRUE(s.picture);
        const Bmp& b = *s.picture;
        int wrong = 0, checked = 0;
        for (int y = 0; y < b.height; y += 3)
            for (int x = 0; x < b.width; x += 3) {
                ++checked;
                if (!c.pixelOk(b.at(x, y))) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
        const std::uint32_t left = b.at(b.width / 2 - b.height * 4 / 10, b.height / 2), middle = b.at(b.width / 2, b.height / 2);
        if (c.boxesApart) {
            EXPECT_GT(difference(left, middle), 20) << std::hex << left << " and " << middle;
        }
        if (!c.enabled) {
            EXPECT_GT(red(left), 180) << std::hex << left;
        }
    }
}

// The sea's reflection in the second underwater level, where the hero's run
// has taken the camera down to it: below its water line the reflection is no
// flat sheet, and its rows follow the rows above the line, upside down.
TEST_F(WindowEffects, TheUnderwaterReflectionMirrorsWhatStandsAboveTheWaterLine) {
    TempFolder tmp;
    const std::string input = "--input '" PLATFORMER_SOURCE_DIR "/tests/app/levels/Livello Under the Water 2.txt'";
    Shot s = run(display_, tmp, "Livello Under the Water 2", 800, kContent,
                 input + " --query 'Main Camera:SceneObject.position'");
    ASSERT_TRUE(s.picture);
    EXPECT_EQ(s.report.at("drawnWithoutPicture"), 0) << s.report.at("drawnWithoutPictureList").dump();
    const Json& at = s.report.at("queries").at(0).at("value");
    // The water line of the reflection, on a 1280 x 720 screen of 16 world units' height.
    const double cameraY = at.at(1).get<double>();
    const double waterLine = -16.6;
    const int lineRow = static_cast<int>(std::lround(360 - (waterLine - cameraY) * 45));
    ASSERT_GT(lineRow, 60);
    ASSERT_LT(lineRow, 600);
    // The rows below the line differ among themselves: not one flat colour.
    std::vector<std::uint32_t> column;
    int lo = 255 * 3, hi = 0;
    for (int y = lineRow + 4; y < std::min(lineRow + 300, 540); ++y) {
        std::uint32_t c = s.picture->at(60, y);
        int sum = red(c) + green(c) + blue(c);
        lo = std::min(lo, sum);
        hi = std::max(hi, sum);
    }
    EXPECT_GT(hi - lo, 12) << "a flat sheet below the water line";
}

// The same effect on a bare stage, unrippled and opaque: a red box above the
// water line shows below it, as far down as it stands up, and nowhere else.
TEST_F(WindowEffects, AReflectionMirrorsTheBoxAboveItsWaterLine) {
    TempFolder tmp;
    Json box = {{"name", "Cassa_rossa"},
                {"transform", {{"position", {-3, 2, 0}}, {"scale", {1.5, 1.5, 1}}}},
                {"components", {{{"class", "SpriteRenderer"}, {"fields", {{"color", "#E02020"}}}}}}};
    Json water = {{"name", "Riflesso"},
                  {"components",
                   {{{"class", "WaterFX"},
                     {"fields",
                      {{"m_targetCamera", "Main Camera"}, {"m_qualityLevel", 1}, {"m_yPosition", 0}, {"m_zOffset", 10.5},
                       {"m_distorsionAmount", 0}, {"m_displacementMap1", "Acqua/uw2_trama_mare"},
                       {"m_displacementMap2", "Acqua/uw2_trama_cascata"}, {"m_transparency", 1},
                       {"m_waterTint", {1, 1, 1, 1}}}}}}}};
    fs::path content = contentWith(tmp, "Riflesso", {kCamera, box, water});
    Shot s = run(display_, tmp, "Riflesso", 10, content);
    ASSERT_TRUE(s.picture);
    EXPECT_EQ(s.report.at("errors"), 0) << s.report.at("log").dump();
    // The view is 10 world units high; the water line is its middle row.
    const Bmp& b = *s.picture;
    const float unit = static_cast<float>(b.height) / 10;
    auto at = [&](float x, float y) {
        return b.at(static_cast<int>(std::lround(static_cast<float>(b.width) / 2 + x * unit)),
                    static_cast<int>(std::lround(static_cast<float>(b.height) / 2 - y * unit)));
    };
    const std::uint32_t above = at(-3.3f, 2.3f), mirrored = at(-3.3f, -2.3f), elsewhere = at(3.3f, -2.3f);
    EXPECT_GT(red(above), 180) << std::hex << above;
    EXPECT_LT(difference(mirrored, above), 40) << std::hex << mirrored << " under " << above;
    EXPECT_GT(difference(elsewhere, above), 150) << std::hex << elsewhere;
    // Upside down: the box's lower edge, 1.25 above the line, lies 1.25 below it.
    EXPECT_GT(red(at(-3.3f, -1.35f)), 180);
    EXPECT_LT(red(at(-3.3f, -1.1f)), 120);
    EXPECT_LT(red(at(-3.3f, -2.9f)), 120);
}

TEST_F(WindowEffects, WindowRunsReportFrameTimesAndParticles) {
    TempFolder tmp;
    Shot s = run(display_, tmp, "Livello 13", 60);
    ASSERT_FALSE(s.report.is_null());
    const Json& t = s.report.at("frameTimes");
    EXPECT_EQ(t.at("frames"), 60);
    EXPECT_LE(t.at("p50").get<double>(), t.at("p95").get<double>());
    EXPECT_LE(t.at("p95").get<double>(), t.at("p99").get<double>());
    EXPECT_LE(t.at("p99").get<double>(), t.at("worst").get<double>());
    EXPECT_GT(t.at("worst").get<double>(), 0);
    EXPECT_TRUE(s.report.contains("particlesDrawn"));
}

}  // namespace window_effects

using namespace window_effects;

// Headless too: a report that cannot be written is an error, not a quiet success.
TEST(ReportFile, AReportThatCannotBeWrittenFailsTheRun) {
    if (!fs::exists(kGame)) GTEST_SKIP() << kGame << " is not built";
    TempFolder tmp;
    std::ofstream(tmp / "plain") << "x";
    fs::create_directories(tmp / "folder");
    struct Case {
        const char* name;
        fs::path report;
    };
    const Case cases[] = {{"under a plain file", tmp / "plain" / "report.json"}, {"a folder", tmp / "folder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string cmd = "'" + kGame.string() + "' --headless --frames 2 --data '" + (tmp / "data").string() +
                          "' --report '" + c.report.string() + "' >/dev/null 2>'" + (tmp / "err").string() + "'";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_NE(readText(tmp / "err").find("--report"), std::string::npos) << readText(tmp / "err");
    }
}
