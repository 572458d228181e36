#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine
class CharacterMove;

// A second way out of a level section: when the hero touches it holding the
// level's three gems (and, if so set, with the boss dead) it stops him and
// switches on a loading object that takes the game on. It opens once.
class SceneTO : public engine::Component {
public:
    // The boss does not matter for this exit. (scene)
    bool isBossIninfluente = false;
    float timeDelay = 0;  // (scene) not read
    // Switched on when the exit opens. (scene)
    engine::Ref<engine::SceneObject> loadingScene;
    // The exit needs the boss dead. (scene)
    bool isBossdeath = false;
    engine::Ref<engine::SceneObject> boss;  // (scene)
    std::string nameSceneTo;      // (scene) not read
    std::string nameSceneReturn;  // (scene) not read
    // The exit has opened; it never re-arms.
    bool isGiaEntrato = false;
    engine::Ref<CharacterMove> playerX;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override { tocca(other); }
    void onTriggerStay(engine::Collider& other) override { tocca(other); }

    void cambioScena() {}

private:
    void tocca(engine::Collider& other);
    bool apre() const;
};
