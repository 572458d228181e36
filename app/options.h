#pragma once
// Command-line options of the platformer executable.

#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<long long> frames;  // fixed frame time, as fast as it goes
    float frameTime = 1.0f / 60.0f;
    std::string inputFile;
    std::string dataDir;
    std::string contentDir;
    std::vector<std::string> queries;  // "OBJECT/PATH:Component.field"
    std::string reportFile;
    std::optional<float> seconds;  // headless on the real clock: stop after this long
    std::string screenshot;        // with a window: save the last frame here
    bool help = false;
};

// Parses argv; on a bad flag fills error and returns nullopt.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();
