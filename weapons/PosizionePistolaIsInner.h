#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// On a child sensor of a hero projectile: a shot fired while the hero's
// muzzle sits inside a path-built terrain piece explodes at once instead of
// flying on from inside the ground.
class PosizionePistolaIsInner : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;

    // The points' x (or y) plus the world x (or y) of the piece; its rotation
    // and scale play no part.
    static std::vector<float> getVertXY(const std::vector<engine::Vector2>& vectors, bool inX,
                                        const engine::SceneObject& transformA);
    // Even-odd crossing test; an empty polygon holds nothing.
    static bool isInPolyhonArea(const std::vector<float>& vertx, const std::vector<float>& verty, float testx,
                                float testy);
};
