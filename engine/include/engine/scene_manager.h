#pragma once
// Scenes by name (content/scenes/<Name>.json) or by build index (the project
// settings' build list). One scene is loaded at a time.
//
// - load: the swap takes effect at the end of the frame, before the
//   end-of-frame destroys: the old scene's objects get disable and destroy,
//   then the new scene's objects awake and enable, and start before their
//   first frame or physics step.
// - loadAsync: the old scene keeps running; the file is read at the end of
//   the frame of the request (progress 0.9) and the swap happens at the end
//   of the frame after that (progress 1, done).
// - Loads run in request order: a load waits for those requested before it.
//   A load asked for while a swap is under way (by an awake of the new
//   scene) waits for the end of the next frame.
// - An empty or unknown name, a build index outside the list, or a scene file
//   that cannot be read logs an error and changes nothing; the load reports
//   failed() and done.
// - What persists: objects moved to the persistent scene (dontDestroyOnLoad),
//   templates and loaded resources, static state, and every setting of the
//   Game (time scale, clock, preference store, ...).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"

namespace engine {

class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    bool isDone() const { return done_; }
    // 0 when asked, 0.9 once the file is read, 1 when the scene is in place.
    float progress() const { return progress_; }
    bool failed() const { return failed_; }
    bool isAsync() const { return async_; }

private:
    friend class SceneManager;
    std::string name_;
    bool async_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool read_ = false;
    float progress_ = 0;
    JsonValue data_;
};

class SceneManager : public Module {
public:
    // The scene manager of the current Game.
    static SceneManager& current();

    std::shared_ptr<const SceneLoad> load(std::string_view name);
    std::shared_ptr<const SceneLoad> load(int buildIndex);
    std::shared_ptr<const SceneLoad> loadAsync(std::string_view name);
    std::shared_ptr<const SceneLoad> loadAsync(int buildIndex);
    // Loads the active scene again (at the end of the frame).
    std::shared_ptr<const SceneLoad> reload();

    // The name of the scene in place; empty before the first load.
    const std::string& activeSceneName() const { return activeName_; }
    // Its position in the build list, or -1.
    int activeSceneBuildIndex() const;
    // The root objects of the scene in place, in scene order.
    std::vector<SceneObject*> activeSceneRoots() const;
    bool hasPendingLoads() const { return !queue_.empty(); }

    void endOfFrame() override;

private:
    std::shared_ptr<const SceneLoad> request(std::string name, bool async);
    std::shared_ptr<SceneLoad> refused(std::string name, bool async, const std::string& why);
    bool readFile(SceneLoad& op);
    void swapTo(SceneLoad& op);

    std::vector<std::shared_ptr<SceneLoad>> queue_;
    std::string activeName_;
};

}  // namespace engine
