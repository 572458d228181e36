// Any bytes as a scene file, a template resource and project settings: the
// loader reports what it cannot use and never crashes, and what it builds can
// run a frame and be copied.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

using namespace engine;

namespace {
// Registered below under its own name, so a scene's JSON can fill scalars, vectors, references and
// lists of them on one component. The peer field covers a reference to a component rather than to
// an object.
struct FuzzProbe : Component {
    int whole = 0;
    float number = 0;
    bool flag = false;
    std::string text;
    Vector2 v2;
    Vector3 v3;
    Quaternion rotation;
    Color colour;
    Ref<SceneObject> object;
    Ref<FuzzProbe> peer;
    std::vector<Ref<SceneObject>> objects;
    std::vector<int> wholes;
    std::vector<std::string> texts;
};

// Set once at start-up and shared by all inputs in the process; each run overwrites the same
// F.json inside it.
std::filesystem::path g_dir;

// Runs at exit, where an escaping exception would terminate the process, hence the error_code
// overload.
void removeDir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}
}  // namespace

// These strings are the keys under "fields" in the JSON; the fixed scene below relies on "object".
ENGINE_REGISTER_COMPONENT(FuzzProbe, r) {
    r.field("whole", &FuzzProbe::whole);
    r.field("number", &FuzzProbe::number);
    r.field("flag", &FuzzProbe::flag);
    r.field("text", &FuzzProbe::text);
    r.field("v2", &FuzzProbe::v2);
    r.field("v3", &FuzzProbe::v3);
    r.field("rotation", &FuzzProbe::rotation);
    r.field("colour", &FuzzProbe::colour);
    r.field("object", &FuzzProbe::object);
    r.field("peer", &FuzzProbe::peer);
    r.field("objects", &FuzzProbe::objects);
    r.field("wholes", &FuzzProbe::wholes);
    r.field("texts", &FuzzProbe::texts);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "content-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and g_dir must be taken
    // from it afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    g_dir = pattern;
    std::filesystem::create_directories(g_dir / "resources");
    std::atexit(removeDir);
    Content::setDirectory(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        // The inner scope closes the stream, flushing the bytes to disk before loadTemplate looks
        // for them.
        std::ofstream out(g_dir / "resources" / "F.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // With exceptions off, malformed input gives a discarded value; the template path below still
    // runs on the raw bytes.
    Json j = Json::parse(data, data + size, nullptr, false);
    {
        Game game;
        game.settings().declareTag("181");
        if (!j.is_discarded()) {
            ProjectSettings settings;
            Content::readProjectSettings(j, settings, "project.json");
            Content::buildScene(game, j, "scenes/Fuzz.json");
        }
        // As a template resource: {"type": "template", "object": {...}}.
        if (SceneObject* t = Resources::loadTemplate("F")) SceneObject::instantiate(*t);
        // Reaches F through a reference field, whatever the input holds.
        Content::buildScene(game, Json::parse(R"({"objects": [{"components": [{"class": "FuzzProbe",
            "fields": {"object": {"template": "F"}}}]}]})"), "scenes/Ref.json");
        game.step(1 / 60.f);
        for (SceneObject* o : game.allObjects())
            if (!o->parent() && !o->isTemplate() && o->isPresent()) (void)SceneObject::instantiate(*o);
        // Gives the fresh copies a frame too.
        game.step(1 / 60.f);
    }
    // Comes after the Game is destroyed, so messages from its teardown do not pile up across
    // inputs either.
    Log::clear();
    return 0;
}
