/*
 * Splits points into the separate coordinate lists that the polygon test takes, and hands that
 * test on to PosizionePistolaIsInner.
 */
#include "weapons/CheckFire.h"

#include "weapons/PosizionePistolaIsInner.h"

std::vector<float> CheckFire::getVertXY(const std::vector<engine::Vector2>& vectors, bool inX) {
    std::vector<float> out;
    out.reserve(vectors.size() + 1);
    for (const engine::Vector2& v : vectors) out.push_back(inX ? v.x : v.y);
    // Points (1, 2) and (3, 4) give {1, 3, 0} for x; an empty input gives {0}.
    out.push_back(0);
    return out;
}

bool CheckFire::isInPolyhonArea(const std::vector<float>& vertx, const std::vector<float>& verty, float testx,
                                float testy) {
    return PosizionePistolaIsInner::isInPolyhonArea(vertx, verty, testx, testy);
}

ENGINE_REGISTER_COMPONENT(CheckFire, r) { r.field("isInTerrain", &CheckFire::isInTerrain); }
