#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody2D;
}
class CharacterMove;
class Character_friend_script;

// The hero's thrown hand bomb: flies under 2D physics, explodes by itself
// after timeRemaning seconds of game time with a short-lived blast collider
// and an effect, and removes itself time_post_esplosione seconds later.
class z_parabolic_cannon : public engine::Component {
public:
    engine::Ref<engine::SceneObject> esplosione;          // the effect template (editor)
    bool esplosioneInCorso = false;
    engine::Ref<engine::SceneObject> colliderEsplosione;  // the blast collider, a child (editor)
    engine::Ref<engine::SceneObject> blobShadowBomb;      // hidden at the explosion (editor)

    void start() override;
    void update() override;

    // One push on the bomb's own body; the hero calls it before the bomb starts.
    void lanciaBomba(float forceX, float forceY);
    // No caller passes true.
    void eseguiEsplosione(bool forceExplosion);
    void playEsplosione();

    float getTimeRemaning() const { return timeRemaning; }

private:
    float timeRemaning = 5;  // -1 once exploded
    float time_post_esplosione = 0.5f;
    float time_collider_explosion = 0.1f;
    engine::Ref<CharacterMove> player;  // found at start, not read
    // The second playable character ("friend", a C++ keyword).
    engine::Ref<Character_friend_script> friend_;
    engine::Ref<engine::Rigidbody2D> rbBomba;
};
