#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

class CharacterMove;

// A level object that gives control back after an intro: it unlocks the
// hero's input timeInputStar seconds after it starts, and swaps two sprites
// 3 s before that.
class RipristinaInput : public engine::Component {
public:
    // The hero, found when the component starts.
    engine::Ref<CharacterMove> player;
    // Seconds after start at which input is unlocked.
    float timeInputStar = 0;
    // Sprite sources and the objects that take their sprites.
    engine::Ref<engine::SceneObject> changeSprite1;
    engine::Ref<engine::SceneObject> changeSprite2;
    engine::Ref<engine::SceneObject> goChange1;
    engine::Ref<engine::SceneObject> goChange2;

    void start() override;

    void ripristinaInput();
    void cambiaimmagini();
};
