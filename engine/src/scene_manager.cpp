/*
 * Queues scene loads and carries them out in endOfFrame, in the order they were asked for. load,
 * loadAsync and reload lead to request, which checks that the scene file exists and queues a
 * SceneLoad. A plain load is read and swapped in within one endOfFrame call, while an async one is
 * read in one call and swapped in during a later one. Callers follow the returned SceneLoad, which
 * is not null even when the request is refused.
 */
#include "engine/scene_manager.h"

#include <nlohmann/json.hpp>

#include <system_error>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

ENGINE_REGISTER_MODULE(SceneManager, 900);

SceneManager& SceneManager::current() { return Game::current().module<SceneManager>(); }

// The operation is already done and failed and is not queued, so a caller that waits for it to
// finish is not left waiting.
std::shared_ptr<SceneLoad> SceneManager::refused(std::string name, bool async, const std::string& why) {
    Log::error("Cannot load scene \"" + name + "\": " + why);
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::move(name);
    op->async_ = async;
    op->failed_ = true;
    op->done_ = true;
    return op;
}

std::shared_ptr<const SceneLoad> SceneManager::request(std::string name, bool async) {
    if (name.empty()) return refused(name, async, "no scene name was given");
    std::filesystem::path file = Content::sceneFile(name);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        return refused(name, async, "there is no scene of that name in " + Content::directory().generic_string());
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::move(name);
    op->async_ = async;
    queue_.push_back(op);
    return op;
}

std::shared_ptr<const SceneLoad> SceneManager::load(std::string_view name) { return request(std::string(name), false); }
std::shared_ptr<const SceneLoad> SceneManager::loadAsync(std::string_view name) {
    return request(std::string(name), true);
}

namespace {
// Points into the settings' own list, so the result is good only while that list is unchanged;
// null means the index is out of range.
const std::string* sceneAt(const ProjectSettings& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.buildScenes.size())) return nullptr;
    return &s.buildScenes[static_cast<std::size_t>(index)];
}
}  // namespace

std::shared_ptr<const SceneLoad> SceneManager::load(int buildIndex) {
    if (const std::string* n = sceneAt(game().settings(), buildIndex)) return request(*n, false);
    return refused("#" + std::to_string(buildIndex), false,
                   "the build list has " + std::to_string(game().settings().buildScenes.size()) + " scenes");
}

std::shared_ptr<const SceneLoad> SceneManager::loadAsync(int buildIndex) {
    if (const std::string* n = sceneAt(game().settings(), buildIndex)) return request(*n, true);
    return refused("#" + std::to_string(buildIndex), true,
                   "the build list has " + std::to_string(game().settings().buildScenes.size()) + " scenes");
}

std::shared_ptr<const SceneLoad> SceneManager::reload() {
    if (activeName_.empty()) return refused("", false, "no scene has been loaded to load again");
    return request(activeName_, false);
}

// The first match wins if a name is listed twice. A scene outside the build list gives -1.
int SceneManager::activeSceneBuildIndex() const {
    const auto& list = game().settings().buildScenes;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == activeName_) return static_cast<int>(i);
    return -1;
}

std::vector<SceneObject*> SceneManager::activeSceneRoots() const {
    std::vector<SceneObject*> out;
    int id = game().activeSceneId();
    for (SceneObject* o : game().allObjects())
        if (!o->parent() && !o->isTemplate() && o->sceneId() == id) out.push_back(o);
    return out;
}

// On failure the operation ends here as done and failed, and the active scene stays, because
// swapTo is not reached.
bool SceneManager::readFile(SceneLoad& op) {
    std::filesystem::path file = Content::sceneFile(op.name_);
    auto j = Content::readJsonFile(file);
    if (j && !j->is_object()) {
        Log::error("Content error in " + Content::label(file) + ": a scene must be a JSON object with \"objects\"");
        j.reset();
    }
    if (!j) {
        Log::error("Cannot load scene \"" + op.name_ + "\": its file could not be read");
        op.failed_ = true;
        op.done_ = true;
        return false;
    }
    op.data_ = std::move(*j);
    op.read_ = true;
    // Progress rests at 0.9 between reading and swapping; swapTo sets it to 1.
    op.progress_ = 0.9f;
    return true;
}

void SceneManager::swapTo(SceneLoad& op) {
    Game& g = game();
    // The old scene goes first, while its id is still the active one. The new id and name are set
    // before building, so code that asks during the build sees the new scene.
    g.destroyScene(g.activeSceneId());
    g.setActiveSceneId(g.newSceneId());
    activeName_ = op.name_;
    Content::buildScene(g, op.data_, Content::label(Content::sceneFile(op.name_)));
    // Frees the parsed JSON, since callers may hold the SceneLoad long after the swap.
    op.data_ = Json();
    op.progress_ = 1;
    op.done_ = true;
}

void SceneManager::endOfFrame() {
    // Only the loads asked for before this point; later ones wait a frame.
    std::size_t count = queue_.size();
    std::size_t handled = 0;
    while (handled < count) {
        // The index and the shared_ptr copy stay good if a request made during swapTo grows queue_
        // and moves its elements.
        std::shared_ptr<SceneLoad> op = queue_[handled];
        if (op->async_ && !op->read_) {
            // Read now, swap at the end of the next frame.
            if (readFile(*op)) break;
            ++handled;
            continue;
        }
        // read_ is already true here for an async load that an earlier call has read.
        if (op->read_ || readFile(*op)) swapTo(*op);
        ++handled;
    }
    // Requests added during the loop sit behind the handled ones and stay for the next call.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(handled));
}

}  // namespace engine
