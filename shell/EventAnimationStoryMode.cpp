/*
 * Runs a comic-style story from named events: scenes and black screens are shown by name, and
 * sounds are loaded, registered and played by name. startScene hides the black screen that
 * blackSceneFadeOut last recorded in currentSceneBlack before it switches scenes. Most sounds play
 * at once, but the one named by musicaFumetto is stored and played later by startAfter.
 */
#include "shell/EventAnimationStoryMode.h"

#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SoundManager;

namespace {

// A name with no clip in the resources registers nothing.
std::shared_ptr<engine::AudioClip> storyRegister(const std::string& name) {
    // The result is null when nothing was loaded, which callers may ignore.
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::load<engine::AudioClip>(name);
    if (clip) SoundManager::registerEffect(clip);
    return clip;
}

void storyPlayOnce(const std::string& name) {
    SoundManager::playEffect(name, false, 0, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

// Shows the entries named `name` and hides the others; the last shown is returned.
engine::SceneObject* storyShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& list, const std::string& name) {
    engine::SceneObject* shown = nullptr;
    for (const auto& entry : list) {
        engine::SceneObject* o = entry.get();
        // Entries whose object is unset or gone are skipped.
        if (!o) continue;
        const bool match = o->name() == name;
        o->setActive(match);
        // With duplicate names every match is shown, and the last one is returned.
        if (match) shown = o;
    }
    return shown;
}

}  // namespace

void EventAnimationStoryMode::caricaSonoro() {
    // Stored each time a scene starts, since startScene calls this method.
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isContinueFumettoVisto, true);
    storyRegister("introFumetto");
    storyRegister("china");
}

void EventAnimationStoryMode::startScene(const std::string& scene) {
    caricaSonoro();
    if (engine::SceneObject* black = currentSceneBlack.get()) black->setActive(false);
    if (listaScene.empty()) return;
    // A name that matches no entry hides the whole list.
    storyShowOnly(listaScene, scene);
}

void EventAnimationStoryMode::blackSceneFadeIn() {
    if (engine::SceneObject* black = blackFadeIn2.get()) black->setActive(true);
}

void EventAnimationStoryMode::blackSceneFadeOut(const std::string& nameBlack) {
    if (listaSceneBlack.empty()) return;
    // Without a match all black screens are hidden, and currentSceneBlack keeps its former value.
    if (engine::SceneObject* shown = storyShowOnly(listaSceneBlack, nameBlack)) currentSceneBlack = shown;
}

void EventAnimationStoryMode::playSound(const std::string& nome) {
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::load<engine::AudioClip>(nome);
    if (!clip) return;
    // The music waits kMusicDelay; clip and name go into members because the delayed call carries
    // only a method name.
    if (nome == musicaFumetto) {
        sfx_musica = clip;
        nomeMusica = nome;
        invoke("startAfter", kMusicDelay);
        return;
    }
    // Registration comes first because playback finds the clip by its name.
    SoundManager::registerEffect(clip);
    storyPlayOnce(nome);
}

void EventAnimationStoryMode::startAfter() {
    // Guards a call made by name before any music was stored.
    if (!sfx_musica) return;
    SoundManager::registerEffect(sfx_musica);
    storyPlayOnce(nomeMusica);
}

ENGINE_REGISTER_COMPONENT(EventAnimationStoryMode, r) {
    r.field("blackFadeIn2", &EventAnimationStoryMode::blackFadeIn2);
    r.field("currentSceneBlack", &EventAnimationStoryMode::currentSceneBlack);
    r.field("listaScene", &EventAnimationStoryMode::listaScene);
    r.field("listaSceneBlack", &EventAnimationStoryMode::listaSceneBlack);
    r.field("sfx_musica", &EventAnimationStoryMode::sfx_musica);
    r.field("nomeMusica", &EventAnimationStoryMode::nomeMusica);
    r.method("startScene", &EventAnimationStoryMode::startScene);
    r.method("blackSceneFadeIn", &EventAnimationStoryMode::blackSceneFadeIn);
    r.method("blackSceneFadeOut", &EventAnimationStoryMode::blackSceneFadeOut);
    r.method("playSound", &EventAnimationStoryMode::playSound);
    r.method("startAfter", &EventAnimationStoryMode::startAfter);
    r.method("caricaSonoro", &EventAnimationStoryMode::caricaSonoro);
}
