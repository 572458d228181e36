#pragma once

#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/texture.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class RenderTexture;
class SceneObject;
}  // namespace engine

// Screen-space water reflection: the camera on this object copies the level
// camera and draws into an off-screen texture at a fraction of its size; a
// quad "WaterPlane" in front of the level camera shows that texture upside
// down through the water shader, distorted by two scrolling displacement maps.
class WaterFX : public engine::Component {
public:
    // Divisor of the off-screen texture's width and height.
    enum class QualityLevel { E_MAX = 1, E_BEST = 2, E_MEDIUM = 4, E_LOW = 12 };

    static constexpr const char* kShader = "Unlit/WaterShader";

    // When set, the quad sits at this object instead of following the camera. (scene)
    engine::Ref<engine::SceneObject> forcePosition;
    // The level camera to mirror; should be orthographic. (scene)
    engine::Ref<engine::Camera> m_targetCamera;
    QualityLevel m_qualityLevel = QualityLevel::E_BEST;
    std::shared_ptr<engine::RenderTexture> m_waterPlane;
    // Height of the effect camera and of the quad. (scene)
    float m_yPosition = 0;
    // Depth of the quad in front of the effect camera. (scene)
    float m_zOffset = 0;
    float m_distorsionAmount = 0.1f;
    // Point filtering of the displacement maps, else bilinear.
    bool m_pixelated = false;
    float m_waterSpeed1 = 0.4f;
    float m_waterSpeed2 = 0.2f;
    std::shared_ptr<engine::Texture> m_displacementMap1;  // (scene)
    std::shared_ptr<engine::Texture> m_displacementMap2;  // (scene)
    engine::FilterMode m_displacementFilterMode = engine::FilterMode::Bilinear;
    float m_transparency = 1;
    engine::Color m_waterTint{1, 1, 1, 1};
    // Full visible width of the effect camera, worked out at each update.
    float m_orthographicWidth = 0;

    void awake() override { mTargetCameraNull(); }
    void fixedUpdate() override;

    // The set-up: effect camera, off-screen texture, quad and material.
    void mTargetCameraNull();
    // Places the effect camera and the quad and rebuilds the quad's mesh.
    void UpdateScreenQuad();
    // Without its target camera the effect switches itself off for good.
    void resetCamera();

    engine::SceneObject* waterObject() const { return m_waterObject.get(); }
    engine::Material* material() const { return m_screenQuadMat.get(); }
    engine::Camera* effectCamera() const { return m_cameraComponent.get(); }
    // "_xPositionOffset" for a target camera at that x.
    static float xPositionOffset(float cameraX, float orthographicWidth) { return cameraX / orthographicWidth * 0.5f + 1; }

private:
    // The shader receives 1 minus this.
    float m_waterHeight = 0.5f;
    engine::Ref<engine::SceneObject> m_waterObject;
    // True: the image is shown upside down, as a reflection.
    bool m_horizontalFlip = true;
    engine::Ref<engine::Camera> m_cameraComponent;
    engine::Ref<engine::MeshFilter> m_screenQuadMeshFilter;
    std::shared_ptr<engine::Mesh> m_screenQuadMesh;
    engine::Ref<engine::MeshRenderer> m_screenQuadMeshRenderer;
    std::shared_ptr<engine::Material> m_screenQuadMat;
    engine::Color m_screenQuadColor{1, 1, 1, 1};
    std::array<engine::Vector3, 4> m_screenQuadVertices{};
    std::array<engine::Vector3, 4> m_screenQuadNormals{};
    std::array<engine::Vector2, 4> m_screenQuadUVs{};
    std::array<int, 6> m_screenQuadVtxIndices{};
    std::array<engine::Color, 4> m_screenQuadVtxColors{};
    int count_FixedUpdate = 0;

    void buildQuad();
    void sendParameters(const engine::Camera& target);
};
