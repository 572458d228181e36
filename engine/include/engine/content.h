#pragma once
// The content folder: project settings, scenes and resources as JSON files.
//
// Folder, first match wins: setDirectory; the environment variable
// PLATFORMER_CONTENT_DIR; the folder a program was built with (a translation
// unit compiled with PLATFORMER_CONTENT_DIR defined that includes this header
// registers it); "content" in the working directory.
//
// Layout:
//   project.json               project settings
//   scenes/<Name>.json         a scene, loaded by name ("MenuIniziale2")
//   resources/<path>.json      a resource at path "<path>" ("Proiettili/shot1"):
//                              {"type": "template", "object": {entry}} or
//                              {"type": "<registered loader type>", ...loader's own members}
//                              Image and sound files sit beside the JSON; a loader
//                              gets the JSON's file and the content root.
//
// project.json (every member optional; unknown members are errors):
//   "tags":          ["181", "201", ...]       declared besides the built-in ones
//   "layers":        ["Default", "TransparentFX", ..., "background2", ...]
//                    layer names by number, up to 32; missing ones become ""
//   "sortingLayers": ["Default", "Background", ...]   replaces the list, in order
//   "ignoredLayerCollisions": [["background2", "Default"], [8, 9], ...]
//                    pairs of layers (name or number) that do not collide; all others do
//   "input":         {...}   kept as it is in ProjectSettings::input for the input model
//   "buildScenes":   ["Splash", "MenuIniziale2", ...]   build index = position
//   "gravity2D": [x, y], "gravity3D": [x, y, z]
//
// A scene file: {"objects": [entry, ...]}, the root objects in order.
// An object entry (every member optional; unknown members are errors):
//   {
//     "name": "Player",                 default "GameObject" (a template: its resource name)
//     "tag": "Player",                  a declared tag; default "Untagged"
//     "layer": "ortografica" or 8,      name or number 0..31; default 0
//     "active": true,                   its own active flag; default true
//     "transform": {"position": [x, y, z], "rotation": [x, y, z, w] or {"euler": [x, y, z]},
//                   "scale": [x, y, z]},          local values; 2 numbers leave z at 0
//     "components": [{"class": "Mover", "enabled": true, "fields": {"speed": 2.5, ...}}, ...],
//     "children": [entry, ...]
//   }
// Components are made by registered class name and their fields set by
// registered field name (registry.h). Field values: numbers, booleans, texts,
// [x, y(, z)] vectors, colours [r, g, b(, a)] or "#RRGGBB", lists as arrays;
// an object or component reference is a path of object names from the top of
// its own file ("Canvas/Panel/Button": a root object of the scene, or the
// template's root, then children), or {"template": "Proiettili/shot1"} for a
// template's root; a resource field names the resource path ("AMMO SPRITE/gun1").
// null clears a reference or resource.
//
// Bad content never stops a load: an unknown class, member or field, a value
// of the wrong type or a broken reference each logs one error
//   Content error in scenes/Level1.json: object "Canvas/Panel": component Mover: field "speed": expected a number
// and the rest loads (the field keeps its default, the component or object
// entry is skipped). A malformed JSON file loads nothing and logs one error.
//
// Scene objects are built inactive, fields set once every object of the file
// exists, then the roots are activated in file order: every object of the
// scene runs awake and enable before any start runs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registry.h"

namespace engine {

class Game;
class SceneObject;
struct ProjectSettings;

class Content {
public:
    static constexpr const char* kContentDirEnv = "PLATFORMER_CONTENT_DIR";

    static std::filesystem::path directory();
    // An empty path goes back to the environment and the defaults.
    static void setDirectory(const std::filesystem::path& dir);
    static void setBuiltInDirectory(const std::filesystem::path& dir);

    static std::filesystem::path projectFile();
    // Empty for a name that is empty, absolute or climbs out of the folder.
    static std::filesystem::path sceneFile(std::string_view sceneName);
    static std::filesystem::path resourceFile(std::string_view resourcePath);
    static std::filesystem::path resourcesDirectory();
    // A resource path that stays inside the resource folder: relative, no "."
    // or ".." parts, no empty parts. An empty path names the folder itself.
    static bool isValidResourcePath(std::string_view path);
    // The file relative to the content folder, for messages ("scenes/Menu.json").
    static std::string label(const std::filesystem::path& file);

    // Lists and objects nested deeper than this are left out of a content file.
    static constexpr int kMaxNesting = 64;
    // The JSON of a content file, or nullopt: a malformed file logs an error,
    // a missing one only when reportMissing; values nested past kMaxNesting
    // are left out with one error.
    static std::optional<Json> readJsonFile(const std::filesystem::path& file, bool reportMissing = true);

    // Reads project.json into the settings; false (with an error) when it is
    // missing or malformed. Bad members log errors and leave their settings as they were.
    static bool loadProjectSettings(ProjectSettings& settings);
    static bool loadProjectSettings(Game& game);
    static void readProjectSettings(const Json& project, ProjectSettings& settings, const std::string& fileLabel);

    // Builds the objects of a scene file's JSON into the game's active scene
    // (the game must be the current one) and returns the roots that were made.
    static std::vector<SceneObject*> buildScene(Game& game, const Json& scene, const std::string& fileLabel);
};

}  // namespace engine

#ifdef PLATFORMER_CONTENT_DIR
namespace {
// A program built with a content folder of its own makes it the default.
[[maybe_unused]] const bool engineBuiltInContentDir =
    (::engine::Content::setBuiltInDirectory(PLATFORMER_CONTENT_DIR), true);
}  // namespace
#endif
