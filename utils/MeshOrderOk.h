#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

// Puts a mesh among the sprites: its sorting layer and order. It can also
// place a fake blob shadow under the mesh.
class MeshOrderOk : public engine::Component {
public:
    // Template of the fake shadow; it must carry a BlobFakeParameter.
    engine::Ref<engine::SceneObject> blobFake;
    std::string layerName;
    int order = 0;
    // Its own mesh renderer, taken when created and at start.
    engine::Ref<engine::MeshRenderer> rend;

    void awake() override;
    void start() override;

    // A copy of the fake shadow under the mesh; bound by content.
    void istanziaOmbraFake();
};
