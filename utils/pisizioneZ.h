#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Pins its object's z to the depth set in the editor and, each time the
// object is enabled, places a copy of its effect template at a marker.
class pisizioneZ : public engine::Component {
public:
    bool isAzionaOk = true;
    float fixedZ = 0;
    // The template copied by azionaSparo.
    engine::Ref<engine::SceneObject> fireRight;
    // Where the copy goes.
    engine::Ref<engine::SceneObject> posRight;

    void onEnable() override;
    void fixedUpdate() override;

    void azionaSparo();
};
