/*
 * Turns a script of input events into timelines, from either a JSON array or plain lines of words.
 * A line becomes a JSON array of one event and goes through InputTimeline::fromJson, as the array
 * form does, so both follow the same reader. Events gather in the script's start until a scene
 * line opens a section, and then in the latest section. The helpers throw on bad input;
 * parseInputScript catches that and returns nothing, with the reason in error.
 */
#include <nlohmann/json.hpp>

#include "input_script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using engine::InputTimeline;
using engine::Json;

namespace {

// The whole word must be a number: "1.5s" fails because strtod stops at the s, and "inf" or
// "1e999" fails for not being finite. The output may be overwritten even when the result is false.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// Goes by value, not spelling: "2.0" gives 2 and "1e3" gives 1000, while "2.5" is refused. The
// limit of a million keeps the cast within int.
bool toInt(const std::string& s, int& out) {
    double d = 0;
    if (!toNumber(s, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
    out = static_cast<int>(d);
    return true;
}

[[noreturn]] void fail(const std::string& why) { throw std::invalid_argument(why); }

// One line as the JSON event that InputTimeline::fromJson reads.
Json lineToEvent(const std::vector<std::string>& t) {
    double time = 0;
    if (!toNumber(t[0], time)) fail("the time '" + t[0] + "' is not a number");
    if (t.size() < 2) fail("needs key, touch, mouse or move after the time");
    Json e = Json::object();
    e["time"] = time;
    const std::string& kind = t[1];
    auto number = [&](std::size_t i, const char* what) {
        double v = 0;
        if (i >= t.size()) fail(std::string("needs ") + what);
        if (!toNumber(t[i], v)) fail(std::string(what) + " '" + t[i] + "' is not a number");
        return v;
    };
    // A duration is the last word a line may have, so whatever follows it is an error rather than
    // ignored.
    auto optionalDuration = [&](std::size_t i) {
        if (i < t.size()) e["duration"] = number(i, "a duration");
        if (i + 1 < t.size()) fail("unexpected '" + t[i + 1] + "'");
    };
    if (kind == "key") {
        std::size_t action = 0;
        // The last match wins, so a key's name may contain these words: "1 key page down press"
        // ends with action 4 and the name "page down".
        for (std::size_t i = 2; i < t.size(); ++i)
            if (t[i] == "down" || t[i] == "up" || t[i] == "press") action = i;
        // Catches both no action word (0) and one with no name before it (2), as in "1 key up".
        if (action <= 2) fail("needs a key name, then down, up or press");
        std::string name = t[2];
        for (std::size_t i = 3; i < action; ++i) name += " " + t[i];
        e["key"] = name;
        e["action"] = t[action];
        optionalDuration(action + 1);
    } else if (kind == "touch" || kind == "mouse") {
        int id = 0;
        if (t.size() < 6) fail("needs " + std::string(kind == "touch" ? "FINGER PHASE" : "BUTTON ACTION") + " X Y");
        if (!toInt(t[2], id)) fail("'" + t[2] + "' is not a whole number");
        e[kind] = id;
        e[kind == "touch" ? "phase" : "action"] = t[3];
        e["x"] = number(4, "x");
        e["y"] = number(5, "y");
        optionalDuration(6);
    } else if (kind == "move") {
        e["mouseMove"] = true;
        e["x"] = number(2, "x");
        e["y"] = number(3, "y");
        if (t.size() > 4) fail("unexpected '" + t[4] + "'");
    } else {
        fail("unknown event '" + kind + "': use key, touch, mouse or move");
    }
    return e;
}

}  // namespace

std::optional<InputScript> parseInputScript(std::string_view text, std::string& error) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // A line of words starts with a time or "scene", so a leading bracket can only mean JSON.
    // Blank text passes on and gives an empty script.
    if (first != std::string_view::npos && text[first] == '[') {
        try {
            return InputScript{InputTimeline::fromJson(Json::parse(text)), {}};
        } catch (const std::exception& e) {
            error = e.what();
            return std::nullopt;
        }
    }
    InputScript script;
    InputTimeline* out = &script.start;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Cuts from the first # wherever it stands, so no key or scene name can contain one. The
        // line was counted before this, which keeps the numbers in messages true to the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;
        if (tokens[0] == "scene") {
            if (tokens.size() < 2) {
                error = "line " + std::to_string(number) + ": scene needs a name";
                return std::nullopt;
            }
            std::string name = tokens[1];
            for (std::size_t i = 2; i < tokens.size(); ++i) name += " " + tokens[i];
            script.sections.push_back({std::move(name), {}});
            // Taken anew after each push_back, which may move the earlier sections in memory.
            out = &script.sections.back().events;
            continue;
        }
        try {
            Json one = Json::array({lineToEvent(tokens)});
            InputTimeline t = InputTimeline::fromJson(one);
            // Events keep the order of their lines; nothing here sorts them by time.
            out->events.insert(out->events.end(), t.events.begin(), t.events.end());
        } catch (const std::exception& e) {
            std::string why = e.what();
            // fromJson names the event by its place in the list; here that is the line.
            if (why.rfind("input event 0: ", 0) == 0) why.erase(0, 15);
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
    }
    return script;
}

std::optional<InputScript> readInputScript(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto t = parseInputScript(buffer.str(), error);
    if (!t) error = file.string() + ": " + error;
    return t;
}
