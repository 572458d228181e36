#include "world/Water.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "destruction/ExplosionThread.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "world/WaterDetector.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Rounds half to the even neighbour, as the column count and the splash index do.
int waterRoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// The four corners of column i: the two nodes on top, the bottom under them.
// A column that has its four corners already is compared and written in place,
// as the list's own assignment would do it (the same bits are no change, any
// other values one change), without the list's calls.
void waterShapeColumn(engine::Mesh& m, const std::vector<float>& xs, const std::vector<float>& ys, std::size_t i,
                      float bottom) {
    const engine::Vector3 corners[4] = {{xs[i], ys[i], Water::z},
                                        {xs[i + 1], ys[i + 1], Water::z},
                                        {xs[i], bottom, Water::z},
                                        {xs[i + 1], bottom, Water::z}};
    const engine::VertexList& now = m.vertices;
    if (now.size() != 4) {
        m.vertices = {corners[0], corners[1], corners[2], corners[3]};
        return;
    }
    if (std::memcmp(now.data(), corners, sizeof corners) == 0) return;
    std::memcpy(m.vertices.data(), corners, sizeof corners);
}

// Four floats in the processor's vector lanes; the sums on them are lane by
// lane, with the rounding of the single sums.
using WaterLanes = float __attribute__((vector_size(16)));
constexpr std::size_t kWaterLanes = 4;
WaterLanes loadLanes(const float* p) {
    WaterLanes l;
    std::memcpy(&l, p, sizeof l);
    return l;
}
void storeLanes(float* p, WaterLanes l) { std::memcpy(p, &l, sizeof l); }

}  // namespace

