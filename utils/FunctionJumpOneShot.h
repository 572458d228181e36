#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The pop effect: grow fast to scale_MAX, shrink toward scale_MIN, then hide
// the target at scale (0, 0, 1). Nothing advances it but its owner's calls
// to ScaleUpdate, once per frame or per physics step. Owners may also make
// one by plain construction, outside any scene object.
class FunctionJumpOneShot : public engine::Component {
public:
    FunctionJumpOneShot() = default;
    explicit FunctionJumpOneShot(engine::Ref<engine::SceneObject> target);

    // 1 grow, 2 shrink, anything else idle.
    int caso = 3;
    // Countdown of the current phase, seconds.
    float tempoDiRimpiciolimento = 0;
    // Length of the shrink phase, and of the grow phase while dealy is 0.
    float costanteRimpiciolimento = 0.15f;
    // Length of the grow phase while dealy is not 0.
    float costanteRimpiciolimentoFase2 = 0;
    engine::Ref<engine::SceneObject> scalaGame;
    float scale_MAX = 4;
    float scale_MIN = 2.8f;
    // Grow rate, per second.
    float speedSlow = 106.25f;
    float dealy = 0;

    // Hides the target and loads the grow countdown.
    void onStart();
    void ScaleStartScale();
    void ChangeCaso();
    void spriteRederTrue();
    void spriteRenderFalse();
    void ScaleUpdate();

private:
    float growLength() const { return dealy == 0 ? costanteRimpiciolimento : costanteRimpiciolimentoFase2; }
};
