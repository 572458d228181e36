#pragma once
// Visibility of renderers, tested once a frame in the render phase: a
// renderer is visible while its world bounds meet the view of any enabled
// camera, disabled renderers included. Each change calls onBecameVisible or
// onBecameInvisible on every component of the renderer's object. Renderers
// start invisible; deactivation makes them invisible without calling the
// inactive object's components, and after reactivation the next test calls
// onBecameVisible again if the renderer is in view.

#include <vector>

#include "engine/game.h"
#include "engine/object_ref.h"

namespace engine {

class Renderer;

class Visibility : public Module {
public:
    void render() override;

    // Runs the test now; the frame runs it in its render phase.
    void update();
    // Every live renderer on a loaded object, in the order they first existed
    // (what a drawer sorts by layer and order).
    std::vector<Renderer*> renderers();

    // Renderers join when they first exist on an active object.
    void track(Renderer* r);

private:
    std::vector<Ref<Renderer>> renderers_;
};

}  // namespace engine
