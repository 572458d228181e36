#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class LineRenderer;
class Material;
class Mesh;
}  // namespace engine

class CharacterMove;
class ExplosionThread;

// A living water surface: a row of nodes joined by damped springs, simulated
// once per physics step, drawn as a line along the top and one quad per
// column. Every even column carries a "Trigger" with a WaterDetector that
// feeds the hero's fall into the surface.
class Water : public engine::Component {
public:
    // ---- nodes
    engine::Ref<engine::LineRenderer> Body;
    std::vector<float> xpositions, ypositions, velocities, accelerations;
    // The rest state, taken right after the build.
    std::vector<float> xpositions2, ypositions2, velocities2, accelerations2;

    // ---- columns
    std::vector<engine::Ref<engine::SceneObject>> meshobjects;
    // One entry per column; only even columns hold a trigger.
    std::vector<engine::Ref<engine::SceneObject>> colliders;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    std::vector<std::shared_ptr<engine::Mesh>> meshes1;  // never filled

    // ---- settings
    engine::Ref<engine::SceneObject> splash;  // not used (scene)
    std::shared_ptr<engine::Material> mat;    // the top line's material (scene)
    // The column template: a mesh filter and a renderer. (scene)
    engine::Ref<engine::SceneObject> watermesh;
    static constexpr float springconstant = 0.008f;
    float damping = 0.05f;
    static constexpr float spread = 0.04f;
    static constexpr float z = -0.8f;  // depth of every line point and vertex
    float baseheight = 0;              // the rest height: the top of the water
    float left = 0;
    float bottom = 0;
    // Height of the surface band. (scene)
    float ondaSize = 0.01f;
    // Its renderer's bounds give the water's width. (scene)
    engine::Ref<engine::SceneObject> sizeWater;
    int nodecount = 0;

    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> acqua;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    std::shared_ptr<ExplosionThread> expThread;  // made at start, not used further
    // Splash bookkeeping nothing reads.
    int countPos = 0;
    float posInstance = 0;
    int countSplash = 0;

    void start() override;
    void fixedUpdate() override;

    // Builds the line, the columns and their triggers; returns the water's own object.
    engine::SceneObject* SpawnWater(float Left, float Width, float Top, float Bottom);
    // Adds velocity to the node nearest to xpos; nothing outside the nodes.
    void Splash(float xpos, float velocity);
    // Back to the rest state, the column meshes flat at once.
    void resetVelocty();
    void copiaArrayIniziali();
    void ripristinaArrayIniziali();
    void UpdateMeshes();
    const std::vector<engine::Ref<engine::SceneObject>>& getColliders() const { return colliders; }

private:
    void stepSprings();
    void spreadWaves();
    bool atRest() const;
    // The line and the columns show the surface lying still (set by a step).
    bool restShown_ = false;
    // One height difference per edge, reused by the eight spreading passes.
    std::vector<float> edgeDeltas_;
};
