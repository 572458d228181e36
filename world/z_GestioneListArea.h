#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// The level's area manager, on the object tagged "GestioneArea": told the
// current area, it keeps the two behind it, it and the next one on, the rest off.
class z_GestioneListArea : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> listArea;  // index = area number (editor)

    void settaAreaCorrente(int currentArea);
    // The start-of-level reset: areas 0 and 1 on, the rest off.
    bool isCurrentAreaUgualeA0(int currentArea);
};
