#pragma once

#include <string>

#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// One entry of a 3D enemy's fire sequence: a shot kind used sequenzaMax
// times before the next entry. A plain record, made in code.
struct SequenceFireEnemy {
    engine::Ref<engine::SceneObject> posizionePartenzaColpo;
    engine::Ref<engine::SceneObject> effectStartColpo;
    float delayStartColpo = 0;  // seconds between the fire command and the shot
    bool isColpoFire = false;   // copied from the editor; nothing reads it
    engine::Ref<engine::SceneObject> prefabColpoNemico;
    float tempoDiRipetizione = 0;  // seconds until the next attack
    int sequenzeAvvenute = 0;
    int sequenzaMax = 0;
    std::string nomeAnimazioneAssociata;
    float speedAnimazioneAssociata = 0;

    // Equality on purpose: a count past the maximum, or a negative maximum,
    // never counts as used up.
    bool isMaxRaggiunta() const { return sequenzeAvvenute == sequenzaMax; }
    void svuotaSequenza() { sequenzeAvvenute = 0; }
};
