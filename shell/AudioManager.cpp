#include "shell/AudioManager.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

AudioManager* AudioManager::Main() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<AudioManager>() : nullptr;
}

void AudioManager::disableSlowSound() {
    isSlow = false;
    for (const auto& s : sounds)
        if (s) s->notSlowMotionSound();
}

ENGINE_REGISTER_COMPONENT(AudioManager, r) {
    r.field("isSlow", &AudioManager::isSlow);
    r.method("disableSlowSound", &AudioManager::disableSlowSound);
}
