#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class CharacterMove;

// A checkpoint of the level (an object with a 3D trigger shape). Touching it
// offers the checkpoint restart panel; buying the restart writes the restart
// record through the hero and reloads the level.
class RestartByVideoScript : public engine::Component {
public:
    // Price in white, blue and red coins. (scene)
    std::vector<int> costoRipartenza{0, 0, 0};
    // The checkpoint restart panel; found under "Canvas" at start when unset. (scene)
    engine::Ref<engine::SceneObject> panelRestartByVideo;
    // The checkpoint's tag. (scene)
    int tag_restart = -1;
    // This checkpoint's restart has been bought.
    bool isEnableRestart = false;
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Buys the restart at this checkpoint, once.
    void salvaRestart();
    void setIsEnableRestart(bool enable);
    bool isEneableStartCheck() const { return isEnableRestart; }
    int getTagRestart() const { return tag_restart; }
};
