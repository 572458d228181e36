#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
}  // namespace engine

class CharacterMove;

// A bouncing drum of the ball-run levels. The hero's mover shape (tag
// "Player") landing on it is launched along the axis object (stronger while
// he is a burning ball) or, without one, straight up; the drum plays a
// looping size animation, a squash on every touch and a drum sound. It may
// also fire balls at a marker every timeRepeat seconds of game time, handing
// them lifetimes and speeds from two lists in turn.
class BallsAnimation : public engine::Component {
public:
    // Animation-state names. The size-5 states carry a 7 in their names.
    static constexpr const char* anim_size_x_08_one = "size_x_08_one";
    static constexpr const char* anim_size_x_1_05 = "size_x_1_05";
    static constexpr const char* anim_size_x_1_05_one = "size_x_1_05_one";
    static constexpr const char* anim_size_x_2 = "size_x_2";
    static constexpr const char* anim_size_x_2_one = "size_x_2_one";
    static constexpr const char* anim_size_x_3 = "size_x_3";
    static constexpr const char* anim_size_x_3_one = "size_x_3_one";
    static constexpr const char* anim_size_x_4 = "size_x_4";
    static constexpr const char* anim_size_x_4_one = "size_x_4_one";
    static constexpr const char* anim_size_x_5 = "size_x_7";
    static constexpr const char* anim_size_x_5_one = "size_x_7_one";
    static constexpr const char* anim_size_x_6 = "size_x_6";
    static constexpr const char* anim_size_x_6_one = "size_x_6_one";
    static constexpr const char* anim_size_x_05 = "size_x_05";
    static constexpr const char* anim_size_x_05_one = "size_x_05_one";
    static constexpr const char* anim_size_x_025 = "size_x_025";
    static constexpr const char* anim_size_x_025_one = "size_x_025_one";
    // The drum sound, registered with the sound manager at start.
    static constexpr const char* kDrumSound = "tamburo_jump";

    float forzaIn_x = 0;         // (scene)
    float forzaIn_y = 0;         // (scene)
    float forza_super_fire = 1;  // both powers are multiplied by it for a burning ball
    bool rotatePlayer = false;   // (scene)
    float potenzaMinima = 800;   // not read
    bool zeroForceImpact = false;  // not read (scene)
    float speed = 1;
    engine::Ref<engine::SceneObject> gameobject_con_animazione_associato;  // (scene)
    std::string nameExternAnimation;                                      // (scene)
    engine::Ref<engine::SceneObject> externAnimator;                      // (scene)
    engine::Ref<engine::Animator> eternAnimatorGeneratore;
    engine::Ref<engine::SceneObject> target_Asse;  // the launch axis; none: straight up (scene)
    engine::Vector3 normalizeDirection_Asse;       // not read by the launch
    float sizeOnTouch = 5;
    std::vector<int> listaTimeExplosion;  // (scene)
    std::vector<float> listSpeed;         // (scene)
    bool isEsplosioneDiretta = false;     // not read (scene)
    int value = 2;
    engine::Ref<engine::SceneObject> instaceObject;           // (scene)
    engine::Ref<engine::SceneObject> positionInstanceObject;  // (scene)
    float timeRepeat = 2;
    engine::Ref<engine::Animator> animator;  // (scene) the own one when not set
    bool isLoop = false;                     // (scene)
    bool isCollisionDisable = true;          // hero contacts are handled
    engine::Ref<CharacterMove> player;
    float potenza = 1200;
    std::string nome_animToPlay = anim_size_x_2;
    bool isInSalto = false;
    bool isSuonoEAnimazione = false;
    int countRepeatInvocation = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // The one-shot squash for a size value (exact comparison).
    static std::string getAnimazioneName(float valueAnim);
    void setanimazioneLoop(float valore);
    void setanimazioneNoLoop(int valore);

    // Content entry points.
    void startAnimationBall();
    void inSaltoSalto() { isInSalto = false; }
    void instaceObjectFunction();
    void esplosioneDiretta() {}

    // Reached by delayed calls.
    void repeatSequence();
    void sparaBalls();
    void enableCollision();
    void isSuonoEAnimazioneReset() { isSuonoEAnimazione = false; }

    // Steps of the contact handling.
    void suonoEAnimazione(engine::Collider& shape);
    void startAnimazioneOgettoAssociato();
    void disableCollisionFor1Millisecond();

private:
    void launchHero();
};
