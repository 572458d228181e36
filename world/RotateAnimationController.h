#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class CharacterMove;
class ExplosionThread;

// The one component behind levers, turning bridges, turning planks and
// rotating platforms. Its animator's states turn the object by a fixed angle;
// an activation plays the state once and, when every lever it depends on has
// been activated, starts what it drives (a platform set or another rotation).
// It also offers a camera shot on the turning object, a delayed sound and
// start, a plank-collider swap, a kill-on-touch mode, an endless loop mode
// and a periodic back-and-forth mode.
class RotateAnimationController : public engine::Component {
public:
    static inline const std::string official_rotation90 = "official_rotation90";
    static inline const std::string official_rotation180 = "official_rotation180";
    static inline const std::string official_rotation270 = "official_rotation270";
    static inline const std::string official_rotation360 = "official_rotation360";
    static inline const std::string official_rotation90_reverse = "official_rotation90_reverse";
    static inline const std::string official_rotation180_reverse = "official_rotation180_reverse";
    static inline const std::string official_rotation270_reverse = "official_rotation270_reverse";
    static inline const std::string official_rotation360_reverse = "official_rotation360_reverse";
    static inline const std::string official_rotation180_loop = "official_rotation180_loop";
    static constexpr int angle90 = 90, angle180 = 180, angle270 = 270, angle360 = 360;

    // ---- set-up and activation (RotateAnimationController.cpp)
    // Its children are enemy holders woken after an activation; found at start.
    engine::Ref<engine::SceneObject> LST_Nemici_Da_Riattivare;
    std::string soundCorrelativo;  // played at each activation (scene)
    float delayPonteSoundStart = -1;  // seconds before soundSpostamentoPonte; -1 none (scene)
    std::string soundSpostamentoPonte;  // (scene)
    bool isKillPlayer = false;  // touching the object kills the hero (scene)
    // Levers that must all have been activated before this one drives. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listLeveDaPremere;
    bool isLevaStarta = false;
    // Plank mode: swaps the plank colliders, ignores all contact. (scene)
    bool AS_isDisableCollider = false;
    engine::Ref<engine::SceneObject> AS_legno_lungo_preRotation;   // (scene)
    engine::Ref<engine::SceneObject> AS_legno_lungo_postRotation;  // (scene)
    engine::Ref<engine::SceneObject> AS_legno_corto_collider;      // (scene)
    float personalizza_ritardo_camera_switch = 0.4f;  // seconds before the camera shot (scene)
    bool is_one_shoot_force_mode = false;  // (scene)
    bool is_one_shoot_effettuato = false;
    engine::Ref<engine::SceneObject> targetCameraFollowSecond;  // what the shot looks at (scene)
    float cameraStopFollowSecond = 0;  // shot length in seconds; 0 or less: none (scene)
    engine::Ref<engine::SceneObject> triggerElement;  // (scene)
    std::shared_ptr<ExplosionThread> exp_thread;
    bool isLeva = false;  // reacts to sword hits and to the ball (scene)
    bool isDaEsplosioneCollider = false;  // (scene)
    std::string tipoEsplosioneCollider = "yellow";  // "fumo": a double smoke burst (scene)
    bool isEsplosioneAvvenuta = false;
    engine::Ref<engine::SceneObject> rop_terrain;  // tagged "terrain" or "Respawn" by the rotation (scene)
    bool isLoop = false;  // (scene)
    bool isRop = false;   // periodic mode (scene)
    float RopTime = 1;     // (scene)
    float RopRestart = 0;  // (scene)
    bool startIstantaneo = false;  // (scene)
    float speedAnim = 0.2f;  // (scene)
    // What it drives: a GestoreMultipleTranslate or another RotateAnimationController. (scene)
    engine::Ref<engine::SceneObject> contenitoreListaTransalte;
    engine::Ref<engine::Animator> animatorController;
    engine::Ref<CharacterMove> player;
    bool animEnd = false;
    bool animStart = false;
    bool fineAnimazione = false;
    int angelRotation = 90;  // 90, 180, 270 or 360; others choose no state (scene)
    std::string currentAnimationRop;
    float sec_ritardoAnimRotate = 0;  // delay of the first activation, seconds (scene)
    bool isRitardata = false;
    int countRotate = 0;  // periodic phase: 0 at rest, 1 turned

    void onEnable() override;
    void start() override;

    void animationPlay();
    bool isStartTransalte();
    bool isLevaStartata() const { return isLevaStarta; }
    bool isAnimStart() const { return animStart; }
    bool getIsAnimEnd() const { return animEnd; }
    bool isAllLevePremute() const;
    void startTransalte();
    void StartMode();
    void settaNomeAnimazione();
    void attivaNemici();
    void startCameraPositionDelay();
    void startSoundSpostamentoPonte();
    void isTriggerFunction();
    void startInvoke() { animStart = true; }

    // ---- end check, periodic mode, planks, contact (RotateAnimationController_modes.cpp)
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    bool isAnimazioneFinita();
    void chekAnimEnd(const std::string& animName);
    void settaStatoTerrain(bool isStatoTerrain);
    void settaPostRotationLegno();
    void settaReverseAnimation(const std::string& nameAnim);
    void settaAnimationNoRevrse(const std::string& nameAnim);
    void startRop();
    void restartAnimRopDelay();
    void startAnimRopDelay();
    bool isGiocoPalla_collider_3dRotate(const engine::Collider& shape) const;

    // The forward state of an angle; empty for angles that choose none.
    static std::string forwardStateFor(int angle);
};
