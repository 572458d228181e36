#pragma once
// A content folder of named one-object scenes ("marker" scenes) over the
// shell fixture, so that a test can see which scene a load opened and when.

#include <string>

#include "engine/content.h"
#include "engine/scene_manager.h"

#include "ShellTestSupport.h"
#include "TempFolder.h"

namespace shelltest {

class SceneTest : public ShellTest {
protected:
    static constexpr float kFrame = 0.02f;

    SceneTest() {
        engine::Content::setDirectory(content.path());
        content.write("project.json", R"({"buildScenes": ["Start"]})");
        scene("Start");
        engine::Content::loadProjectSettings(*game);
    }
    ~SceneTest() override { engine::Content::setDirectory({}); }

    // A scene holding one empty object named after the scene.
    void scene(const std::string& name) {
        content.write("scenes/" + name + ".json", R"({"objects": [{"name": "in )" + name + R"("}]})");
    }
    // Loads the start scene and steps until it is in place.
    void startIn(const std::string& name = "Start") {
        if (name != "Start") scene(name);
        engine::SceneManager::current().load(name);
        game->step(kFrame);
    }
    static std::string active() { return engine::SceneManager::current().activeSceneName(); }
    // Steps frames until game time has advanced by that much (at the time scale now in force).
    void runGame(float seconds) {
        const double end = game->time() + seconds - 1e-4;
        while (game->time() < end) game->step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->step(kFrame);
    }

    TempFolder content;
};

}  // namespace shelltest
