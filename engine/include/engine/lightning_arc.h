#pragma once
// A lightning arc between two points, drawn with the line renderer of its
// object and re-shaped every frame. Every object whose collision shape (2D or
// 3D, triggers included) lies across the arc is struck: it receives the
// arc's hit message by name, with a LightningArcHit as the argument.
//
// A handler registers a method taking the record by value or const reference:
//   void onArc(const engine::LightningArcHit& hit);
//   r.method("onArc", &Target::onArc);   // and the arc's hitMessage = "onArc"

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class LightningArc;
class LineRenderer;

// What a struck object is told. The references may be missing when a
// handler is called by other code without an arc.
struct LightningArcHit {
    Ref<SceneObject> object;  // the struck object (the shape's own object)
    Vector3 point;            // where the arc first met it, world space
    Ref<LightningArc> arc;    // the arc that struck it
};

class LightningArc : public Component {
public:
    static constexpr const char* kDefaultHitMessage = "OnLightningArcHit";
    static constexpr int kMaxStrikes = 16;

    // --- settings ---
    // The arc starts at this object; when it is not set, at the arc's own object.
    Ref<SceneObject> startObject;
    // The arc ends at this object; when it is not set, at endPosition (world).
    Ref<SceneObject> endObject;
    Vector3 endPosition;
    int segments = 10;        // line pieces between the ends (at least 1)
    float amplitude = 0.25f;  // largest sideways jolt of an inner point, world units
    // Method name the struck objects receive; empty: the arc strikes silently.
    std::string hitMessage = kDefaultHitMessage;
    int hitLayers = ~(1 << 2);  // every layer but "Ignore Raycast"

    Vector3 startPoint() const;
    Vector3 endPoint() const;
    // Re-shapes the line and strikes what lies across the arc now. Runs by
    // itself once a frame while the arc is on.
    void discharge();
    // The strikes of the latest discharge, nearest the start first.
    const std::vector<LightningArcHit>& lastStrikes() const { return strikes_; }

    void awake() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    LineRenderer* line() const;
    void reshape(Vector3 a, Vector3 b);
    void findStrikes(Vector3 a, Vector3 b);
    bool isOwnShape(const SceneObject* o) const;
    std::vector<LightningArcHit> strikes_;
};

}  // namespace engine
