#pragma once
// What a run prints at its end and writes with --report.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "presenter_pictures.h"
#include "query.h"

struct RunReport {
    std::string mode = "headless";  // or "window"
    long long frames = 0;
    double gameTime = 0;  // the game clock: scaled seconds
    double realTime = 0;  // real seconds the frames lasted
    long long physicsSteps = 0;
    bool contentLoaded = false;     // project settings read
    bool firstSceneLoaded = false;
    std::vector<std::string> scenesLoaded;  // each swap, in order
    std::string activeScene;
    std::size_t inputEvents = 0;         // fed from --input
    std::size_t inputEventsPending = 0;  // not yet applied when the run ended
    std::string screenshot;              // the file written, if any
    int exitCode = 0;
    std::vector<QueryResult> queries;
    PicturelessObjects drawnWithoutPicture;  // at the end of the run
    // Window runs: how long each frame took (game step, drawing and showing), in seconds.
    std::vector<double> frameTimes;
    long long particlesDrawn = 0;      // over all frames
    long long particlesDrawnPeak = 0;  // in one frame
    std::string renderer;              // the SDL renderer of a window run
};

// A share (0..1) of the frame times, nearest rank; 0 without frames.
double frameTimePercentile(const std::vector<double>& times, double share);

// The short text report, then one line per query.
void printReport(const RunReport& r, std::FILE* out);
// The report, the queries and every warning and error of the log.
engine::Json reportJson(const RunReport& r);
bool writeReport(const RunReport& r, const std::filesystem::path& file, std::string& error);
