#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// Mirrors the sprites of the hero's body parts.
class FlipPlayer : public engine::Component {
public:
    // Body-part objects, each with a sprite renderer. (scene)
    engine::Ref<engine::SceneObject> gamba_Destra;
    engine::Ref<engine::SceneObject> piede_Destro;
    engine::Ref<engine::SceneObject> gamba_sinistra;
    engine::Ref<engine::SceneObject> piede_sinistro;
    engine::Ref<engine::SceneObject> braccio_Destro_sopra;
    engine::Ref<engine::SceneObject> braccio_Destro_sotto;
    engine::Ref<engine::SceneObject> braccio_sinistra_sopra;
    engine::Ref<engine::SceneObject> braccio_sinistro_sotto;
    engine::Ref<engine::SceneObject> testa;
    // flipCharacter reads it and never changes it. (scene)
    bool isFlip = false;
    std::vector<engine::Ref<engine::SceneObject>> boxCollider;

    // With f = not isFlip: legs and feet mirrored horizontally by f, the head
    // always, the four arm parts vertically by f.
    void flipCharacter();
    // Callers switch the body colliders with it; it has no effect.
    void enableDisableBoxCollider(bool) {}
};
