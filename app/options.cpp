/*
 * Turns the command line into an Options value in one pass from left to right. Small helpers fetch
 * and check a flag's value, and the first failure fills error and ends the parse with nullopt.
 * Rules that join two flags are checked after the loop, so the order of the flags does not matter.
 * The help text stands apart from the parser, so a change to a flag has to be made in both.
 */
#include "options.h"

#include <cmath>
#include <cstdlib>

// --data-dir appears in this text but has no branch in parseOptions: main hands the arguments to
// engine::Files::takeCommandLineFlag before parsing them.
const char* usageText() {
    return "usage: platformer [options]\n"
           "Runs the game from the first scene of the build list: in a window when a\n"
           "display is there, headless otherwise.\n"
           "  --headless            run without a window (also when no display is there)\n"
           "  --frames N            run N frames on a fixed frame time, as fast as it goes, then stop\n"
           "  --frame-time S        the fixed frame time of --frames, in seconds (default: what the\n"
           "                        screen settings ask for; 0.02 headless)\n"
           "  --seconds S           on the real clock: stop after S seconds\n"
           "  --input FILE          feed an input timeline: a JSON list of events, or lines of\n"
           "                          TIME key NAME down|up|press [DURATION]\n"
           "                          TIME touch FINGER began|moved|stationary|ended|canceled|tap X Y [DURATION]\n"
           "                          TIME mouse BUTTON down|up|click X Y [DURATION]\n"
           "                          TIME move X Y\n"
           "                          scene NAME\n"
           "                        (TIME in real seconds from start-up, or after a scene line from the\n"
           "                        frame that scene next becomes active; X Y in screen pixels from the\n"
           "                        bottom-left corner, '#' starts a comment)\n"
           "  --data DIR            the data folder for saves and preferences (also --data-dir DIR)\n"
           "  --content DIR         the content folder\n"
           "  --scene NAME          start in that scene instead of the first of the build list\n"
           "  --query PATH:Comp.f   after the last frame print a registered field (repeatable);\n"
           "                        Transform.position, localPosition, eulerAngles, localScale, active,\n"
           "                        activeSelf, tag and layer read the object itself\n"
           "  --report FILE         write the report, queries and every warning and error as JSON\n"
           "  --screenshot FILE     with a window, save the last frame as a BMP image\n"
           "  --help                show this text\n"
           "Exit status: 0, or 1 when the content or the first scene cannot be loaded or the\n"
           "report cannot be written, 2 for a bad command line.\n";
}

// error is written only on failure. --help does not end the parse, so a bad flag after it still
// gives nullopt.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    const std::size_t n = args.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as a flag. The next argument is
        // taken whatever it looks like: "--scene --headless" asks for a scene named "--headless".
        // The reference a still points at the flag.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= n) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](const char* flag, double& out) -> bool {
            const std::string* v = value(flag);
            if (!v) return false;
            char* end = nullptr;
            out = std::strtod(v->c_str(), &end);
            // strtod stops at the first character it cannot use, so "10s" leaves end on the "s"
            // and is refused. An empty text would otherwise pass as 0, and "inf", "nan" or an
            // overflowing "1e999" fail the finite test.
            if (v->empty() || *end != '\0' || !std::isfinite(out) || !(out >= 0)) {
                error = std::string(flag) + " needs a number >= 0, not '" + *v + "'";
                return false;
            }
            return true;
        };
        auto text = [&](const char* flag, std::string& out) -> bool {
            const std::string* v = value(flag);
            if (!v) return false;
            // Since an empty value is refused, an empty string in Options means that the flag was
            // not given; main relies on this for the input, report and folder paths.
            if (v->empty()) {
                error = std::string(flag) + " needs a value";
                return false;
            }
            out = *v;
            return true;
        };
        double x = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!number("--frames", x)) return std::nullopt;
            // 2.5 fails the floor test, while 1e3 passes as 1000. The upper limit keeps the cast
            // within long long and in the range where a double holds whole numbers exactly.
            if (x < 1 || x != std::floor(x) || x > 1e15) {
                error = "--frames needs a whole number of frames, at least 1";
                return std::nullopt;
            }
            o.frames = static_cast<long long>(x);
        } else if (a == "--frame-time") {
            if (!number("--frame-time", x)) return std::nullopt;
            if (x <= 0) {
                error = "--frame-time must be above 0";
                return std::nullopt;
            }
            o.frameTime = static_cast<float>(x);
        } else if (a == "--seconds") {
            if (!number("--seconds", x)) return std::nullopt;
            // 0 is accepted here, unlike for --frame-time, and still counts as given in the check
            // after the loop.
            o.seconds = static_cast<float>(x);
        } else if (a == "--input") {
            if (!text("--input", o.inputFile)) return std::nullopt;
        } else if (a == "--data") {
            if (!text("--data", o.dataDir)) return std::nullopt;
        } else if (a == "--content") {
            if (!text("--content", o.contentDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!text("--scene", o.scene)) return std::nullopt;
        } else if (a == "--query") {
            std::string q;
            if (!text("--query", q)) return std::nullopt;
            // Queries add up in command-line order. For the other flags with a value the last one
            // wins: "--scene A --scene B" leaves B.
            o.queries.push_back(std::move(q));
        } else if (a == "--report") {
            if (!text("--report", o.reportFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!text("--screenshot", o.screenshot)) return std::nullopt;
        } else {
            // Flags are compared whole and there are no positional arguments, so "--scene=Menu"
            // and a bare "Menu" both end here.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tests whether the optionals are set, not their values.
    if (o.frames && o.seconds) {
        error = "--frames and --seconds do not go together: one runs on a fixed frame time, the other on the real clock";
        return std::nullopt;
    }
    if (o.frameTime && !o.frames) {
        error = "--frame-time goes with --frames";
        return std::nullopt;
    }
    return o;
}

// Skips the program name in argv[0]. Unlike main, it does not take out the engine's data folder
// flag first.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args, error);
}
