#pragma once
// Visibility of renderers, tested once a frame in the render phase: a
// renderer is visible while its world bounds meet the view of any enabled
// camera, disabled renderers included. Each change calls onBecameVisible or
// onBecameInvisible on every component of the renderer's object. Renderers
// start invisible; deactivation makes them invisible without calling the
// inactive object's components, and after reactivation the next test calls
// onBecameVisible again if the renderer is in view.
//
// A renderer whose bounds did not change is tested again only when a camera
// moved or changed its view (or a camera came or went).

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/math.h"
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

    // Renderers join when they first exist on an active object; joining again does nothing.
    void track(Renderer* r);

private:
    struct Tracked {
        Ref<Renderer> renderer;
        bool sprite = false;  // a plain sprite renderer: its bounds follow its transform and local box
        bool tested = false;  // false until the first test, and again while the object is inactive
        std::uint64_t transformVersion = 0;
        Vector2 localMin, localMax;  // sprites: the local box at the last test
        std::optional<Bounds> bounds;  // at the last test
    };
    // What a camera's test depends on.
    struct View {
        Ref<Camera> camera;
        std::uint64_t transformVersion = 0;
        bool orthographic = false;
        float orthographicSize = 0, fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, aspect = 0;
        Camera::Frustum frustum;  // worked out once a test, not once a renderer
        bool operator==(const View& o) const;
    };
    // Takes the enabled cameras' views; true when they differ from the last test's.
    bool refreshViews();
    // Updates the entry's bounds; true when they differ from the last test's.
    bool refreshBounds(Tracked& t, const Renderer& r);
    bool seen(const std::optional<Bounds>& b) const;
    void notify(Renderer& r, bool visible);

    std::vector<Tracked> tracked_;
    // The life tokens of tracked renderers: a token outlives its renderer while
    // a reference holds it, so it is never reused for another renderer.
    std::unordered_set<const LifeToken*> members_;
    std::vector<View> views_, nextViews_;  // the last test's, and this one's being gathered
};

}  // namespace engine
