/*
 * Prepares a level's explosions and sounds while a black screen covers it. The explosion lists are
 * warmed at each start, after which there are two paths: if the loaded mark is already stored, the
 * screen and this object go at once; otherwise the mark is stored and a routine waits, registers
 * the sounds and then removes both.
 */
#include "shell/z_PreLoadSoundAndLevel.h"

#include <exception>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "shell/AudioManager.h"
#include "shell/save/SharedObject.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr const char* kLoadedKey = "AudioIsLoad";
constexpr const char* kSounds[] = {"104398__plimoraz__flak-exp", "vemtrol", "pistol1__quobenst",
                                   "marrone_sound", "93475__merovintla__hit-011", "blood_splat_1"};
}  // namespace

void z_PreLoadSoundAndLevel::start() {
    preloadExplosion();
    if (SharedObject::GetString(kLoadedKey)) {
        removeSelfAndBlackScreen();
        return;
    }
    // The mark is set before the routine runs, so another preloader starting during the 4 s wait
    // takes the short path and does not register the sounds again.
    SharedObject::SetString(kLoadedKey, "isLoad");
    startRoutine(registerSounds());
}

void z_PreLoadSoundAndLevel::preloadExplosion() {
    zStaticUtils::getInstance_EslopsioniNemico();
    zStaticUtils::getInstance_EslopsioniAll();
    zStaticUtils::getListBloodExplosion();
}

void z_PreLoadSoundAndLevel::startSceneSelect(const std::string&) {}
void z_PreLoadSoundAndLevel::loadBasecAudioSound() {}

engine::Routine z_PreLoadSoundAndLevel::registerSounds() {
    co_await engine::wait::seconds(4);
    if (AudioManager* registry = AudioManager::Main()) {
        // A missing clip costs its own entry only: the black screen must still go.
        for (const char* name : kSounds) {
            try {
                registry->NewSound(name, false, false, nullptr);
            } catch (const std::exception& e) {
                engine::Log::error(e.what());
            }
        }
    }
    removeSelfAndBlackScreen();
}

void z_PreLoadSoundAndLevel::removeSelfAndBlackScreen() {
    // The screen may be unset or already gone; the preloader's own object is destroyed either way.
    if (engine::SceneObject* screen = blackScreen.get()) engine::SceneObject::destroy(screen);
    engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(z_PreLoadSoundAndLevel, r) {
    r.field("blackScreen", &z_PreLoadSoundAndLevel::blackScreen);
    r.method("preloadExplosion", &z_PreLoadSoundAndLevel::preloadExplosion);
}
