/*
 * Registers two enemy sound clips at start and plays the first one straight away. Separately, on
 * request, it gathers the sprites of the game's objects and their descendants. The list shares
 * ownership of those sprites, so they stay in memory at least until the unload method empties it.
 */
#include "shell/Manager.h"

#include <algorithm>

#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"

using engine::SoundManager;

void Manager::start() { colpiNemici(); }

void Manager::colpiNemici() {
    // Registered first, because the next call refers to the clip by name.
    SoundManager::registerEffect(engine::Resources::load<engine::AudioClip>("vemtrol"));
    SoundManager::playEffect("vemtrol", false, 0, 0, SoundManager::kCurrent, {});
    SoundManager::registerEffect(engine::Resources::load<engine::AudioClip>("morte"));
}

void Manager::loadOnLatency() {
    if (isFirstCalled) return;
    allGameObj_in_scene.clear();
    for (engine::SceneObject* o : engine::Game::current().allObjects()) allGameObj_in_scene.emplace_back(o);
    for (const auto& ref : allGameObj_in_scene) {
        engine::SceneObject* o = ref.get();
        if (!o) continue;
        addSpriteOf(o);
        std::vector<engine::SceneObject*> descendants;
        // An object reached both from the full list and through its parent adds nothing twice,
        // because addSpriteInList checks names.
        GetAllChilds(o, descendants);
        for (engine::SceneObject* d : descendants) addSpriteOf(d);
    }
    // From here on further calls return at once, so sprites of objects created later are not
    // collected.
    isFirstCalled = true;
}

void Manager::addSpriteOf(engine::SceneObject* o) {
    if (auto* r = o->getComponent<engine::SpriteRenderer>())
        if (r->sprite) addSpriteInList(r->sprite);
}

void Manager::GetAllChilds(engine::SceneObject* o, std::vector<engine::SceneObject*>& out) {
    for (engine::SceneObject* child : o->children()) {
        GetAllChilds(child, out);
        out.push_back(child);
    }
}

void Manager::addSpriteInList(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    // Compares names, not pointers: of two different sprites with the same name only the first is
    // kept.
    const bool known = std::any_of(listaSprtInScene.begin(), listaSprtInScene.end(),
                                   [&](const auto& s) { return s && s->name == sprite->name; });
    if (!known) listaSprtInScene.push_back(sprite);
}

void Manager::unloadSprite_and_destroy_gameObject() {
    listaSprtInScene.clear();
    // Lets loadOnLatency run again; it clears its own object list before refilling it.
    isFirstCalled = false;
    engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(Manager, r) {
    r.method("colpiNemici", &Manager::colpiNemici);
    r.method("loadOnLatency", &Manager::loadOnLatency);
    r.method("unloadSprite_and_destroy_gameObject", &Manager::unloadSprite_and_destroy_gameObject);
}
