#include "options.h"

#include <cstdlib>

const char* usageText() {
    return "usage: platformer [options]\n"
           "  --headless            run without a window (also when no display is there)\n"
           "  --frames N            run N frames on a fixed frame time, as fast as it goes, then stop\n"
           "  --frame-time S        the fixed frame time in seconds (default 1/60)\n"
           "  --seconds S           headless on the real clock: stop after S seconds\n"
           "  --input FILE          feed an input timeline (lines: time key|touch ... phase)\n"
           "  --data DIR            the data folder for saves and preferences\n"
           "  --content DIR         the content folder\n"
           "  --query PATH:Comp.f   after the last frame print a registered field (repeatable)\n"
           "  --report FILE         write the report, queries and every warning and error as JSON\n"
           "  --screenshot FILE     with a window, save the last frame as a BMP image\n"
           "  --help                show this text\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        auto number = [&](const char* flag, double& out) -> bool {
            const char* v = value(flag);
            if (!v) return false;
            char* end = nullptr;
            out = std::strtod(v, &end);
            if (end == v || *end != '\0' || !(out >= 0)) {
                error = std::string(flag) + " needs a number >= 0, not '" + v + "'";
                return false;
            }
            return true;
        };
        double n = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!number("--frames", n)) return std::nullopt;
            o.frames = static_cast<long long>(n);
        } else if (a == "--frame-time") {
            if (!number("--frame-time", n)) return std::nullopt;
            if (n <= 0) {
                error = "--frame-time must be above 0";
                return std::nullopt;
            }
            o.frameTime = static_cast<float>(n);
        } else if (a == "--seconds") {
            if (!number("--seconds", n)) return std::nullopt;
            o.seconds = static_cast<float>(n);
        } else if (a == "--input") {
            const char* v = value("--input");
            if (!v) return std::nullopt;
            o.inputFile = v;
        } else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--content") {
            const char* v = value("--content");
            if (!v) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--query") {
            const char* v = value("--query");
            if (!v) return std::nullopt;
            o.queries.emplace_back(v);
        } else if (a == "--report") {
            const char* v = value("--report");
            if (!v) return std::nullopt;
            o.reportFile = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}
