// The built platformer, headless: the story's pages, texts and buttons come
// in as their page comes up, rest where they are clicked and go as the page's
// time runs out; the menu's buttons grow under the pointer, give when pressed
// and come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

// The answers of a run of `frames` frames from `scene` fed by `timeline`,
// with no error or warning on the way.
nlohmann::json answers(const TempFolder& dir, const std::string& scene, const std::string& timeline, int frames,
                       const std::vector<std::string>& queries) {
    const std::string name = scene + " " + std::to_string(frames);
    return gamerun::cleanQueries(
        gamerun::run(gamerun::args(scene, dir / ("data " + name), frames, dir.write(name + ".txt", timeline), queries),
                     dir / (name + ".json")),
        frames);
}

double value(const nlohmann::json& a, std::size_t i, std::size_t part) { return a.at(i).at("value").at(part).get<double>(); }

// The scale's x and y, or a colour's alpha (part 3).
constexpr std::size_t kX = 0, kY = 1, kAlpha = 3;

}  // namespace

TEST(StoryMenuClipsRun, TheFirstPagesPartsComeInRestAndGoAsItsTimeRunsOut) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    TempFolder dir;
    const std::vector<std::string> q = {"Canvas/Pannello_1:Transform.localScale", "Canvas/Pannello_1:Image.color",
                                        "Canvas/Pannello_1/Testo:Text.color", "Canvas/Pannello_1/Testo:Transform.localScale",
                                        "Canvas/Pannello_1/Avanti:Transform.localScale",
                                        "Canvas/Pannello_1/Salta:Transform.localScale"};
    // At 0.16 s the page zooms in from black, its text fades in and its buttons have not popped up yet.
    const nlohmann::json coming = answers(dir, "fumetto1", "", 8, q);
    ASSERT_EQ(coming.size(), q.size());
    EXPECT_GT(value(coming, 0, kX), 1.01) << coming.dump();
    EXPECT_LT(value(coming, 1, kAlpha), 0.9);
    EXPECT_LT(value(coming, 2, kAlpha), 0.5);
    EXPECT_LT(value(coming, 3, kX), 0.95);
    EXPECT_LT(value(coming, 4, kX), 0.1);
    EXPECT_LT(value(coming, 5, kX), 0.1);

    // At 2 s everything rests at its own place and full size.
    const nlohmann::json resting = answers(dir, "fumetto1", "", 100, q);
    ASSERT_EQ(resting.size(), q.size());
    for (std::size_t i : {0, 3, 4, 5}) {
        SCOPED_TRACE(q[i]);
        EXPECT_EQ(value(resting, i, kX), 1);
        EXPECT_EQ(value(resting, i, kY), 1);
    }
    EXPECT_EQ(value(resting, 1, kAlpha), 1);
    EXPECT_EQ(value(resting, 2, kAlpha), 1);

    // Before the black frame at 4 s the text has faded out; the buttons,
    // nudged meanwhile, are back at full size to be clicked.
    const nlohmann::json gone = answers(dir, "fumetto1", "", 205, q);
    ASSERT_EQ(gone.size(), q.size());
    EXPECT_EQ(value(gone, 2, kAlpha), 0);
    EXPECT_EQ(value(gone, 4, kX), 1);
    EXPECT_EQ(value(gone, 5, kX), 1);
}

TEST(StoryMenuClipsRun, TheNextButtonAtRestOpensThePageWhosePartsComeInThen) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    TempFolder dir;
    // "Next" in the bottom right of the 1280 x 720 screen, clicked at 2 s.
    const nlohmann::json a =
        answers(dir, "fumetto1", "2.0 mouse 0 click 1131 95 0.05\n", 110,
                {"Canvas/Pannello_2:SceneObject.activeSelf", "Canvas/Pannello_2/Testo:Text.color",
                 "Canvas/Pannello_2/Avanti:Transform.localScale"});
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a.at(0).at("value"), true) << "the click landed";
    EXPECT_LT(value(a, 1, kAlpha), 0.5) << "its text fades in now, not since the story began";
    EXPECT_LT(value(a, 2, kX), 0.1);
}

TEST(StoryMenuClipsRun, AMenuButtonGrowsUnderThePointerGivesWhenPressedAndComesBack) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    TempFolder dir;
    // Levels, on the menu's 900 x 506 screen: pointed at, left, pointed at again, pressed and released.
    const std::string timeline =
        "1.0 move 450 302\n"
        "1.6 move 450 480\n"
        "2.2 move 450 302\n"
        "2.5 mouse 0 down 450 302\n"
        "3.0 mouse 0 up 450 302\n";
    struct Moment {
        const char* name;
        int frames;
        double scale;
        bool levelsOpen;
    };
    for (const Moment& m : {Moment{"before", 45, 1, false}, Moment{"pointed at", 75, 1.06, false},
                            Moment{"left", 105, 1, false}, Moment{"held down", 145, 0.94, false},
                            Moment{"released over it", 170, 1.06, true}}) {
        SCOPED_TRACE(m.name);
        const nlohmann::json a = answers(dir, "MenuIniziale2", timeline, m.frames,
                                         {"Canvas/Btn_Livelli:Transform.localScale", "Canvas/PanelLevelSelect:SceneObject.activeSelf"});
        ASSERT_EQ(a.size(), 2u);
        EXPECT_NEAR(value(a, 0, kX), m.scale, 1e-5) << a.dump();
        EXPECT_NEAR(value(a, 0, kY), m.scale, 1e-5);
        EXPECT_EQ(a.at(1).at("value"), m.levelsOpen);
    }
}
