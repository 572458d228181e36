/*
 * Switches one terrain piece on or off by position. Inside the open x window the camera or the
 * crate is enough to keep it on; outside, only the camera's y within the piece's own band does.
 * The window and the piece are given from outside, and the piece stays off from start until a
 * physics step finds it in range.
 */
#include "world/MeshDistance.h"

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "world/LateralCollisionPerfect.h"

namespace {
constexpr float kMeshDistanceAdd = 40;

bool meshDistanceInside(float lo, float x, float hi) { return lo < x && x < hi; }
}  // namespace

void MeshDistance::autoSetPlayer() { player = engine::Camera::main(); }

void MeshDistance::start() {
    autoSetPlayer();
    if (rangeXMax_add == 0) rangeXMax_add = kMeshDistanceAdd;
    if (rangeXMin_add == 0) rangeXMin_add = kMeshDistanceAdd;
    terrain = object().childCount() > 0 ? object().child(0) : nullptr;
    Cassa = engine::SceneObject::find("CassaGiusta");
    if (catenaRealtiva) catenaRealtiva->setActive(false);
}

bool MeshDistance::isINRANGE() const {
    if (!player) return false;
    if (meshDistanceInside(rangeXMin, player->object().position().x, rangeXMax)) return true;
    return Cassa && meshDistanceInside(rangeXMin, Cassa->position().x, rangeXMax);
}

bool MeshDistance::isIn_distanceUpLCP(const engine::SceneObject* piece) const {
    auto* lcp = piece ? piece->getComponent<LateralCollisionPerfect>() : nullptr;
    // Both band limits are strict: with the limits at their initial 0 and 0, no y is both below
    // and above, so only the x window counts.
    return player && lcp && player->object().position().y < lcp->Y_Distance_MAX();
}

bool MeshDistance::isIn_distanceDownLCP(const engine::SceneObject* piece) const {
    auto* lcp = piece ? piece->getComponent<LateralCollisionPerfect>() : nullptr;
    return player && lcp && player->object().position().y > lcp->Y_Distance_MIN();
}

void MeshDistance::fixedUpdate() {
    engine::SceneObject* piece = catenaRealtiva.get();
    if (!piece) return;
    if (isINRANGE()) {
        if (!piece->activeSelf()) piece->setActive(true);
        return;
    }
    const bool inBand = isIn_distanceUpLCP(piece) && isIn_distanceDownLCP(piece);
    // Touches the piece only on a change of state.
    if (piece->activeSelf() != inBand) piece->setActive(inBand);
}

ENGINE_REGISTER_COMPONENT(MeshDistance, r) {}
