#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A chain's own settings, read by the hero's rope control at a grab: on the
// chain's first link for everything but the corner rule, which is read on
// the chain's parent object.
class InfoChains : public engine::Component {
public:
    // Carries an AnimatorBaseController whose frozen ring path the grab starts. (scene)
    engine::Ref<engine::SceneObject> followPathStart;
    // The chain may be grabbed only while the hero's front sensor touches terrain. (scene)
    bool isInCorner = false;
    // The point the hero hangs from. (scene)
    engine::Ref<engine::SceneObject> followPosizioneSullaCatena;
    // Carries the RotateAnimationController a grab turns. (scene)
    engine::Ref<engine::SceneObject> centerRotation;
    float speedAutoclimbing = 0;          // (scene)
    bool isAnelloAggrappamentoSinistro = false;  // (scene)
    bool isAnelloAggrappamentoDestro = false;    // (scene)

    void setIsInCorner(bool corner) { isInCorner = corner; }
    int getCountStart() const { return countStart; }
    void setCountStart(int count) { countStart = count; }
    // Turns centerRotation and flips countStart between 0 and 1.
    void startRotation();

private:
    int countStart = 0;
};
