#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A wall button: when every preceding button has been pressed, it lights up
// and sets off its list of traps. Content binds its press.
class ButtonAziona : public engine::Component {
public:
    engine::Ref<engine::SceneObject> accendiBottone;  // the lit picture, off at start (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaDaDistruggere;  // traps with MultiExplosionScript (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaBottoniPrecedenti;  // (scene)
    bool isButtonPremuto = false;

    void start() override;

    void azionaBottone();
    bool isButtonPremutoQuestion() const { return isButtonPremuto; }
    bool isBottoniPrecedentiPremuti() const;
};
