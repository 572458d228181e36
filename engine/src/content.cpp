/*
 * Locates the content folder, reads its JSON files and fills ProjectSettings from the project
 * file. Scene and resource names are checked first, then turned into paths below the folder that
 * directory() picks anew at each call. Settings flow from projectFile() through readJsonFile() to
 * readProjectSettings(), which writes straight into the caller's object. Mistakes in content are
 * logged with a file label, and reading carries on where it can. The folder choices are
 * process-wide, so set them before asking for paths.
 */
#include "engine/content.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/game.h"
#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& chosenDir() {
    static fs::path d;
    return d;
}
fs::path& builtInDir() {
    static fs::path d;
    return d;
}

void contentError(const std::string& fileLabel, const std::string& what) {
    Log::error("Content error in " + fileLabel + ": " + what);
}

// A relative path of plain names; used for scene names and resource paths.
bool isPlainRelative(std::string_view p, bool allowEmpty) {
    if (p.empty()) return allowEmpty;
    // A NUL would cut the name short once it reaches a C file call, and a backslash separates
    // folders on some platforms, so both are refused anywhere in the path.
    if (p.front() == '/' || p.find('\\') != std::string_view::npos || p.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (true) {
        // One part per round: "a/b" gives "a", then start = 2 gives "b" and the result is true.
        // "a/../b" fails on its second part, "a//b" and "a/" on an empty one.
        std::size_t slash = p.find('/', start);
        std::string_view part = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Takes a layer as an integer from 0 to 31 or as a name. A negative result means unknown, so test
// for it before using the result as an index.
int layerOf(const Json& j, const ProjectSettings& s) {
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        return n >= 0 && n < 32 ? static_cast<int>(n) : -1;
    }
    if (j.is_string()) return s.layerFromName(j.get<std::string>());
    return -1;
}

// Elements are stored as they are read, so after a failure the buffer may be partly filled: with n
// = 2, [1, "x"] stores 1 and then returns false.
bool readVector(const Json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// One element that is not a text rejects the whole list. An empty array is a valid, empty list,
// which callers must refuse themselves if they need an entry.
std::optional<std::vector<std::string>> textList(const Json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : j) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}
}  // namespace

// ---------------------------------------------------------------- folder and files

fs::path Content::directory() {
    // First match wins: the folder set at run time, a non-empty environment variable, the built-in
    // folder, then a folder relative to the working directory. Setting an empty path withdraws
    // that choice.
    if (!chosenDir().empty()) return chosenDir();
    if (const char* e = std::getenv(kContentDirEnv); e && *e) return e;
    if (!builtInDir().empty()) return builtInDir();
    return "content";
}

void Content::setDirectory(const fs::path& dir) { chosenDir() = dir; }
void Content::setBuiltInDirectory(const fs::path& dir) { builtInDir() = dir; }

fs::path Content::projectFile() { return directory() / "project.json"; }

fs::path Content::sceneFile(std::string_view sceneName) {
    // Callers must check for the empty path, which marks an invalid name. The suffix is appended
    // as text, so "level.1" becomes "level.1.json" and keeps its dot.
    if (!isPlainRelative(sceneName, false)) return {};
    return directory() / "scenes" / (std::string(sceneName) + ".json");
}

fs::path Content::resourcesDirectory() { return directory() / "resources"; }

bool Content::isValidResourcePath(std::string_view path) { return isPlainRelative(path, true); }

fs::path Content::resourceFile(std::string_view resourcePath) {
    if (!isPlainRelative(resourcePath, false)) return {};
    return resourcesDirectory() / (std::string(resourcePath) + ".json");
}

std::string Content::label(const fs::path& file) {
    fs::path rel = file.lexically_relative(directory());
    // A file outside the content folder has an empty relative path or one that begins with "..",
    // so the path is shown as given.
    if (rel.empty() || *rel.begin() == "..") return file.generic_string();
    return rel.generic_string();
}

std::optional<Json> Content::readJsonFile(const fs::path& file, bool reportMissing) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in.is_open() || fs::is_directory(file, ec)) {
        if (reportMissing) contentError(label(file), "the file is missing or unreadable");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Deeper values are dropped while parsing: copying or writing out a value
    // nested thousands deep would overflow the stack.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        // The outermost value starts at depth 0, so kMaxNesting levels are kept. Returning false
        // drops this value only; the rest is still parsed and returned.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxNesting) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        Json j = Json::parse(text, limitDepth);
        if (tooDeep)
            contentError(label(file), "values nested deeper than " + std::to_string(kMaxNesting) +
                                          " levels are left out");
        return j;
    } catch (const Json::exception& e) {
        contentError(label(file), std::string("malformed JSON: ") + e.what());
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- project settings

bool Content::loadProjectSettings(Game& game) { return loadProjectSettings(game.settings()); }

// True means that the file held a JSON object, not that its members were all good: faulty ones are
// logged and skipped.
bool Content::loadProjectSettings(ProjectSettings& settings) {
    fs::path file = projectFile();
    auto j = readJsonFile(file);
    if (!j) return false;
    if (!j->is_object()) {
        contentError(label(file), "project settings must be a JSON object");
        return false;
    }
    readProjectSettings(*j, settings, label(file));
    return true;
}

// A member that is absent or of the wrong form leaves the earlier setting in place. Tags and
// ignored pairs add to what s holds, while the other lists replace it.
void Content::readProjectSettings(const Json& project, ProjectSettings& s, const std::string& file) {
    auto bad = [&](const std::string& key, const std::string& what) { contentError(file, "\"" + key + "\": " + what); };
    if (!project.is_object()) {
        contentError(file, "project settings must be a JSON object");
        return;
    }
    // Layers first: the collision pairs may name them.
    if (const auto it = project.find("layers"); it != project.end()) {
        auto names = textList(*it);
        if (!names) bad("layers", "expected a list of layer names");
        else {
            if (names->size() > 32) bad("layers", "more than 32 layers; the rest are ignored");
            // Writes all 32 slots so that no earlier names linger: a list of two fills slots 0 and
            // 1 and empties 2 to 31.
            for (int i = 0; i < 32; ++i) s.layers[i] = i < static_cast<int>(names->size()) ? (*names)[i] : "";
        }
    }
    for (const auto& [key, value] : project.items()) {
        if (key == "layers") continue;
        if (key == "tags") {
            auto tags = textList(value);
            if (!tags) {
                bad(key, "expected a list of texts");
                continue;
            }
            for (auto& t : *tags) {
                if (t.empty()) bad(key, "an empty tag is ignored");
                else s.declareTag(t);
            }
        } else if (key == "sortingLayers") {
            auto names = textList(value);
            if (!names || names->empty()) bad(key, "expected a list of sorting layer names");
            else s.sortingLayers = *names;
        } else if (key == "ignoredLayerCollisions") {
            if (!value.is_array()) {
                bad(key, "expected a list of layer pairs");
                continue;
            }
            for (const auto& pair : value) {
                // Starting at -1 sends a malformed pair to the same error as an unknown layer.
                int a = -1, b = -1;
                if (pair.is_array() && pair.size() == 2) {
                    a = layerOf(pair[0], s);
                    b = layerOf(pair[1], s);
                }
                if (a < 0 || b < 0) bad(key, "not a pair of known layers: " + pair.dump());
                else s.setLayersCollide(a, b, false);
            }
        } else if (key == "input") {
            if (!value.is_object()) bad(key, "expected a JSON object");
            else s.input = value;
        } else if (key == "buildScenes") {
            auto names = textList(value);
            if (!names) bad(key, "expected a list of scene names");
            else s.buildScenes = *names;
        } else if (key == "gravity2D") {
            float v[2];
            if (!readVector(value, 2, v)) bad(key, "expected [x, y]");
            else s.gravity2D = {v[0], v[1]};
        } else if (key == "gravity3D") {
            float v[3];
            if (!readVector(value, 3, v)) bad(key, "expected [x, y, z]");
            else s.gravity3D = {v[0], v[1], v[2]};
        } else {
            contentError(file, "unknown member \"" + key + "\"");
        }
    }
}

}  // namespace engine
