#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// An area's entry trigger: the hero's shape entering tells the area manager
// this area's number. Its direct children (the area's enemies) form a list
// that can be switched as a whole.
class z_zListActive : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> listaNemiciNellArea;
    engine::Ref<engine::SceneObject> gestoreAree;
    int numeroArea = 0;  // editor
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    void getAllChild();
    // Content entry points.
    void ActiveAllEnemy();
    void deActiveAllEnemy();
    // Not a contact handler (the engine's is onTriggerExit2D, spelt apart by
    // its argument type); nothing calls it.
    void onTriggerExit2DArea(engine::Collider2D& other);
};
