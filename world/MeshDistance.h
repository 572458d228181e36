#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

// The self-managed tracker of a path-built terrain piece: on its own parent
// object, it switches the piece each physics step by the main camera's x
// (or the crate "CassaGiusta", which keeps the piece on inside the window).
class MeshDistance : public engine::Component {
public:
    engine::Ref<engine::SceneObject> terrain;
    bool isInCorner = false;
    engine::Vector2 vertMaxLeft, vertMaxRight;
    engine::Ref<engine::SceneObject> catenaRealtiva;
    float rangeXMax_add = 0, rangeXMin_add = 0;
    float rangeXMax = 0, rangeXMin = 0;
    bool isMeshRender = false;
    engine::Ref<engine::SceneObject> Cassa;
    engine::Ref<engine::Camera> player;  // the main camera

    void start() override;
    void fixedUpdate() override;

    void setRangeXMax(float v) { rangeXMax = v; }
    void setRangeXmin(float v) { rangeXMin = v; }
    void settaVerticeDestro(engine::Vector2 v) { vertMaxRight = v; }
    void settaVerticeSinistro(engine::Vector2 v) { vertMaxLeft = v; }
    void autoSetPlayer();
    void generazioneCorner() {}
    bool isINRANGE() const;
    bool isIn_distanceUpLCP(const engine::SceneObject* piece) const;
    bool isIn_distanceDownLCP(const engine::SceneObject* piece) const;
};
