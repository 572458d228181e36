#pragma once
// A scene for the sound tests: a content folder of short clips, the main
// camera with the sound registry, the switches on and the in-memory store
// empty. Frames are stepped by hand.

#include <string>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "support/TempFolder.h"
#include "shell/AudioManager.h"
#include "ShellTestSupport.h"
#include "shell/save/SharedObject.h"

namespace soundtest {

using engine::AudioSource;
using engine::SceneObject;

// The clips the preloader registers, in its order.
inline const char* const kPreloadedClips[] = {"104398__plimoraz__flak-exp", "vemtrol", "pistol1__quobenst",
                                              "marrone_sound", "93475__merovintla__hit-011", "blood_splat_1"};

class SoundScene : public shelltest::ShellTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SoundScene() {
        SharedObject::items.clear();
        clip("long", 4);
        clip("short", 1);
        clip("loop", 2);
        clip("music", 30);
        engine::Content::setDirectory(content.path());
        camera = game->createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        registry = camera->addComponent<AudioManager>();
    }
    ~SoundScene() override {
        engine::Content::setDirectory({});
        SharedObject::items.clear();
    }

    // A clip of that name among the resources; 100 samples a second keeps
    // the play positions easy to read.
    void clip(const std::string& name, float seconds) {
        content.write("resources/" + name + ".json", "{\"type\": \"audioClip\", \"length\": " + std::to_string(seconds) +
                                                         ", \"frequency\": 100, \"channels\": 1}");
    }
    void preloadedClips() {
        for (const char* name : kPreloadedClips) clip(name, 0.5f);
    }
    // An object whose source loops the clip "loop".
    AudioSource* loopingSource(const std::string& name, float x = 0) {
        SceneObject* o = game->createObject(name);
        o->setPosition({x, 0, 0});
        auto* s = o->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = engine::Resources::load<engine::AudioClip>("loop");
        return s;
    }
    void run(float seconds) { game->runFor(seconds, kFrame); }

    TempFolder content;
    SceneObject* camera = nullptr;
    AudioManager* registry = nullptr;
};

}  // namespace soundtest
