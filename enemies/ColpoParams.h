#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A shot definition handed to the scorpion king's clip events: its shot
// templates with their speeds and muzzle effects, taken in turn. The turn
// lives on the definition object, so every clip that names it shares it.
class ColpoParams : public engine::Component {
public:
    int numeroColpo = 0;    // the next template
    bool autoincrement = true;
    int select_colpo = 0;   // the template last chosen; speed and effect follow it
    std::string nomeAnimazione;  // not read
    std::vector<engine::Ref<engine::SceneObject>> listaColpi;
    std::vector<float> speedColpi;
    std::vector<engine::Ref<engine::SceneObject>> expColpo;

    // The next template, or null for an empty list.
    engine::SceneObject* getColpo();
    engine::SceneObject* getColpoNoIncremnte();
    // Effect and speed of the template last chosen; null and 0 past their lists.
    engine::SceneObject* getExpColpo() const;
    float getSpeedColpo() const;
};
