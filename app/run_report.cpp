/*
 * Turns a finished RunReport into text for a stream and JSON for a file. writeReport gets its JSON
 * from reportJson, which, like printReport, takes its frame-time figures from frameTimePercentile.
 * The counts of warnings and errors come from the global Log at the moment of the call and not
 * from the RunReport, so what is logged between the run and the report is counted too.
 */
#include <nlohmann/json.hpp>

#include "run_report.h"

#include <algorithm>
#include <cmath>

#include "engine/files.h"
#include "engine/log.h"

using engine::Json;
using engine::Log;
using engine::LogLevel;

double frameTimePercentile(const std::vector<double>& times, double share) {
    if (times.empty()) return 0;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from one: ten times and a share of 0.95 give ceil(9.5) = 10, so index
    // 9, the largest. A share of 0 gives rank 0, which the next line lifts to 1 so that the
    // subtraction cannot wrap around.
    double rank = std::ceil(share * static_cast<double>(sorted.size()));
    std::size_t i = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    // A share above 1, or a product rounded up past the count, still ends at the last entry.
    return sorted[std::min(i, sorted.size() - 1)];
}

void printReport(const RunReport& r, std::FILE* out) {
    std::string scenes;
    for (const auto& s : r.scenesLoaded) scenes += (scenes.empty() ? "" : ", ") + s;
    std::fprintf(out, "platformer run (%s)\n", r.mode.c_str());
    std::fprintf(out, "  frames: %lld\n", r.frames);
    std::fprintf(out, "  game time: %.3f s\n", r.gameTime);
    std::fprintf(out, "  real time: %.3f s\n", r.realTime);
    std::fprintf(out, "  scenes loaded: %zu%s%s%s\n", r.scenesLoaded.size(), scenes.empty() ? "" : " (",
                 scenes.c_str(), scenes.empty() ? "" : ")");
    if (r.inputEvents) std::fprintf(out, "  input events: %zu (%zu not reached)\n", r.inputEvents, r.inputEventsPending);
    std::fprintf(out, "  warnings logged: %zu\n", Log::count(LogLevel::Warning));
    std::fprintf(out, "  errors logged: %zu\n", Log::count(LogLevel::Error));
    if (r.drawnWithoutPicture.count) std::fprintf(out, "  drawn without a picture: %zu\n", r.drawnWithoutPicture.count);
    if (!r.frameTimes.empty())
        std::fprintf(out, "  frame time: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
                     frameTimePercentile(r.frameTimes, 0.5) * 1000, frameTimePercentile(r.frameTimes, 0.95) * 1000,
                     frameTimePercentile(r.frameTimes, 0.99) * 1000, frameTimePercentile(r.frameTimes, 1) * 1000);
    if (r.mode == "window" && !r.renderer.empty()) std::fprintf(out, "  renderer: %s\n", r.renderer.c_str());
    if (r.mode == "window")
        std::fprintf(out, "  particles drawn: %lld (at most %lld in a frame)\n", r.particlesDrawn, r.particlesDrawnPeak);
    // runGame sets exit code 1 for both failures, so the content is asked about first; the other
    // way round, unreadable content would be reported as a first scene that failed.
    if (!r.contentLoaded) std::fprintf(out, "  the content could not be loaded\n");
    else if (r.exitCode != 0) std::fprintf(out, "  the first scene could not be loaded\n");
    for (const auto& q : r.queries) std::fprintf(out, "%s\n", formatQuery(q).c_str());
    std::fflush(out);
}

Json reportJson(const RunReport& r) {
    Json j = Json::object();
    j["mode"] = r.mode;
    j["frames"] = r.frames;
    j["gameTime"] = r.gameTime;
    j["realTime"] = r.realTime;
    j["physicsSteps"] = r.physicsSteps;
    j["contentLoaded"] = r.contentLoaded;
    j["firstSceneLoaded"] = r.firstSceneLoaded;
    j["scenesLoaded"] = r.scenesLoaded;
    j["activeScene"] = r.activeScene;
    j["inputEvents"] = r.inputEvents;
    j["inputEventsPending"] = r.inputEventsPending;
    // The key is left out, not written empty, when the run saved no picture.
    if (!r.screenshot.empty()) j["screenshot"] = r.screenshot;
    j["warnings"] = Log::count(LogLevel::Warning);
    j["errors"] = Log::count(LogLevel::Error);
    j["exitCode"] = r.exitCode;
    j["drawnWithoutPicture"] = r.drawnWithoutPicture.count;
    j["drawnWithoutPictureList"] = r.drawnWithoutPicture.paths;
    if (r.mode == "window") {
        // Milliseconds, as frame budgets are read.
        j["frameTimes"] = {{"frames", r.frameTimes.size()},
                           {"p50", frameTimePercentile(r.frameTimes, 0.5) * 1000},
                           {"p95", frameTimePercentile(r.frameTimes, 0.95) * 1000},
                           {"p99", frameTimePercentile(r.frameTimes, 0.99) * 1000},
                           {"worst", frameTimePercentile(r.frameTimes, 1) * 1000}};
        j["renderer"] = r.renderer;
        j["particlesDrawn"] = r.particlesDrawn;
        j["particlesDrawnPeak"] = r.particlesDrawnPeak;
    }
    Json queries = Json::array();
    for (const auto& q : r.queries) {
        Json e = Json::object();
        e["query"] = q.query;
        e["ok"] = q.ok;
        if (q.ok) e["value"] = q.value;
        else e["error"] = q.error;
        queries.push_back(std::move(e));
    }
    j["queries"] = std::move(queries);
    Json log = Json::array();
    for (const auto& e : Log::entries()) {
        // Info entries stay out of the file. Of what remains, whatever is not an error is labelled
        // a warning, so a new log level would appear as one.
        if (e.level == LogLevel::Info) continue;
        log.push_back({{"level", e.level == LogLevel::Error ? "error" : "warning"}, {"message", e.message}});
    }
    j["log"] = std::move(log);
    return j;
}

bool writeReport(const RunReport& r, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The data folder takes relative paths; the report goes where the caller says.
    std::filesystem::path target = std::filesystem::absolute(file, ec);
    // If the path cannot be made absolute it is used as given, and writeAll decides whether it
    // works.
    if (ec) target = file;
    std::string text;
    try {
        // Messages and queries may hold bytes that are not UTF-8. The replace handler writes
        // U+FFFD for them, where the default handler of dump would throw. What is still thrown
        // while the JSON is built becomes the error text.
        text = reportJson(r).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!engine::Files::writeAll(target, text)) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}
