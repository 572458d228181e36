#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A platform lever: once the rotation it watches has ended, it starts its
// list of translating platforms, once. It reacts to no contact itself.
class LevaControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> centerRotation;  // carries the watched rotation (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaTranslateObject;  // the platforms (scene)
    engine::Ref<CharacterMove> player;
    bool startEffettuato = false;

    void start() override;
    void fixedUpdate() override;

    void startTranslateElement();
    void delayControlStart() { startTranslateElement(); }
};
