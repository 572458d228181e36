// The run report's count of what the window would draw without a picture of
// its own, headless: the shipped first level and the splash have none; a
// plain coloured box is counted and named.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kPicturesBinary = PLATFORMER_BINARY_DIR "/app/platformer";

std::optional<nlohmann::json> picturesRun(const TempFolder& dir, const std::string& scene, int frames) {
    const std::filesystem::path report = dir / "report.json";
    const std::string cmd = "'" + kPicturesBinary.string() + "' --headless --scene '" + scene + "' --data '" +
                            (dir / "data").string() + "' --frames " + std::to_string(frames) + " --report '" +
                            report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(report, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

TEST(PicturesRun, ReportCountsWhatIsDrawnWithoutAPicture) {
    if (!std::filesystem::exists(kPicturesBinary)) GTEST_SKIP() << kPicturesBinary << " is not built";
    struct Case {
        const char* scene;
        int frames;  // the splash moves on to the menu at 3 s
        std::vector<std::string> pictureless;
    };
    const std::vector<Case> cases = {
        {"Livello 16", 200, {}},
        {"Splash", 60, {}},
        {"MenuIniziale2", 100, {}},
        {"Livello 3", 100, {}},
        {"Secondo Livello", 100, {}},
        {"Sample", 30, {"Ground (SpriteRenderer)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TempFolder dir;
        const auto rep = picturesRun(dir, c.scene, c.frames);
        ASSERT_TRUE(rep);
        ASSERT_EQ(rep->at("activeScene"), c.scene);
        EXPECT_EQ(rep->at("drawnWithoutPicture"), c.pictureless.size()) << rep->at("drawnWithoutPictureList").dump();
        EXPECT_EQ(rep->at("drawnWithoutPictureList").get<std::vector<std::string>>(), c.pictureless);
        EXPECT_EQ(rep->at("errors"), 0) << rep->at("log").dump();
        EXPECT_EQ(rep->at("warnings"), 0) << rep->at("log").dump();
    }
}
