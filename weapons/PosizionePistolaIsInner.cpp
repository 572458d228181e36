/*
 * Blows up a projectile while the hero's pistol point lies inside a terrain outline. Each stay
 * contact with a terrain piece turns its path into world x and y lists, tests the point against
 * them and, if inside, calls the parent's CollisioneMissile. The sensor must therefore be a direct
 * child of the projectile.
 */
#include "weapons/PosizionePistolaIsInner.h"

#include <algorithm>

#include "engine/path_terrain.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

void PosizionePistolaIsInner::start() { player = zStaticUtils::getPlayer(); }

void PosizionePistolaIsInner::onTriggerStay(engine::Collider& other) {
    if (!other.compareTag("terrain")) return;
    auto* piece = other.object().getComponent<engine::PathTerrain>();
    if (!piece || !player || !player->pistol1_position) return;
    const std::vector<float> xs = getVertXY(piece->pathVertices, true, other.object());
    const std::vector<float> ys = getVertXY(piece->pathVertices, false, other.object());
    const engine::Vector3 muzzle = player->pistol1_position->position();
    if (!isInPolyhonArea(xs, ys, muzzle.x, muzzle.y)) return;
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    // Stays may repeat, but the shot ignores calls once it has exploded.
    if (auto* shot = parent->getComponent<CollisioneMissile>()) shot->checkExplosionAndDestroy();
}

std::vector<float> PosizionePistolaIsInner::getVertXY(const std::vector<engine::Vector2>& vectors, bool inX,
                                                      const engine::SceneObject& transformA) {
    const engine::Vector3 at = transformA.position();
    std::vector<float> out;
    out.reserve(vectors.size());
    for (const engine::Vector2& v : vectors) out.push_back(inX ? v.x + at.x : v.y + at.y);
    return out;
}

bool PosizionePistolaIsInner::isInPolyhonArea(const std::vector<float>& vertx, const std::vector<float>& verty,
                                              float testx, float testy) {
    const std::size_t n = std::min(vertx.size(), verty.size());
    bool inside = false;
    // With no points n - 1 wraps around, but the loop body never runs.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // The first test also rules out level edges, so the division never meets zero. For a
        // square from 0 to 2 and the point (1, 1), only the right edge toggles, giving inside.
        if ((verty[i] > testy) != (verty[j] > testy) &&
            testx < vertx[i] + (vertx[j] - vertx[i]) * (testy - verty[i]) / (verty[j] - verty[i])) {
            inside = !inside;
        }
    }
    return inside;
}

ENGINE_REGISTER_COMPONENT(PosizionePistolaIsInner, r) { (void)r; }
