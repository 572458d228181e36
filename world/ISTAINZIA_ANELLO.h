#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A ring placeholder: puts the standard fixed ring here when the editor gave none.
class ISTAINZIA_ANELLO : public engine::Component {
public:
    engine::Ref<engine::SceneObject> anellos;  // the ring already placed here (scene)

    void start() override;
};
