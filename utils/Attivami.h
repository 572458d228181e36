#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows oggettoDaAtttivare each time its own object is enabled.
class Attivami : public engine::Component {
public:
    engine::Ref<engine::SceneObject> oggettoDaAtttivare;

    void onEnable() override;
};
