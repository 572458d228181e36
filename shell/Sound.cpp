#include "shell/Sound.h"

#include "engine/audio.h"

void Sound::notSlowMotionSound() {
    engine::AudioSource* s = source.get();
    if (s && s->isPlaying()) s->pitch = 1;
}
