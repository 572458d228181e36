#pragma once

#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The scale pulse of a coin counter: grows toward scale_MAX, shrinks back to
// scale_MIN, then idles. A plain object owned by its maker, which steps it.
class CoinsScale {
public:
    // 1 growing, 2 shrinking, 3 idle.
    int caso = 3;
    float costanteRimpiciolimento = 0.15f;  // seconds of a phase
    float costanteRimpiciolimentoFase2 = 0;  // seconds of a phase when dealy is not 0
    engine::Ref<engine::SceneObject> scalaGame;
    float scale_MAX = 4;
    float scale_MIN = 2.8f;
    float speedSlow = 106.25f;  // growth rate, per second
    float dealy = 0;

    explicit CoinsScale(engine::SceneObject* oggetto);

    void onStart();
    void ScaleStartScale();
    void ChangeCaso() { caso = 2; }
    // One step of the pulse by the frame time.
    void ScaleUpdate();
    float getTempoDiRimpiciolimento() const { return tempoDiRimpiciolimento; }

private:
    float tempoDiRimpiciolimento = 0;
    float phaseLength() const { return dealy == 0 ? costanteRimpiciolimento : costanteRimpiciolimentoFase2; }
};
