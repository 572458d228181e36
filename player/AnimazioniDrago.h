#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The dragon's two wings, stopped while the game is paused.
class AnimazioniDrago : public engine::Component {
public:
    engine::Ref<engine::SceneObject> animazioneAla1;  // (scene)
    engine::Ref<engine::SceneObject> animazioneAla2;  // (scene)

    void stopAla();
    void restartAla();

private:
    void setWingSpeed(float speed);
};
