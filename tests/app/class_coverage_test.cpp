// Every registered game component class is met somewhere a player goes: in
// a scene of the build list (less the test arena and the sample scene) or in
// a template of the content. A class no shipped content uses needs a reason
// in the tables below: the few that only code adds or that are no behaviour
// for an object to carry, and, while content is still being placed, the
// classes not yet placed. A class that gets placed must leave that list, so
// the list only shrinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registry.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = PLATFORMER_SOURCE_DIR;
const std::vector<std::string> kSubsystems = {"utils", "player", "world", "weapons", "enemies", "destruction", "shell"};
// Scenes of the build list a player never reaches.
const std::set<std::string> kUnshippedScenes = {"Arena", "Sample"};

// Classes only code adds to objects, with where it does.
const std::map<std::string, std::string> kAddedByCode = {
    {"BaseClass", "the base of armMenuControl, which MenuIniziale2 carries"},
    {"CameraPositionSecond", "added by destruction/CassaCollision.cpp and world/RotateAnimationController.cpp"},
    {"ExplosionThread", "the explosion catalogue each user makes for itself with the hero, on no object: "
                        "enemies/EnemyColpito.cpp, destruction/ExplosionController.cpp and the other users"},
    {"FunctionJumpOneShot", "made by player/CharacterMove_startup.cpp and player/Character_friend_script.cpp"},
    {"MeshDistance", "added by world/LateralCollisionPerfect.cpp"},
    {"MyRopeAttachGuard", "added by world/MyRopeControl.cpp"},
    {"OnBecome", "added by world/BackgroundBecomeVisibile.cpp"},
    {"OnMeshVisibleRender", "added by enemies/z_enemyFollowPlayer.cpp"},
    {"PauseMoveExtend", "the base of followTarget, EnemyFlipHorizontale and EnemyFollowPlayer, which the levels carry"},
    {"ScaleStopTime", "added by player/CharacterMove_startup.cpp"},
    {"SecondDelay", "the abstract base of z_END_LEVEL, which every level's end trigger carries; content cannot make one"},
    {"SpegniArmaNonAttiva", "made outside any object by player/CharacterMove_startup.cpp, kept by the hero's controller"},
    {"TimedSelfDestruct", "added by utils/ActiveAfter.cpp"},
    {"TouchElement", "made by utils/zStaticUtils_touch.cpp for player/Character_friend_script_touch.cpp"},
    {"WaterParameter", "the camera presets' holder, made by its GetInstance for player/CharacterMove_startup.cpp "
                       "and player/PlayerInput_ball.cpp; a copy on an object would never be found"},
    {"WaterDetector", "added by world/Water.cpp"},
};

// Classes that are no behaviour for a scene object to carry: notes, empty
// stubs, the static helper library and a developer's test mover.
const std::map<std::string, std::string> kNotForContent = {
    {"COSEDAFARE", "a to-do note, empty"},
    {"CodiceUtile", "a holder of code snippets, empty"},
    {"E", "an empty stub"},
    {"NewBehaviourScript", "an empty new-script stub"},
    {"WASDPlayerMove", "a keyboard test mover for a 3D body that nothing in the game refers to; on a level object it "
                       "would steer that object with the arrows alongside the hero"},
    {"y", "an empty stub"},
    {"zStaticUtils", "the static helper library: code calls its operations, no object carries it"},
    {"z_spunti", "design notes, empty"},
};

// Not yet in shipped content. Remove a class from here when content places it.
const std::set<std::string> kNotYetPlaced = {};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Class name -> folder of the source that registers it ("shell/ui", ...).
std::map<std::string, std::string> registeringFolders(const std::vector<std::string>& roots) {
    static const std::regex registration(R"(ENGINE_REGISTER_COMPONENT\(\s*(\w+))");
    std::map<std::string, std::string> out;
    for (const std::string& root : roots)
        for (const auto& e : fs::recursive_directory_iterator(kSource / root)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = readText(e.path());
            for (std::sregex_iterator m(text.begin(), text.end(), registration), end; m != end; ++m)
                out[(*m)[1]] = fs::relative(e.path().parent_path(), kSource).generic_string();
        }
    return out;
}

