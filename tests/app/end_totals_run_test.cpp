// The built platformer, headless over every level with a played timeline:
// the level is played to its end panel and left there, its bonus taken; once
// the panel's coin count has run, its three totals are the heads-up
// display's, the wallet with the bonus in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

#include "GameRun.h"
#include "TempFolder.h"

namespace {

// A level's timeline without its last line (the end panel's menu button),
// and the time of that line.
std::pair<std::string, double> stayingAtTheEnd(const std::string& scene) {
    std::ifstream in(gamerun::timeline(scene));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    std::string out;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) out += lines[i] + "\n";
    double last = 0;
    if (!lines.empty()) std::istringstream(lines.back()) >> last;
    return {out, last};
}

}  // namespace

TEST(EndTotalsRun, TheFinishedCountOfEveryLevelsEndPanelEqualsTheHud) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    std::vector<std::string> scenes;
    for (const auto& e : std::filesystem::directory_iterator(gamerun::kTimelines))
        if (e.path().extension() == ".txt") scenes.push_back(e.path().stem().string());
    ASSERT_GE(scenes.size(), 15u);
    const std::vector<std::string> queries = {
        "CanvasEndLevel:SceneObject.activeSelf",  "CanvasEndLevel/CoinsWhite:Text.text", "CanvasEndLevel/CoinsBlue:Text.text",
        "CanvasEndLevel/CoinsRed:Text.text",      "Canvas/Text:Text.text",               "Canvas/Text_blue:Text.text",
        "Canvas/Text_red:Text.text",              "CanvasEndLevel/BonusPanel:SceneObject.activeSelf"};
    struct Played {
        std::string scene;
        std::unique_ptr<TempFolder> dir = std::make_unique<TempFolder>();
        std::optional<nlohmann::json> run;
    };
    std::vector<Played> played;
    for (const std::string& s : scenes) played.push_back({s, std::make_unique<TempFolder>(), {}});
    std::vector<std::future<void>> runs;
    for (Played& p : played)
        runs.push_back(std::async(std::launch::async, [&p, &queries] {
            const auto [timeline, menuAt] = stayingAtTheEnd(p.scene);
            // The count steps a coin each 0.04 s: a few seconds past the bonus's OK are plenty.
            const int frames = static_cast<int>((menuAt + 6.0) / 0.02);
            p.run = gamerun::run(gamerun::args(p.scene, *p.dir / "data", frames, p.dir->write("end.txt", timeline), queries),
                                 *p.dir / "end.json");
        }));
    for (std::future<void>& r : runs) r.get();

    int withCoins = 0;
    for (const Played& p : played) {
        SCOPED_TRACE(p.scene);
        ASSERT_TRUE(p.run);
        const nlohmann::json& q = p.run->at("queries");
        auto value = [&q](std::size_t i) { return q.at(i).at("value"); };
        ASSERT_EQ(value(0), true) << "the end panel is up";
        EXPECT_EQ(value(7), false) << "the bonus panel, if any, was closed";
        const std::string panel = value(1).get<std::string>() + " " + value(2).get<std::string>() + " " + value(3).get<std::string>();
        const std::string hud = value(4).get<std::string>() + " " + value(5).get<std::string>() + " " + value(6).get<std::string>();
        EXPECT_EQ(panel, hud);
        if (hud != "0 0 0") ++withCoins;
        EXPECT_EQ(p.run->at("errors"), 0) << p.run->at("log").dump();
    }
    EXPECT_GE(withCoins, 10) << "most timelines pick coins up";
}
