/*
 * Draws the water as a distorted picture of the scene. A second camera, copied from the target
 * camera, renders into a texture, and a quad shows that texture through a material with two
 * displacement maps. mTargetCameraNull builds the camera, texture, quad and material in that
 * order, since each step uses the one before. After that fixedUpdate keeps the quad in line with
 * the target camera and sends the current settings to the shader.
 */
#include "world/WaterFX.h"

#include <vector>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

using engine::Camera;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kWaterEffectDepth = -4;
constexpr float kWaterEffectSizeScale = 1.18f;
constexpr int kWaterTextureDepthBits = 4;
constexpr const char* kWaterPlaneName = "WaterPlane";
}  // namespace

// ------------------------------------------------------------------ set-up

void WaterFX::mTargetCameraNull() {
    SceneObject& self = object();
    Camera* own = self.getComponent<Camera>();
    if (!own) own = self.addComponent<Camera>();
    m_cameraComponent = own;
    const Vector3 at = self.position();
    // This depth lasts only until UpdateScreenQuad places the object by the target camera.
    self.setPosition({at.x, at.y, kWaterEffectDepth});

    Camera* target = m_targetCamera.get();
    if (!target) {
        engine::Log::error("Water effect added but no target camera set.");
        // Without a target there is no texture, mesh or material, and the next fixedUpdate
        // switches the object off.
        return;
    }
    if (!target->orthographic) engine::Log::warning("Camera added but should be orthographic to work as intended.");

    // An existing plane of this name is taken over and moved under this object instead of making a
    // second one.
    SceneObject* plane = SceneObject::find(kWaterPlaneName);
    if (!plane) plane = SceneObject::create(kWaterPlaneName);
    plane->setParent(&self);
    m_waterObject = plane;

    // The quality level's numeric value divides the resolution and must not be zero: a 1920 by
    // 1080 target with value 2 gives a 960 by 540 texture.
    const int divisor = static_cast<int>(m_qualityLevel);
    m_waterPlane = std::make_shared<engine::RenderTexture>(target->pixelWidth() / divisor, target->pixelHeight() / divisor,
                                                           kWaterTextureDepthBits);
    m_waterPlane->create();

    // The copy comes first because it would overwrite the texture and size set below. A target
    // size of 5 becomes 5.9, so this camera sees a little more than the target does.
    own->copyFrom(*target);
    own->targetTexture = m_waterPlane;
    own->orthographicSize = target->orthographicSize * kWaterEffectSizeScale;

    buildQuad();
    UpdateScreenQuad();
}

// Needs m_waterObject and m_waterPlane to be set already. Components found on a reused plane are
// kept, but the mesh and the material are made new.
void WaterFX::buildQuad() {
    SceneObject& plane = *m_waterObject;
    auto* filter = plane.getComponent<engine::MeshFilter>();
    if (!filter) filter = plane.addComponent<engine::MeshFilter>();
    m_screenQuadMeshFilter = filter;
    m_screenQuadMesh = std::make_shared<engine::Mesh>();
    // The mesh is rewritten at each refresh, so it is marked for frequent changes.
    m_screenQuadMesh->markDynamic();
    filter->mesh = m_screenQuadMesh;

    auto* renderer = plane.getComponent<engine::MeshRenderer>();
    if (!renderer) renderer = plane.addComponent<engine::MeshRenderer>();
    m_screenQuadMeshRenderer = renderer;
    m_screenQuadMat = std::make_shared<engine::Material>(engine::Shader::find(kShader));
    m_screenQuadMat->setMainTexture(m_waterPlane);
    if (m_displacementMap1)
        m_screenQuadMat->setTexture("_DispMap1", m_displacementMap1);
    else
        engine::Log::error("Water effect added but no displacement map 1 set.");
    if (m_displacementMap2)
        m_screenQuadMat->setTexture("_DispMap2", m_displacementMap2);
    else
        engine::Log::error("Water effect added but no displacement map 2 set.");
    renderer->setSharedMaterial(m_screenQuadMat);
}

// ------------------------------------------------------------ every update

