#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

// Picks which of three stories a story scene shows, by the stored integer
// "tag_storia_total".
class GestoreStartFumetto : public engine::Component {
public:
    static constexpr int tag_storia_iniziale = 1;
    static constexpr int tag_storia_drago = 2;
    static constexpr int tag_storia_scorpione_trasformazione = 3;
    inline static const std::string tag_storia = "tag_storia_total";

    engine::Ref<engine::SceneObject> storiaIniziale, storiaDrago, stroiaScorpioneTrasform;

    // 2 the dragon story, 1 the opening story, anything else (an absent key
    // included) the scorpion story; the other two are left as they are.
    void avviaScenaCorretta();
    void returnToScene() {}
};
