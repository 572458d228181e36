#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

// Alternates an attack clip (restartLoop seconds) with a looping idle clip
// (restartAttack seconds) on old_animation's clip player, from its start and
// again each time it becomes visible; earlier cycles are not stopped.
class AnimazioneVecchia : public engine::Component {
public:
    std::string nomeAnimazioneLoop;
    std::string nomeAnimazioneAttacco;
    float restartAttack = 4;
    float restartLoop = 1;
    float speedAnimationAttack = 1;
    float speedAnimationLoop = 2;
    engine::Ref<engine::SceneObject> old_animation;

    void start() override;
    void onBecameVisible() override;

    // Plays the clip nome looping at speed; nothing without the clip player or the clip.
    void startNomeaniazione(const std::string& nome, float speed);
    void startAttack();
    void restartLoop2();

private:
    void startCycle();
};
