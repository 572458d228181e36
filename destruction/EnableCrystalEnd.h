#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}
class CharacterMove;
class z_audio_effect;

// The crystal at the end of a level, on a child of the end-of-level trigger:
// holds the teleport sound that the trigger starts when the hero arrives,
// and lights green when he arrives holding its gem.
class EnableCrystalEnd : public engine::Component {
public:
    // The sound player on the child "AudioTeleport"; found at start.
    engine::Ref<z_audio_effect> audioEffect;
    // The child "AudioTeleport", hidden at start.
    engine::Ref<engine::SceneObject> goSoundEnd;
    // Which gem (1, 2 or 3) lights this crystal. (scene)
    int diamante_number = 1;

    void start() override;
    // Shows the sound object; the first time, lets the sound play.
    void startAudioEnergy();
    // The hero's body lights the crystal when he holds gem diamante_number.
    void onTriggerEnter(engine::Collider& other) override;
    // Switches on the child "EnableGreen", when there is one.
    void activeCrystal();

private:
    engine::Ref<CharacterMove> player;
    bool isActiveSound = false;
};
