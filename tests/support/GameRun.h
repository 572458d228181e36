#pragma once
// Headless runs of the built game: their command line, the run and its
// report; and the played level timelines of tests/app/levels, whole or as a
// section of a longer run.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace gamerun {

inline const std::filesystem::path kGame = PLATFORMER_BINARY_DIR "/app/platformer";
inline const std::filesystem::path kTimelines = PLATFORMER_SOURCE_DIR "/tests/app/levels";

// Screen pixels, bottom-left origin. From the splash (the menu shows at 3 s
// on its 900 x 506 canvas) into the first level: Levels, Chapter 1, level 1.
// The menu's sections open over the whole screen; their red close button:
inline constexpr const char* kMenuClose = "860 458";
inline constexpr const char* kMenuToFirstLevel =
    "4.0 mouse 0 click 450 302 0.05\n"
    "4.5 mouse 0 click 131 312 0.05\n"
    "5.0 mouse 0 click 131 212 0.05\n";
// The levels' end panel, on 1280 x 720: its next-level and menu buttons, both at y 161.
inline constexpr int kEndPanelNextX = 825;
inline constexpr int kEndPanelMenuX = 455;

// The played timeline of a level.
inline std::filesystem::path timeline(const std::string& scene) { return kTimelines / (scene + ".txt"); }

// The arguments of a headless run of `frames` frames from `scene` (the first
// scene of the build list when empty) on the data folder `data`, fed by
// `input` (nothing when empty), reading each of `queries`.
inline std::vector<std::string> args(const std::string& scene, const std::filesystem::path& data, int frames,
                                     const std::filesystem::path& input, const std::vector<std::string>& queries = {}) {
    std::vector<std::string> a = {"--headless", "--data", data.string(), "--frames", std::to_string(frames)};
    if (!scene.empty()) a.insert(a.end(), {"--scene", scene});
    if (!input.empty()) a.insert(a.end(), {"--input", input.string()});
    for (const std::string& q : queries) a.insert(a.end(), {"--query", q});
    return a;
}

// Runs the game with these arguments and returns its report, or nothing when
// the run did not end cleanly.
inline std::optional<nlohmann::json> run(const std::vector<std::string>& arguments, const std::filesystem::path& report) {
    std::string cmd = "'" + kGame.string() + "'";
    for (const std::string& a : arguments) cmd += " '" + a + "'";
    cmd += " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(report, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A run of `frames` frames of `scene` started alone and played by its
// timeline, on data of its own under `dir`, reading each of `queries`.
inline std::optional<nlohmann::json> played(const std::string& scene, const std::filesystem::path& dir, int frames,
                                            const std::vector<std::string>& queries = {}) {
    const std::string name = scene + " " + std::to_string(frames);
    return run(args(scene, dir / ("data " + name), frames, timeline(scene), queries), dir / (name + ".json"));
}

// The answers of a run's report, checked as a clean run's: a report there,
// no error or warning on the way, every query answered. An empty list when
// there is no report.
inline nlohmann::json cleanQueries(const std::optional<nlohmann::json>& r, int frames) {
    if (!r) {
        ADD_FAILURE() << "no report after " << frames << " frames";
        return nlohmann::json::array();
    }
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    for (const auto& a : r->at("queries")) EXPECT_TRUE(a.at("ok").get<bool>()) << a.dump();
    return r->at("queries");
}

// Runs of one level started alone and played by its timeline, each on data
// of its own in a folder removed with this.
class LevelPlays {
public:
    explicit LevelPlays(std::string scene) : scene_(std::move(scene)) {}
    std::optional<nlohmann::json> operator()(int frames, const std::vector<std::string>& queries = {}) const {
        return played(scene_, dir_.path(), frames, queries);
    }

private:
    std::string scene_;
    TempFolder dir_;
};

// A level's played timeline as a section of a longer run (its times counting
// from the level's first frame): its last line, the end panel's menu button,
// becomes a click at `buttonX` of the same row at the same time.
inline std::string section(const std::string& scene, int buttonX) {
    std::ifstream in(timeline(scene));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out = "scene " + scene + "\n";
    if (lines.empty()) return out;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) out += lines[i] + "\n";
    std::istringstream last(lines.back());
    std::string time;
    last >> time;
    return out + time + " mouse 0 click " + std::to_string(buttonX) + " 161 0.05\n";
}

}  // namespace gamerun
