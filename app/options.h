#pragma once
// Command-line options of the platformer executable.

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // fixed frame time, as fast as it goes
    // The fixed frame time of a --frames run; without it each frame lasts what
    // the screen settings ask for (Screen::frameTime).
    std::optional<float> frameTime;
    std::string inputFile;
    std::string dataDir;
    std::string contentDir;
    std::string scene;  // start in this scene instead of the build list's first
    std::vector<std::string> queries;  // "OBJECT/PATH:Component.field"
    std::string reportFile;
    std::optional<float> seconds;  // on the real clock: stop after this long
    std::string screenshot;        // with a window: save the last frame here
    bool help = false;
};

// Parses the arguments after the program name; on a bad flag fills error and
// returns nullopt.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
