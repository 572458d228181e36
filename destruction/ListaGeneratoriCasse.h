#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// The numbered crate generators of a level ("1x-1GeneratoreCassa0", 1, ...).
class ListaGeneratoriCasse : public engine::Component {
public:
    static constexpr const char* kPrefix = "1x-1GeneratoreCassa";

    int countMax = 10;  // (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaGeneratoriCassa;

    void start() override;
    void reperimentoConDelay();
    // The nearest listed generator left of the collider, else the first listed.
    engine::SceneObject* getGeneratoreMinorDistance(engine::SceneObject* collider) const;
    void GeneraCassa(engine::SceneObject* collider);
};
