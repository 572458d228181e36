#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A stream of bursting bubbles: a copy of `bollaDaIstanziare` every 0.2 s,
// each bursting past `maxUpper`.
class BolleSottoAcqua : public engine::Component {
public:
    // The bubble, carrying BollaEsplodi. (scene)
    engine::Ref<engine::SceneObject> bollaDaIstanziare;
    float maxUpper = 0;  // handed to every bubble (scene)

    void start() override;
    // Emits one bubble and schedules the next.
    void IstanziaBolla();
};