void collectClasses(const nlohmann::json& object, const std::string& where, std::map<std::string, std::set<std::string>>& uses) {
    if (!object.is_object()) return;
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c.is_object() && c.contains("class") && c["class"].is_string()) uses[c["class"].get<std::string>()].insert(where);
    for (const auto& child : object.value("children", nlohmann::json::array())) collectClasses(child, where, uses);
}

// Class name -> the shipped scenes and templates that use it.
std::map<std::string, std::set<std::string>> shippedUses() {
    std::map<std::string, std::set<std::string>> uses;
    const auto project = nlohmann::json::parse(readText(kSource / "content" / "project.json"));
    for (const auto& name : project.at("buildScenes")) {
        const std::string scene = name.get<std::string>();
        if (kUnshippedScenes.count(scene)) continue;
        const auto doc = nlohmann::json::parse(readText(kSource / "content" / "scenes" / (scene + ".json")));
        for (const auto& o : doc.at("objects")) collectClasses(o, "scene " + scene, uses);
    }
    const fs::path resources = kSource / "content" / "resources";
    for (const auto& e : fs::recursive_directory_iterator(resources)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const auto doc = nlohmann::json::parse(readText(e.path()), nullptr, false);
        if (!doc.is_object() || doc.value("type", "") != "template") continue;
        collectClasses(doc.value("object", nlohmann::json::object()), fs::relative(e.path(), resources).generic_string(), uses);
    }
    return uses;
}

}  // namespace

TEST(ClassCoverage, EveryGameClassIsMetInShippedContentOrHasItsReason) {
    auto& registry = engine::ClassRegistry::instance();
    registry.finalize();
    const auto engineClasses = registeringFolders({"engine"});
    const auto gameFolders = registeringFolders(kSubsystems);
    const auto uses = shippedUses();

    std::map<std::string, std::vector<std::string>> unmetByFolder, placedButListed, reasonButPlaced;
    std::size_t gameClasses = 0;
    for (const engine::ClassInfo* info : registry.all()) {
        if (!info->registered || engineClasses.count(info->name)) continue;
        const auto folder = gameFolders.find(info->name);
        ASSERT_NE(folder, gameFolders.end()) << info->name << " is registered by no source file of a subsystem";
        ++gameClasses;
        const bool used = uses.count(info->name) > 0;
        const bool listed = kNotYetPlaced.count(info->name) > 0;
        const bool reasoned = kAddedByCode.count(info->name) > 0 || kNotForContent.count(info->name) > 0;
        if (used && listed) placedButListed[folder->second].push_back(info->name);
        if (used && reasoned) reasonButPlaced[folder->second].push_back(info->name);
        if (!used && !listed && !reasoned) unmetByFolder[folder->second].push_back(info->name);
    }
    EXPECT_GT(gameClasses, 0u);

    const auto print = [](const std::map<std::string, std::vector<std::string>>& byFolder) {
        std::ostringstream out;
        for (const auto& [folder, names] : byFolder) {
            out << "\n  " << folder << " (" << names.size() << "):";
            for (const std::string& n : names) out << " " << n;
        }
        return out.str();
    };
    EXPECT_TRUE(unmetByFolder.empty()) << "in no shipped scene or template, and given no reason:" << print(unmetByFolder);
    EXPECT_TRUE(placedButListed.empty()) << "placed now: take them off the not-yet-placed list:" << print(placedButListed);
    EXPECT_TRUE(reasonButPlaced.empty()) << "placed by content after all: their reason no longer holds:" << print(reasonButPlaced);

    // Every name of the tables is a registered game class.
    for (const auto* table : {&kNotYetPlaced})
        for (const std::string& n : *table) EXPECT_TRUE(gameFolders.count(n)) << n << " is no game class";
    for (const auto* table : {&kAddedByCode, &kNotForContent})
        for (const auto& [n, why] : *table) EXPECT_TRUE(gameFolders.count(n)) << n << " is no game class";
}
