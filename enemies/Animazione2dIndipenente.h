#pragma once

#include <string>

#include "enemies/SequenceContainerAnimator2dLista.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// Plays named states on a state machine and stops its playback once the
// state has played to its end.
class Animazione2dIndipenente : public engine::Component {
public:
    SequenceContainerAnimator2dLista seq_container2d;  // only stored
    engine::Ref<engine::Animator> animazioneObjectAnimator;

    void fixedUpdate() override;

    void inizialiazzaSequenceContainer(const SequenceContainerAnimator2dLista& sequenceContainer,
                                       const engine::Ref<engine::Animator>& animazioneObjectAnimator);
    // isAttacco is not used.
    void olt_startAnimation_without_colpo(float speedAnimation, const std::string& nomeAnimazione, bool isAttacco);
};
