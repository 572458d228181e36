#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}
class CharacterMove;

// A boss's special attack, copied at a muzzle: a laser set down beside it,
// or an attack whose first child plays its "left" clip when the hero stands
// close on its right.
class ColpoSpecial : public engine::Component {
public:
    float offsetEXPx = 0, offsetEXPy = 0;  // start explosion, from the muzzle
    bool isLaser = false;
    // The laser's end pieces, switched off when it is placed.
    engine::Ref<engine::SceneObject> laser_end_destro;
    engine::Ref<engine::SceneObject> laser_end_sinstro;
    float offsetXLaserSin = 0, offsetXLaserDest = 0;
    float offsetYLaser = 0;
    std::string leftAddNomeANim = "_left";
    float speedAnim = 1;
    // Base name of the animated variant's clip; empty: no animated variant.
    std::string nomeAnimazioneDaCaricare;
    engine::Ref<engine::Animator> animator;  // of the first child
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> esplosione;
    int countLaser = 0;  // not read

    static constexpr float kNearHero = 4;  // units left of the hero within which the left clip plays
    static constexpr float kExplosionZ = -7;

    void startColpo(engine::Vector3 position);
    void isLeftFromPlayer();
    void getAnimatorAndPlayer();
    void sparaLaser(bool isDestra);
    void esplosioneOnStart(engine::Vector3 position);
};
