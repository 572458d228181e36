#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

// The level's preloader: warms the explosion lists up and, once per process,
// registers the shared sound entries behind a black screen.
class z_PreLoadSoundAndLevel : public engine::Component {
public:
    // Covers the screen while preloading; removed with the preloader.
    engine::Ref<engine::SceneObject> blackScreen;

    void start() override;

    void preloadExplosion();
    static void startSceneSelect(const std::string& scene_to_load);
    static void loadBasecAudioSound();

private:
    engine::Routine registerSounds();
    void removeSelfAndBlackScreen();
};
