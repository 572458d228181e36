#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The pop of FunctionJumpOneShot as a component stepped every frame,
// optionally repeating and optionally on the height only. Content starts it
// through ScaleStartScale (or by setting caso to 1).
class z_Scale_Repeater : public engine::Component {
public:
    // 1 grow, 2 shrink, anything else idle.
    int caso = 3;
    float tempoDiRimpiciolimento = 0;
    float costanteRimpiciolimento = 0.15f;
    float costanteRimpiciolimentoFase2 = 0;
    engine::Ref<engine::SceneObject> scalaGame;
    float scale_MAX = 4;
    float scale_MIN = 2.8f;
    float speedSlow = 106.25f;
    float dealy = 0;
    // Start a new grow phase after each shrink phase.
    bool isLoop = false;
    // Animate the height only; width and depth are drawn to 1.
    bool resizeRettangolare = false;

    void update() override;

    void onStart();
    void ScaleStartScale();
    void spriteRederTrue();
    void spriteRenderFalse();
    void ScaleUpdate();

private:
    float growLength() const { return dealy == 0 ? costanteRimpiciolimento : costanteRimpiciolimentoFase2; }
    engine::Vector3 targetScale(float v) const;
};