void Water::start() {
    boxCollider = getComponent<engine::BoxCollider2D>();
    SceneObject* sizer = sizeWater.get();
    engine::Renderer* sizeRenderer = sizer ? sizer->getComponent<engine::Renderer>() : nullptr;
    SceneObject* columnTemplate = watermesh.get();
    if (!sizeRenderer || !columnTemplate || !columnTemplate->getComponent<engine::MeshFilter>()) {
        engine::Log::error(describe() + ": needs sizeWater with a renderer and watermesh with a mesh filter; no surface built");
        return;
    }
    const float width = sizeRenderer->bounds().size().x;
    const Vector3 p = object().position();
    acqua = SpawnWater(p.x, width, p.y + ondaSize, p.y);
    if (SceneObject* hero = SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    expThread = std::make_shared<ExplosionThread>(player.get());
    copiaArrayIniziali();
}

SceneObject* Water::SpawnWater(float Left, float Width, float Top, float Bottom) {
    object().addComponent<engine::BoxCollider2D>();
    engine::BoxCollider2D* box = getComponent<engine::BoxCollider2D>();
    // Offset and size are world values set as they are, on the object's own shape.
    box->offset = engine::Vector2{Left + Width * 0.5f, (Top + Bottom) * 0.5f};
    box->size = engine::Vector2{Width, Top - Bottom};
    box->isTrigger = true;

    const int edgecount = waterRoundEven(Width);
    // A water too narrow for one column has no nodes: x = Left + i * Width / 0 would make NaN nodes.
    if (edgecount <= 0) {
        nodecount = 0;
        return &object();
    }
    nodecount = edgecount + 1;

    engine::LineRenderer* line = object().addComponent<engine::LineRenderer>();
    Body = line;
    if (mat) {
        line->setMaterial(mat);
        line->material()->setRenderQueue(5);
    }
    line->setPositionCount(nodecount);
    line->setWidth(0.1f, 0.1f);

    const auto n = static_cast<std::size_t>(nodecount);
    xpositions.assign(n, 0);
    ypositions.assign(n, Top);
    velocities.assign(n, 0);
    accelerations.assign(n, 0);
    const auto columns = static_cast<std::size_t>(edgecount);
    meshobjects.assign(columns, {});
    colliders.assign(columns, {});
    meshes.assign(columns, {});
    baseheight = Top;
    left = Left;
    bottom = Bottom;

    for (std::size_t i = 0; i < n; ++i) {
        xpositions[i] = Left + static_cast<float>(i) * Width / static_cast<float>(edgecount);
        line->setPosition(static_cast<int>(i), {xpositions[i], Top, z});
    }

    const float columnWidth = Width / static_cast<float>(edgecount);
    for (std::size_t i = 0; i < columns; ++i) {
        auto mesh = std::make_shared<engine::Mesh>();
        waterShapeColumn(*mesh, xpositions, ypositions, i, bottom);
        mesh->setUV({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
        mesh->setTriangles({0, 1, 3, 3, 2, 0});
        mesh->markDynamic();
        meshes[i] = mesh;

        SceneObject* column = SceneObject::instantiate(*watermesh.get(), Vector3{}, engine::Quaternion::identity());
        column->getComponent<engine::MeshFilter>()->mesh = mesh;
        column->setParent(&object(), true);
        meshobjects[i] = column;

        if (i % 2 == 0) {
            SceneObject* trigger = SceneObject::create("Trigger", &object());
            trigger->setPosition({(static_cast<float>(i) + 0.5f) * Width / static_cast<float>(edgecount) + Left, Top - 0.5f, 0});
            trigger->setLocalScale({columnWidth, 1, 1});
            trigger->addComponent<engine::BoxCollider2D>()->isTrigger = true;
            trigger->addComponent<WaterDetector>();
            colliders[i] = trigger;
        }
    }
    return &object();
}

// ------------------------------------------------------------ simulation

void Water::fixedUpdate() {
    if (nodecount == 0) return;
    // A step of a surface lying exactly still rewrites every value with itself,
    // so once the line and the columns show that stillness it can be left out.
    if (restShown_ && atRest()) return;
    stepSprings();
    spreadWaves();
    UpdateMeshes();
    restShown_ = atRest();
}

bool Water::atRest() const {
    // Bit for bit what a step leaves unchanged: heights at the rest height,
    // velocities +0 and accelerations -0 (the spring's negated +0). A rest
    // height of -0 would turn into +0, a non-finite damping into NaN.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    const std::uint32_t rest = bits(baseheight);
    if (rest == bits(-0.0f) || !std::isfinite(damping) || !std::isfinite(baseheight)) return false;
    const std::uint32_t plusZero = bits(0.0f), minusZero = bits(-0.0f);
    const std::size_t n = ypositions.size();
    if (velocities.size() != n || accelerations.size() != n) return false;
    // Checked eight nodes at a time without a branch per node, so that the test
    // runs on vector lanes however short the surface; the last eight may overlap
    // the eight before them. A moving surface leaves at its first eight that differ.
    const float* y = ypositions.data();
    const float* v = velocities.data();
    const float* a = accelerations.data();
    const auto differs = [&](std::size_t i) {
        return (bits(y[i]) ^ rest) | (bits(v[i]) ^ plusZero) | (bits(a[i]) ^ minusZero);
    };
    constexpr std::size_t kLanes = 8;
    const auto eightDiffer = [&](std::size_t at) {
        std::uint32_t differ = 0;
        for (std::size_t i = 0; i < kLanes; ++i) differ |= differs(at + i);
        return differ != 0;
    };
    if (n < kLanes) {
        std::uint32_t differ = 0;
        for (std::size_t i = 0; i < n; ++i) differ |= differs(i);
        return differ == 0;
    }
    std::size_t at = 0;
    for (; at + kLanes <= n; at += kLanes)
        if (eightDiffer(at)) return false;
    return at == n || !eightDiffer(n - kLanes);
}

void Water::stepSprings() {
    // Four nodes at a time in vector lanes, each lane with the plain sums; the
    // line then takes the new heights in one pass through one access.
    const std::size_t n = xpositions.size();
    float* y = ypositions.data();
    float* v = velocities.data();
    float* a = accelerations.data();
    std::size_t i = 0;
    for (; i + kWaterLanes <= n; i += kWaterLanes) {
        const WaterLanes height = loadLanes(y + i), speed = loadLanes(v + i);
        const WaterLanes force = springconstant * (height - baseheight) + speed * damping;
        const WaterLanes pull = -force;
        storeLanes(a + i, pull);
        storeLanes(y + i, height + speed);
        storeLanes(v + i, speed + pull);
    }
    for (; i < n; ++i) {
        const float force = springconstant * (y[i] - baseheight) + v[i] * damping;
        a[i] = -force;
        y[i] += v[i];
        v[i] += a[i];
    }
    engine::LineRenderer* line = Body.get();
    const std::size_t shown = line ? std::min(n, line->positions.size()) : 0;
    if (shown > 0) {
        Vector3* points = line->positions.data();
        for (std::size_t k = 0; k < shown; ++k) points[k] = {xpositions[k], y[k], z};
    }
}

void Water::spreadWaves() {
    // Each pass pulls every node towards both neighbours by the same deltas the
    // two-array form gives: the right delta of node i is exactly minus the left
    // delta of node i + 1, so one difference per edge serves both, and each node
    // takes its two deltas in the same order (from the left neighbour, then the
    // right). The edge differences are all taken before the heights move.
    // Four nodes go at a time, each lane doing its own node's sums as the plain
    // loop does them, so every value keeps its bits.
    const std::size_t n = ypositions.size();
    if (n < 2) return;
    edgeDeltas_.resize(n - 1);
    float* y = ypositions.data();
    float* v = velocities.data();
    float* e = edgeDeltas_.data();
    const std::size_t edges = n - 1;
    for (int pass = 0; pass < 8; ++pass) {
        std::size_t k = 0;
        for (; k + kWaterLanes <= edges; k += kWaterLanes)
            storeLanes(e + k, spread * (loadLanes(y + k + 1) - loadLanes(y + k)));
        for (; k < edges; ++k) e[k] = spread * (y[k + 1] - y[k]);
        v[0] += e[0];
        y[0] += e[0];
        std::size_t i = 1;
        for (; i + kWaterLanes <= edges; i += kWaterLanes) {
            const WaterLanes left = loadLanes(e + i - 1), right = loadLanes(e + i);
            storeLanes(v + i, (loadLanes(v + i) - left) + right);
            storeLanes(y + i, (loadLanes(y + i) - left) + right);
        }
        for (; i < edges; ++i) {
            v[i] = (v[i] - e[i - 1]) + e[i];
            y[i] = (y[i] - e[i - 1]) + e[i];
        }
        v[n - 1] -= e[n - 2];
        y[n - 1] -= e[n - 2];
    }
}

void Water::UpdateMeshes() {
    for (std::size_t i = 0; i < meshes.size(); ++i)
        if (engine::Mesh* m = meshes[i].get()) waterShapeColumn(*m, xpositions, ypositions, i, bottom);
}

// ---------------------------------------------------------------- splash

void Water::Splash(float xpos, float velocity) {
    ++countSplash;
    if (nodecount == 0) return;
    const float first = xpositions.front(), last = xpositions.back();
    if (xpos < first || xpos > last) return;
    const int index = waterRoundEven((xpos - first) / (last - first) * static_cast<float>(nodecount - 1));
    velocities[static_cast<std::size_t>(index)] += velocity;
}

// ------------------------------------------------------------ rest state

void Water::copiaArrayIniziali() {
    xpositions2 = xpositions;
    ypositions2 = ypositions;
    velocities2 = velocities;
    accelerations2 = accelerations;
}

void Water::ripristinaArrayIniziali() {
    restShown_ = false;  // the line still shows the heights before
    xpositions = xpositions2;
    ypositions = ypositions2;
    velocities = velocities2;
    accelerations = accelerations2;
}

void Water::resetVelocty() {
    ripristinaArrayIniziali();
    std::fill(velocities.begin(), velocities.end(), 0.0f);
    std::fill(accelerations.begin(), accelerations.end(), 0.0f);
    UpdateMeshes();
}

ENGINE_REGISTER_COMPONENT(Water, r) {
    r.field("splash", &Water::splash);
    r.field("mat", &Water::mat);
    r.field("watermesh", &Water::watermesh);
    r.field("damping", &Water::damping);
    r.field("ondaSize", &Water::ondaSize);
    r.field("sizeWater", &Water::sizeWater);
    r.field("baseheight", &Water::baseheight);
    r.field("left", &Water::left);
    r.field("bottom", &Water::bottom);
    r.field("nodecount", &Water::nodecount);
    r.field("ypositions", &Water::ypositions);
    r.field("velocities", &Water::velocities);
    r.field("countSplash", &Water::countSplash);
    r.method("resetVelocty", &Water::resetVelocty);
    r.method("copiaArrayIniziali", &Water::copiaArrayIniziali);
    r.method("ripristinaArrayIniziali", &Water::ripristinaArrayIniziali);
    r.method("UpdateMeshes", &Water::UpdateMeshes);
}
