#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

// One half of a two-switch sensor: any 2D shape inside it holds one flag of
// the sensor's CheckController on.
class CheckSetter : public engine::Component {
public:
    int checkNumber = 1;                               // 1 or 2 (scene)
    engine::Ref<engine::SceneObject> checkController;  // carries the CheckController (scene)

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

private:
    void setFlag(bool on);
};
