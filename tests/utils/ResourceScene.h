/*
 * Gives tests of the resource helpers a temporary content folder to load from. A test writes
 * templates and sprites by their path under "resources", then compares the lists it gets back by
 * name or positions by distance. SetUp points the engine at the folder and TearDown resets it
 * before the folder is removed.
 */
#pragma once
// The resource helpers' scene: a runtime, a content folder of its own to
// write templates and sprites into, and the game's caches emptied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

#include "TempFolder.h"

namespace resourcetest {

using engine::Game;
using engine::Log;
using engine::Vector3;

class ResourceCaches : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        engine::Content::setDirectory(dir.path());
        // Static caches outlive a test, so entries of an earlier one could otherwise answer here.
        zStaticUtils::resetAllStaticVariable();
    }
    void TearDown() override { engine::Content::setDirectory({}); }

    // The components text goes into the JSON as it stands, so it must be a whole array.
    void templ(const std::string& path, const std::string& components = "[]") {
        dir.write("resources/" + path + ".json",
                  R"({"type": "template", "object": {"components": )" + components + "}}");
    }
    void sprite(const std::string& path) {
        dir.write("resources/" + path + ".json", R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})");
    }
    static std::vector<std::string> names(const zStaticUtils::TemplateList& list) {
        std::vector<std::string> out;
        for (const auto& t : *list) out.push_back(t ? t->name() : "<none>");
        return out;
    }
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

    TempFolder dir;
    Game game;
};

}  // namespace resourcetest
