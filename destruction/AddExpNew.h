#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

// Names the one explosion a projectile template leaves where it hits.
class AddExpNew : public engine::Component {
public:
    // True: the explosion keeps the impact's depth; false: it goes to z -7. (scene)
    bool isNoForceZPos = false;
    // The explosion to copy; nothing without one. (scene)
    engine::Ref<engine::SceneObject> esplosioneSelezionata;

    // A new copy of the explosion at the impact point.
    void eseguiEsplosione(engine::Vector3 pos);
};
