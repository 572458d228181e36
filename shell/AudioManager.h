#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "shell/Sound.h"

namespace engine {
class Sprite;
}

// The named-sound registry, a component on the main camera. Its entries'
// sources are components of the same object.
class AudioManager : public engine::Component {
public:
    using Callback = Sound::Callback;

    std::vector<std::shared_ptr<engine::Sprite>> list_sprites;
    // Slow-motion state of the registry.
    bool isSlow = false;
    // The registered entries, distinct as objects, in insertion order.
    std::vector<std::shared_ptr<Sound>> sounds;

    // The registry on the main camera; none without a main camera or registry.
    static AudioManager* Main();

    // Throws, as Sound does, when the clip is missing; nothing is registered then.
    std::shared_ptr<Sound> NewSound(const std::string& soundName, bool loop, bool interrupts, Callback callback);
    std::shared_ptr<Sound> PlayNewSound(const std::string& soundName, bool loop, bool interrupts, Callback callback);
    void PlayNewSoundVolume(const std::string& soundName, float volume);
    void RegisterSound(const std::shared_ptr<Sound>& sound);
    Sound* playSoundByName(const std::string& nameSound, float volume);
    void stopSoundByName(const std::string& nameSound);
    bool isPresentAudio(const std::string& nameSound) const;
    bool isSoundNullOrEmpty() const { return true; }
    int sizeSound() const { return -1; }

    // Slow motion: 0.6 for entries playing now; PlayNewSound gives new ones 0.4.
    void enablSlowSound();
    // Leaves slow motion: every entry that is playing goes back to pitch 1.
    void disableSlowSound();
    void pauseAllSound();
    // Toggles each entry: playing ones pause, every other one with a source starts.
    void resumeAllSound();

    void putSpriteByName(const std::string& nameSprite);
    std::shared_ptr<engine::Sprite> getSpriteByName(const std::string& nameSprite) const;

    void update() override;
};
