#pragma once
// The sound manager: a library of effect clips played by name or by clip,
// a music channel, and the master, music and effect volumes and pitches.
// Its sources sit on the object "SoundManager", made on first use and kept
// across scene loads; its settings and library belong to the runtime and
// persist likewise. Every start is in the audio log (audio.h).

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio.h"

namespace engine {

class SoundManager : public Component {
public:
    static constexpr const char* kObjectName = "SoundManager";
    // As a volume or pitch: use the manager's current setting.
    static constexpr float kCurrent = std::numeric_limits<float>::max();

    // The manager's component, made with its object when there is none.
    static SoundManager* instance();

    // --- the effects library ---
    // A null clip adds an empty entry; a clip of a name already there replaces it.
    static void registerEffect(std::shared_ptr<AudioClip> clip);
    static void registerEffects(const std::vector<std::shared_ptr<AudioClip>>& clips);
    static bool isRegistered(std::string_view name);
    static std::shared_ptr<AudioClip> registeredEffect(std::string_view name);
    static std::size_t registeredCount();

    // --- effects ---
    // Plays a registered effect; null (and a warning) for a name never registered.
    // Volume and pitch kCurrent take the effects settings (volume 1, the effects pitch).
    static AudioSource* playEffect(std::string_view name, bool loop = false, float delay = 0, float volume = kCurrent,
                                   float pitch = kCurrent, Vector3 position = {});
    // Plays any clip as an effect; null for a null clip.
    static AudioSource* playEffect(const std::shared_ptr<AudioClip>& clip, bool loop = false, float delay = 0,
                                   float volume = kCurrent, float pitch = kCurrent, Vector3 position = {});
    static void stopAllEffects();
    static std::vector<AudioSource*> playingEffects();

    // --- settings, volumes within 0..1 ---
    static float masterVolume();
    static void setMasterVolume(float v);
    static float musicVolume();
    static void setMusicVolume(float v);
    static float effectsVolume();
    static void setEffectsVolume(float v);
    // One pitch for every effect: those playing now and later ones.
    static float effectsPitch();
    static void setEffectsPitch(float p);
    static float musicPitch();
    static void setMusicPitch(float p);

    // --- music ---
    // At once, after stopping what the music channel plays; a null clip only stops it.
    static void playMusic(const std::shared_ptr<AudioClip>& clip, bool loop = false);
    static void stopMusic();
    static AudioSource* musicSource();
};

}  // namespace engine