void WaterFX::UpdateScreenQuad() {
    Camera* effect = m_cameraComponent.get();
    Camera* target = m_targetCamera.get();
    // Nothing can be placed before the set-up has made the camera and the mesh.
    if (!effect || !target || !m_screenQuadMesh) return;

    // Applied at each refresh, so that a change of m_pixelated shows while running. It is set on
    // the map textures themselves, so other users of the same textures see it too.
    m_displacementFilterMode = m_pixelated ? engine::FilterMode::Point : engine::FilterMode::Bilinear;
    for (const auto& map : {m_displacementMap1, m_displacementMap2})
        if (map) map->filterMode = m_displacementFilterMode;

    const Vector3 targetAt = target->object().position();
    SceneObject& effectObject = effect->object();
    // The effect follows the target sideways but keeps its own fixed height.
    effectObject.setPosition({targetAt.x, m_yPosition, targetAt.z + target->nearClipPlane});
    // The plane is a child of the effect object and is carried along by the move above, so its own
    // position is set afterwards.
    if (SceneObject* plane = m_waterObject.get()) {
        const Vector3 effectAt = effectObject.position();
        if (SceneObject* forced = forcePosition.get()) {
            const Vector3 f = forced->position();
            plane->setPosition({f.x, f.y, f.z + target->nearClipPlane});
        } else {
            plane->setPosition({effectAt.x, m_yPosition, effectAt.z + m_zOffset});
        }
    }

    // The orthographic size is half the view's height. With h 5.9 and an aspect of 2, w is 11.8
    // and the full width 23.6, which sendParameters uses later.
    const float h = effect->orthographicSize;
    const float w = h * effect->aspect();
    m_orthographicWidth = 2 * w;
    m_screenQuadVertices = {Vector3{-w, h, 0}, Vector3{w, h, 0}, Vector3{w, -h, 0}, Vector3{-w, -h, 0}};
    m_screenQuadNormals.fill({0, 0, -1});
    m_screenQuadVtxColors.fill(m_screenQuadColor);
    // The corners run clockwise from the top left, and the two triangles share the edge from top
    // right to bottom left.
    m_screenQuadVtxIndices = {0, 1, 3, 1, 2, 3};
    // The flag swaps only the v coordinate, so the picture is mirrored top to bottom; u is the
    // same in both cases.
    if (m_horizontalFlip)
        m_screenQuadUVs = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
    else
        m_screenQuadUVs = {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}};

    engine::Mesh& mesh = *m_screenQuadMesh;
    // Vertices go in first: the colours, normals and UVs are matched to them one by one, and the
    // triangles index them.
    mesh.setVertices({m_screenQuadVertices.begin(), m_screenQuadVertices.end()});
    mesh.setColors({m_screenQuadVtxColors.begin(), m_screenQuadVtxColors.end()});
    mesh.setNormals({m_screenQuadNormals.begin(), m_screenQuadNormals.end()});
    mesh.setUV({m_screenQuadUVs.begin(), m_screenQuadUVs.end()});
    mesh.setTriangles({m_screenQuadVtxIndices.begin(), m_screenQuadVtxIndices.end()});
}

void WaterFX::resetCamera() {
    if (!m_targetCamera) object().setActive(false);
}

void WaterFX::fixedUpdate() {
    resetCamera();
    Camera* target = m_targetCamera.get();
    if (!target) return;
    // Only even counts refresh, which halves the cost of rebuilding the mesh. The count stands
    // still while there is no target.
    if (count_FixedUpdate % 2 == 0) {
        // Runs before sendParameters, which needs the width worked out here.
        UpdateScreenQuad();
        if (m_screenQuadMat) sendParameters(*target);
    }
    ++count_FixedUpdate;
}

void WaterFX::sendParameters(const Camera& target) {
    engine::Material& m = *m_screenQuadMat;
    m.setFloat("_ReflDistort", m_distorsionAmount);
    m.setColor("_WaterTint", m_waterTint);
    m.setFloat("_WaterSpeed1", m_waterSpeed1);
    m.setFloat("_WaterSpeed2", m_waterSpeed2);
    // Inverted for the shader: a height of 0.3 is sent as 0.7.
    m.setFloat("_WaterHeight", 1 - m_waterHeight);
    m.setFloat("_xPositionOffset", xPositionOffset(target.object().position().x, m_orthographicWidth));
    m.setFloat("_transparency", m_transparency);
}

ENGINE_REGISTER_COMPONENT(WaterFX, r) {
    r.field("forcePosition", &WaterFX::forcePosition);
    r.field("m_targetCamera", &WaterFX::m_targetCamera);
    r.field("m_qualityLevel", &WaterFX::m_qualityLevel);
    r.field("m_yPosition", &WaterFX::m_yPosition);
    r.field("m_zOffset", &WaterFX::m_zOffset);
    r.field("m_distorsionAmount", &WaterFX::m_distorsionAmount);
    r.field("m_pixelated", &WaterFX::m_pixelated);
    r.field("m_waterSpeed1", &WaterFX::m_waterSpeed1);
    r.field("m_waterSpeed2", &WaterFX::m_waterSpeed2);
    r.field("m_displacementMap1", &WaterFX::m_displacementMap1);
    r.field("m_displacementMap2", &WaterFX::m_displacementMap2);
    r.field("m_transparency", &WaterFX::m_transparency);
    r.field("m_waterTint", &WaterFX::m_waterTint);
    r.field("m_orthographicWidth", &WaterFX::m_orthographicWidth);
    r.method("UpdateScreenQuad", &WaterFX::UpdateScreenQuad);
    r.method("resetCamera", &WaterFX::resetCamera);
}
