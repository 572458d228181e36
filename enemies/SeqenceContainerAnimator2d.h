#pragma once

#include <string>

#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// One entry of a sprite enemy gun's fire sequence. A plain record, made in code.
struct SeqenceContainerAnimator2d {
    std::string nome_animazione;
    float speed_animazione = 0;
    engine::Ref<engine::SceneObject> colpoGO;
    engine::Ref<engine::SceneObject> posizione_Partenza_Colpo;
    int max_Ripetizioni = 0;
    int currentRipetizioni = 0;
    float tempi_Di_Ripartenza_animazioni = 0;  // seconds until the gun's next fire step
    float speed_colpo = 0;
    engine::Ref<engine::SceneObject> tipo_fumo_da_eseguire;

    // Equality on purpose, as in the 3D entries.
    bool isMaxSequenzaRaggiunta() const { return currentRipetizioni == max_Ripetizioni; }
};
