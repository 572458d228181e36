#pragma once

#include "engine/object_ref.h"
#include "engine/scene_object.h"

// One entry of an object list together with its place in that list; the
// empty record holds no object and index 0.
struct GameEIndice {
    engine::Ref<engine::SceneObject> go;
    int indice = 0;
};
