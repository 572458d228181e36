/*
 * Plays, preloads and stops sounds, from one-shot effects to the looping sounds that hang as
 * children under one scene object. Loop sounds are gathered by snd_getLaserLoopSound, and the
 * resulting list is then passed to the snd_ methods that play, stop or slow its entries. Those
 * methods share forEachEntry, which skips a null list and entries that no longer lead to a
 * component, so a list may outlive some of its sounds.
 */
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "shell/ControlAudioSource.h"
#include "shell/PrelodSounFx.h"
#include "shell/Sound.h"
#include "shell/z_audio_effect.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Ref;
using engine::SceneObject;
using engine::SoundManager;

namespace {

// The engine names every copy after its template with this suffix.
constexpr const char* kCopySuffix = "(Clone)";

// The holder is found by its suffixed name, so the loop list has to be instantiated before this is
// asked; until then the result is null.
SceneObject* loopSoundHolder() { return SceneObject::find(z_nomi::snd_laser_loop_list_all + kCopySuffix); }

template <class F>
void forEachEntry(const zStaticUtils::LoopSoundList* lista, F&& f) {
    if (!lista) return;
    for (const Ref<ControlAudioSource>& entry : *lista)
        if (ControlAudioSource* c = entry.get()) f(*c);
}

bool isNamed(const ControlAudioSource& c, const std::string& name) {
    return c.gameObject() && c.gameObject()->name() == name;
}

}  // namespace

// ----------------------------------------------------------------- effects

void zStaticUtils::playSfxWithCheck(const std::string& nomeSound) {
    if (nomeSound.empty()) return;
    try {
        // An unregistered name is left silent, so the effect has to be registered beforehand for
        // anything to be heard.
        if (!SoundManager::isRegistered(nomeSound)) return;
        SoundManager::playEffect(nomeSound, false, 0, SoundManager::kCurrent, SoundManager::kCurrent, {});
    } catch (...) {
    }
}

// Lets an exception from loading or registering reach the caller; the component argument is not
// used.
void zStaticUtils::preloadSoundRuntime(const std::string& nomeSound, const engine::Component*) {
    if (nomeSound.empty()) return;
    SoundManager::registerEffect(engine::Resources::load<engine::AudioClip>(nomeSound));
}

void zStaticUtils::preloadSoundRuntimeAndPlay(const std::string& nomeSound) {
    try {
        preloadSoundRuntime(nomeSound, nullptr);
    } catch (...) {
    }
}

// Previous levels are not kept, so code that wants to restore them must read them first.
void zStaticUtils::settaVolumeZero() {
    SoundManager::setMasterVolume(0);
    SoundManager::setMusicVolume(0);
    SoundManager::setEffectsVolume(0);
}

SoundManager* zStaticUtils::getSoundManager() { return SoundManager::instance(); }

void zStaticUtils::stopSound(const Sound* sound) {
    if (!sound) return;
    if (engine::AudioSource* s = sound->source.get()) s->stop();
}

void zStaticUtils::stopSoundApi(const ObjectList* enemyList) {
    if (!enemyList) return;
    for (const Ref<SceneObject>& o : *enemyList)
        if (SceneObject* enemy = o.get())
            if (z_audio_effect* effect = enemy->getComponent<z_audio_effect>()) effect->stopSound();
}

z_audio_effect* zStaticUtils::z_audio_effect_ADD(const Ref<SceneObject>& oggettoBase, const std::string& nameAudio,
                                                 float speedSound) {
    SceneObject* o = oggettoBase.get();
    if (!o) return nullptr;
    // Asks for a new component on each call, without looking for one already on the object.
    auto* effect = o->addComponent<z_audio_effect>();
    effect->objectREalPosition = o;
    effect->name = nameAudio;
    effect->speedSound = speedSound;
    return effect;
}

void zStaticUtils::pre_playAudioClip_zero(const std::shared_ptr<engine::AudioClip>& audioClippo,
                                          const Ref<SceneObject>&) {
    if (!audioClippo) return;
    SceneObject* holder = SceneObject::create("pre_play " + audioClippo->name);
    auto* source = holder->addComponent<engine::AudioSource>();
    // Everything is set before play so that the clip runs unheard from its start. The holder
    // exists only for this and is destroyed with a delay of the clip's length; destroying it at
    // once would cut the run short.
    source->playOnAwake = false;
    source->clip = audioClippo;
    source->setVolume(0);
    source->play();
    SceneObject::destroy(holder, audioClippo->length);
}

PrelodSounFx* zStaticUtils::getAndLoadPreloadSound(const Ref<SceneObject>& objectWithSound) {
    SceneObject* o = objectWithSound.get();
    PrelodSounFx* fx = o ? o->getComponent<PrelodSounFx>() : nullptr;
    if (fx) fx->preloadSound();
    return fx;
}

SceneObject* zStaticUtils::istanziaOggettoNonDuplicatoNellaScena(const std::string& nomeResource,
                                                                 const engine::Component*) {
    // An earlier copy is recognised by name alone, a resource "Foo" being sought as "Foo(Clone)";
    // when one is found, nothing is loaded or made.
    if (SceneObject* found = SceneObject::find(nomeResource + kCopySuffix)) return found;
    if (SceneObject* original = engine::Resources::loadTemplate(nomeResource)) SceneObject::instantiate(*original);
    return nullptr;
}

// ------------------------------------------------------------- loop sounds

zStaticUtils::LoopSoundList zStaticUtils::snd_getLaserLoopSound() {
    LoopSoundList out;
    for (const Ref<SceneObject>& child : getChildList(loopSoundHolder()))
        if (auto* c = child->getComponent<ControlAudioSource>()) out.emplace_back(c);
    return out;
}

ControlAudioSource* zStaticUtils::snd_getLaserLoopSoundName(const std::string& name) {
    // The search stops at the first child with the name; if that child has no ControlAudioSource
    // the result is null, even when a later namesake has one.
    for (const Ref<SceneObject>& child : getChildList(loopSoundHolder()))
        if (child->name() == name) return child->getComponent<ControlAudioSource>();
    return nullptr;
}

void zStaticUtils::snd_playLoopSoundLaserName(const LoopSoundList* lista, const std::string& nameSnd, bool isPlay) {
    forEachEntry(lista, [&](ControlAudioSource& c) {
        // Returning from the lambda skips just this entry, so entries that share the name are all
        // played or stopped.
        if (!isNamed(c, nameSnd)) return;
        if (isPlay)
            c.playAudio();
        else
            c.stopAudio();
    });
}

void zStaticUtils::snd_stopByName(const LoopSoundList* lista, const std::string& name) {
    forEachEntry(lista, [&](ControlAudioSource& c) {
        if (!isNamed(c, name)) return;
        if (engine::AudioSource* s = c.getAudioSource()) s->stop();
    });
}

void zStaticUtils::snd_stopAllLoopSoundLaserName(const LoopSoundList* lista) {
    forEachEntry(lista, [](ControlAudioSource& c) {
        if (engine::AudioSource* s = c.getAudioSource()) s->stop();
    });
}

void zStaticUtils::snd_ptichAllLoopSoundLaserName(const LoopSoundList* lista, bool isPitch) {
    forEachEntry(lista, [&](ControlAudioSource& c) {
        if (isPitch)
            c.slowActive();
        else
            c.slowDeactvie();
    });
}
