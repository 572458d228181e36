// The sound classes content and buttons may name, with their fields and methods.
#include <gtest/gtest.h>

#include "support/RegistrationCheck.h"

// Hands expectRegistered a table of class names, each with its fields and then its methods. The
// names are plain strings, so the compiler does not notice when a class and its table row drift
// apart; this test does.
TEST(SoundRegistration, ClassesFieldsAndMethods) {
    // Spellings such as "enablSlowSound" and "slowDeactvie" are the registered names, so
    // correcting one means changing the registration and whatever refers to it together. An empty
    // list means that no fields or methods are asked for.
    expectRegistered({
        {"AudioManager", {"list_sprites", "isSlow"}, {"disableSlowSound", "enablSlowSound", "pauseAllSound", "resumeAllSound"}},
        {"z_PreLoadSoundAndLevel", {"blackScreen"}, {"preloadExplosion"}},
        {"PrelodSounFx", {"start_with_delay", "isNoInStart", "isNoInCrash", "audioX"},
         {"preloadSound", "restartSound", "startSound"}},
        {"SoundPreloadEnemy", {"lstSnd"}, {}},
        {"Manager", {}, {"colpiNemici", "loadOnLatency", "unloadSprite_and_destroy_gameObject"}},
        {"ControlAudioSource", {"delay", "speed", "startVolume", "isLoop"},
         {"playAudio", "stopAudio", "slowActive", "slowDeactvie"}},
        {"z_audio_effect", {"isAudioActive", "audioGo", "objectREalPosition", "speedSound"},
         {"startEsterno", "playSoundInstance", "stopSound", "stopDefinitivo"}},
        {"ControlMusic", {"audioData"}, {"startAudio", "stopImmediately", "stopAudioFade"}},
        {"SoundController", {},
         {"isStartMusic", "isStartSfx", "delay_isStartMusic", "delay_isStartSound", "enableDisableMusic",
          "enableDisableSFX"}},
        {"linkMusic", {}, {}},
    });
}
