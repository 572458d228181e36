#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// The controller of a 3D-modelled enemy or boss: its shot and muzzle-effect
// templates, which the pool registry pools at set-up.
class Animazione3d : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> colpiPrefabs;
    std::vector<engine::Ref<engine::SceneObject>> listaEffettiStartColpo;
};
