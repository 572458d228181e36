#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"
#include "player/AdaptorPlayer.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
class Rigidbody2D;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Text;
}  // namespace engine

class PlayerInput;
class ControlAudioSource;
class CLaserController;
class ExplosionThread;
class Save_Load;
class FunctionJumpOneShot;
class SpegniArmaNonAttiva;
class ScaleStopTime;
class RespawnControl;
class ControlMusic;
class OnPausePanelAutoconfig;
class PubblicitaController;
class CollisionWatherUP;
class Mots;
class MyRopeControl;

// The hero's controller, on the scene object "Player". Other subsystems read
// its public fields and call its commands; the mover on "pInput" does the
// moving. The state of every concern lives here, grouped by concern; the
// behaviour sits in one source file per concern (CharacterMove_<concern>.cpp).
// Fields marked (scene) are set on the component by the level content;
// static fields are kept across scene loads for the whole run.
//
// One section per concern, in the order of the registration block in
// CharacterMove.cpp: the concern's state, then its methods, then (at the
// end of the class) its private helpers.
class CharacterMove : public engine::Component {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;
    using LoopSoundList = std::vector<engine::Ref<ControlAudioSource>>;

    // ---- startup (CharacterMove_startup.cpp)
    // Wiring to the level.
    // Render width and height in pixels last applied; zeros until set.
    static inline std::array<float, 2> resolution{0, 0};
    // The object "pInput" that carries the mover.
    engine::Ref<engine::SceneObject> pInput;
    // The hero's 2D rigid body (forces from pads, enemies and water). (scene)
    engine::Ref<engine::Rigidbody2D> rb;

    // Render width chosen at start-up (800 or 1280). (scene)
    int resoultionGame = 1280;
    // The active scene's name in lower case.
    std::string nomeQuadro = "";
    // Weapon kind read by the projectile contact effects. (scene)
    int armaSelizionata = 1;
    // Reference up direction for contact angles.
    engine::Vector2 riferimento{0, 0};
    // The hero has a child "groundCheck".
    bool isGroundedDown = false;
    engine::Ref<engine::SceneObject> BollePlayer;

    // Body parts and animation players (the *_Animator objects are set by the scene).
    engine::Ref<engine::SceneObject> animator_walk;            // (scene)
    engine::Ref<engine::SceneObject> gameObjec_AnimatorInner;  // (scene)
    engine::Ref<engine::SceneObject> alaAnimator_1_1;          // (scene)
    engine::Ref<engine::SceneObject> alaAnimator_1_2;          // (scene)
    engine::Ref<engine::SceneObject> robot1_BOLLA_Animator;    // (scene)
    engine::Ref<engine::Animator> animatorWalk;
    engine::Ref<engine::Animator> animatorBraccia;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> _ala_animator_1;
    engine::Ref<engine::Animator> _ala_animator_2;
    engine::Ref<engine::Animator> animazioneRobotGenerica;

    // Found by the body-part look-up; unset until the tag "?braccias" is seen.
    std::optional<ObjectList> listaSpriteRotate;
    engine::Ref<engine::SceneObject> corpoTrasformazione;
    engine::Ref<engine::SceneObject> piede1;
    engine::Ref<engine::SceneObject> piede2;
    engine::Ref<engine::SceneObject> piede1_dentro;
    engine::Ref<engine::SceneObject> piede2_dentro;
    engine::Ref<engine::SceneObject> material_ball;
    engine::Ref<engine::SceneObject> healthbarblack;
    engine::Ref<engine::SceneObject> braccia;
    engine::Ref<engine::SceneObject> FoderaSword;

    // The level's look-ups.
    ObjectList nemiciInGioco;
    engine::Ref<engine::SceneObject> drago;
    engine::Ref<ControlMusic> controlMusic;
    std::shared_ptr<ExplosionThread> expTrhead;
    std::shared_ptr<Save_Load> save;

    engine::Ref<PubblicitaController> pubController;

    // -- health
    // The hero's health record.
    std::shared_ptr<AdaptorPlayer> autoPlayer = std::make_shared<AdaptorPlayer>();
    // Not read: the record keeps the points.
    int HealthPoints = 10;

    // Start-up: wires the controller to the level.
    void start() override;

    // The mover's object ("pInput").
    engine::SceneObject* getPInput() const;
    AdaptorPlayer* getAdaptorPlayer() const { return autoPlayer.get(); }
    // PlayerInput.isRunnerGame of the object "pInput": an auto-runner level.
    bool isRunnerGame() const;
    bool isPInuntRunnerGame() const { return isRunnerGame(); }
    // Control back to the hero: main camera size 8.
    void enableMove();
    // While a jump is under way, asks the camera to zoom back in.
    void sgonfia();
    void recuperaSprites();
    void recuperaLisaAudioConDelay();
    void getAllSpriteRotate();
    void settaAnimazioneRobot(int tipo);
    engine::Routine StartAds();
    void recuperaPubControllerDelay();
    void recuperaPubControl();
    // The mover of "pInput"; MissingReferenceError when there is none.
    PlayerInput& mover() const;
    // The render height that keeps the screen's aspect ratio at that render width.
    static int renderHeight(int width, int screenWidth, int screenHeight);

    // ---- controls (CharacterMove_controls.cpp)
    // A direction is held.
    bool arrowLeftDown = false;
    bool arrowRightDown = false;
    // Left and right input is blocked (rope).
    bool disableLeftRight = false;
    // All per-frame input is skipped.
    bool disableInput = false;
    // The hero takes input; false while the second playable character is steered. (scene)
    bool enablePlayerMove = true;
    // Step of the turn sequence: 0 idle, 1 body hidden, 2 and 3 waiting.
    int staRuotando = 0;
    // Pressing a direction against the facing turns the hero in sword mode.
    bool isAutoSwipe = false;

    // The on-screen jump button is held.
    bool pressed = false;
    // A jump press is being charged.
    bool jumPress = false;
    // The on-screen fire button is held.
    bool fireUp_down = false;
    // A jump on a rope asked for from the on-screen controls.
    bool isJumpRopeMobile = false;
    // The hero let go of a side grip with that direction held.
    bool applicationForceLeft_from_aggrappamento = false;
    bool applicationForceRight_from_aggrappamento = false;
    // The on-screen turn button, tagged "<_swipe_button".
    engine::Ref<engine::Image> button_image_swipe;
    engine::Ref<engine::SceneObject> left_button;
    engine::Ref<engine::SceneObject> right_button;

    // The per-frame input and the turn sequence.
    void update() override;

    void jumpAndroid();
    void jumpDOWN();
    void jumpUP();
    void onDownJumpPalletta();
    void delayJUP();
    void delayJUP2();
    void set_BUTTON_Left_down();
    void set_BUTTON_Right_down();
    void set_BUTTON_Left_up();
    void set_BUTTON_Right_up();
    void fireDown();
    void fireUp();
    void nuotaRotateLeft();
    void nuotaRotateRight();
    void doppioClickDestro();
    void doppioClickSinstro();
    void azioneSwipeDestro();
    void azioneSwipeSinistro();
    void setDisableInput(bool disable);
    void setArrowLeftDown(bool down) { arrowLeftDown = down; }
    void setArrowRightDown(bool down) { arrowRightDown = down; }
    bool getArrowLeftDown() const { return arrowLeftDown; }
    bool getArrowRightDown() const { return arrowRightDown; }
    void setAutoSwipe(bool autoSwipe);
    void setButtonImageSwipeForce(bool show);
    void showSwipe();
    engine::Image* getImageButtonSwipe() const;
    // Starts or advances the turn sequence.
    void ruotaAPersonaggio();

    // ---- run (CharacterMove_run.cpp)
    // The hero faces left (turned). (scene)
    bool haRuotato = false;
    // Gear of the run: 0, +-speedMedium or +-speedMax, positive toward the
    // facing side. (scene)
    float speed = 4;
    int speedMax = 13;  // (scene)
    float speedMedium = 7;

    // Skid braking step; while it is not 0 the gear steps are refused.
    float speedDecrease = 0;
    // Upward-gravity mode: the gear steps add or subtract 10 instead.
    bool gupGravityY = false;
    // The current turn was asked for with a delay (read on landing).
    bool isDealy = false;
    // The body object, shifted by 1 unit along x at each turn. (scene)
    engine::Ref<engine::SceneObject> corpoAnimal;
    // The wheel under the hero. (scene)
    engine::Ref<engine::SceneObject> ruotaPlayer;
    // Selects the wheel-spin rule.
    bool jumpStopRotate = true;
    // Speed in ball mode.
    int superSpeedChangeGravity = 20;
    // The shadow (tagged "BlobShadow"); its offset is its local position.
    engine::Ref<engine::SceneObject> blobShadow;
    engine::Ref<engine::SceneObject> sferaVolante;
    float offset_BlobShadowX = -0.68f;
    float offset_BlobShadowY = -0.2f;
    // The four arm sprites.
    engine::Ref<engine::SpriteRenderer> braccia_1;
    engine::Ref<engine::SpriteRenderer> braccia_2;
    engine::Ref<engine::SpriteRenderer> braccia_3;
    engine::Ref<engine::SpriteRenderer> braccia_4;
    // The head and its tilt counter (-2 to 2). (scene)
    engine::Ref<engine::SceneObject> testaPlayerUno;
    int count = 0;
    // The robot form is active; the walk animation is skipped. (scene)
    bool isRobotActive = false;

    // The wheel spin.
    void fixedUpdate() override;

    void accellerate();
    void decelerate();
    void invokeDecelerateRotate();
    void ricalcolaSpeed();
    void ruotaPersonaggio180(bool on180, bool isDelay);
    void sgommataDaSinistraAdestra();
    void sgommataDaDestraAsinistra();
    void SgommataDecrementaVelictita();
    void SgommataDecraseVeleocityNotJump();
    void restartRun();
    void AnimazioneWalk(float speedAnim);
    void idleLumbAnim();
    void stopCamminata();
    void x_nasocondi_personaggio();
    void x_visualizza_personaggio();
    void recuperaBraccia();
    void visualizzaBraccia();
    void nascondiBraccia();
    void x_sposta_personaggio_andata();
    void x_sposta_personaggio_ritorno();
    void settaPosizioneXOff(engine::SceneObject* object, float xOff);
    void enableCassaAnimazione(engine::SceneObject* centroCassa);
    void changePositionHeadSpeed(bool accelerate);
    void starOcchioAnimation();
    engine::SceneObject* getBlobShadow();
    engine::SceneObject* getBlob() const;
    engine::Animator* getAnimatorWalk() const;
    engine::Animator* getAnimationWalk() const { return getAnimatorWalk(); }
    engine::Animator* getAnimatorBracia() const;
    void FlipHorizontalRuota();

    // ---- death (CharacterMove_death.cpp)
    // Desktop devices count deaths for the death advert like handhelds.
    static inline bool isPcPass = true;

    bool isPlayerDead = false;  // never cleared (the scene is reloaded)
    bool isExplosionPlayer = false;
    bool isEsplosioneAvvenuta = false;
    bool isOpenPanel = false;
    bool isEnterStopTime = false;
    // A death hides the hero and opens a panel, nothing more. (scene)
    bool isImmortality = false;
    engine::Ref<engine::SceneObject> RuotaCollider3d;
    engine::Ref<engine::SceneObject> esplisioneGo;       // (scene) template
    engine::Ref<engine::SceneObject> restartGamePanel;   // (scene)
    engine::Ref<engine::SceneObject> panelRestartPositionByVideo;
    engine::Ref<RespawnControl> respControl;
    engine::Ref<engine::SceneObject> loadingScene;
    std::string currentLevel = "";
    // Where the hero died (the first death of this life); unset while alive.
    std::optional<engine::Vector3> posizioneMorte;

    bool getIsPlayerDead() const { return isPlayerDead; }
    // The hero dies: coins saved, hero exploded and hidden, game fast for
    // 1.2 s then frozen, a restart panel opened. Later calls only save the coins.
    void DistruggiPlayer();
    // The hero dies without the freeze; runs again on every call.
    void DistruggiPlayerDiretto();
    // Kills the hero directly when it is outside the camera's vertical view.
    void outOfScreen();
    // Marks the hero dead, writes the heads-up coin counters into the wallet
    // (all three or none) and writes the main save file.
    void salvaCoins();
    void playEsplosione();
    // Once per life: hides the shadow and the body and places the burst.
    void playerInvisible_and_Esplosione();
    // The freeze after a death (time scale 0), unless a scene is loading.
    void timeScaleStop();
    // Once: the checkpoint restart panel when a checkpoint was passed, else
    // the plain restart panel.
    void showRestartPanel();
    void restartTimeScale();
    void disabilitaRuotaPlayer();
    // Stores the checkpoint restart record and reloads the level 3 s later.
    void ripristinaPlayerAfterRespawn(engine::Vector3 posizione, int tag_restart);
    void resstartWithDelay();
    // The checkpoint passed at the place of death (the hero's place while alive).
    engine::SceneObject* checkpointPassed() const;

    // ---- jump (CharacterMove_jump.cpp)

    bool jump = false;       // a jump is under way (scene)
    int jumpCount = 0;       // jumps since the last landing; 0 on the ground (scene)
    float _timeHeld = 0;     // jump-bar charge (scene)
    engine::Ref<engine::Image> jumpBar;  // (scene)
    bool jj_isJumpAssisted = false;
    int jj_jumpAssistedSubCount = 0;
    // Zoom request: 1 after a jump pad, 2 on landing, 0 none. (scene)
    int superJumpCamera = 0;
    // Jumping is blocked for a moment. (scene)
    bool nojumpForSecond = false;
    // The hero stands on a moving platform. (scene)
    bool elevator = false;
    bool isInTerrain = false;
    bool isDownRotate = false;
    engine::Ref<engine::SceneObject> pannello_jump_assisted;
    engine::Ref<engine::AudioSource> jumpAudio;
    engine::Ref<engine::SceneObject> CHECKGROUND_transform;
    float CHECKGROUND_radious = 0.1f;
    int CHECKGROUND_whatIsGround = 0;  // layer mask (scene)
    bool CHECKGROUND_isGrounded = false;
    engine::Ref<engine::SceneObject> fumoScalata;  // (scene)
    engine::Ref<engine::SceneObject> headParticelle;
    // Armed wall push-offs.
    bool jumpRight = false;
    bool jumpLeft = false;

    void Jump();
    void jumpSpace();
    bool isNotInGorund() const;
    void jumpAnimation_Only();
    void azionaJump();
    void resetJumpGravity(bool fromEnterTrigger);
    // Arm a wall push-off (the mover's side-wall contact).
    void eanbleJumpLeft();
    void eanbleJumpRight();
    void resetJumpLeft() { jumpLeft = false; }
    void resetJumpRight() { jumpRight = false; }
    void crashTerrainPlayStop(bool play);
    bool get_jj_isJumpAssisted() const { return jj_isJumpAssisted; }
    void set_jj_isJumpAssissted(bool assisted) { jj_isJumpAssisted = assisted; }
    void setJump(bool j) { jump = j; }
    void setJumpCount(int c) { jumpCount = c; }
    void recuperaPannellJumpAssisted();
    // The on-screen jump control: release, and press state.
    void jumpExitPointer();
    void setJumpPressed(bool isPress) { jumPress = isPress; }
    // The launch of a short press (the bar fill through the mover).
    void miniJump();
    void jumpAnimation();
    void jumnpAnimazioneEBasta();
    void controllaJumpFurbetto();
    void exitJump();
    // Ground checks by a circle overlap and by a 2D contact normal.
    void controlResetJump();
    void RESET_JMP(const engine::Collision2D& collision);
    bool get_CHECKGROUND_isGrounded() const { return CHECKGROUND_isGrounded; }
    // Wall push-off, hero side: true when a side was armed (and is now spent).
    bool getstioneJumpLeftAndRight();
    void resetJumpLeftRight() { jumpLeft = jumpRight = false; }
    void ruotaJumpLeftRight();
    bool getJumpLeft() const { return jumpLeft; }
    bool getJumpRight() const { return jumpRight; }
    bool isJump_RIGHT_OR_LEFT() const { return jumpLeft || jumpRight; }
    // Jump pads: forces on the hero's 2D rigid body.
    void superJump(int caso, float potenza);
    void jumpConPotenza(int caso, float potenza);
    void exitBlocco();
    void miniJumpReset();
    void miniJumpFromRope();
    // Opens the assisted-jump notice once per installation.
    void isGiocatoreAvvertitoJumpAssisted();
    void set_jj_jumpAssistedSubCount(int subCount) { jj_jumpAssistedSubCount = subCount; }
    int get_jj_jumpAssistedSubCount() const { return jj_jumpAssistedSubCount; }

    // ---- ball (CharacterMove_ball.cpp)

    bool sferaFuoco = false;          // (scene)
    bool gioco_palla_UpDown = false;  // the ball game (gravity flip) is on
    engine::Ref<engine::SceneObject> firesSfera;
    engine::Ref<engine::SceneObject> sfera_di_fuoco;
    engine::Ref<engine::SceneObject> sfera_di_fuoco_normal;
    engine::Ref<engine::SceneObject> turbo_palla_sfera_di_fuoco;
    engine::Ref<engine::SceneObject> turbo_palla_sfera_di_fuocoInstance;
    bool isInvicibilityPalletta = false;
    bool isSferaDifuocoInAzione_XTASTO = false;
    bool isInSoundFuoco = false;
    bool isChangeDirection = false;
    int cambiaDirezione = 0;
    bool jumpPositivoValue = false;
    bool jumpNegativoValue = false;

    // The ball leaving every camera's view kills the hero.
    void onBecameInvisible() override;

    bool getIsGiocoPalla() const { return gioco_palla_UpDown; }
    bool getJumpPositivo() const { return jumpPositivoValue; }
    bool getJumpNegativo() const { return jumpNegativoValue; }
    void SferaDiFuocoActionOn();
    void SferaDiFuocoActionOFF();
    // Ends the fireball whatever the assisted jump says, with no sound gate.
    void SferaDiFuocoActionOFFForce();
    // Ends it silently (water entry).
    void SferaDiFuocoActionOFF_Acqua();
    void enableFuocoSfera();
    void fireActionOn();
    // The dive asked for from the release step.
    void sferaFuocoAltoBasso();
    bool get_isSferaXTASTO() const { return isSferaDifuocoInAzione_XTASTO; }
    void cancelSferaDiFuocoInazione_XTASTO() { isSferaDifuocoInAzione_XTASTO = false; }
    void resettaNonSoundFuoco() { isInSoundFuoco = false; }
    void jumpPremutoC();
    void jumpPremutoCMobile();
    // Hero side of the ball start: arrows and sprites hidden, ball speed, body pushed back.
    void playerChangeGravity();
    // Hero side of the return to normal gravity (ball and flight ends).
    void ripristinaGravity();
    // Rigid-body ball pushes (vertical forces on rb).
    void jumpVeloce();
    void jumpPositivo();
    void jumpVeloceNegativos();
    // The turbo flame, once.
    void istantiateTurbo();
    // Turns the hero 180 degrees about the view axis; the argument is not used.
    void ruotaPersonaggioUPDOWN(bool on180);
    void activeDelayCheckSferaDiFuoco() {}

    // ---- flight (CharacterMove_flight.cpp)

    bool isParacadute = false;
    engine::Ref<engine::SceneObject> Paracadute;
    engine::Ref<engine::SceneObject> ParacaduteFuocoJump;
    bool stopFly = false;
    engine::Ref<engine::SceneObject> _ali_1;
    bool traformato = false;

    bool getIsParacadute() const { return isParacadute; }
    void playerChangeGravityParacadute();
    // The main camera's orthographic size back to 8.
    void resetStandardCamera();
    // Hides the parachute's burst flame.
    void fireAnimationParacadute();
    // Shows the burst flame of a jump under the parachute; it goes out 1 s later.
    void showParachuteFlame();
    // A jump in flight: a launch at 0.45 from wherever the hero is.
    void jumpOnFly();
    // Wing beat pause: faster wings for 0.65 s, then restartFly.
    void stopFlyForSecond();
    void restartFly();
    // The winged form: -452 grows the wings; a second call folds them again.
    void trasformazione(int trasformazioneType);

    // ---- rope (CharacterMove_rope.cpp)

    bool isInRope = false;
    engine::Ref<engine::SceneObject> ropeFollow;
    bool disableAggrappamentoRope = false;

    bool getIsInRope() const { return isInRope; }
    void setIsInRope(bool inRope);
    engine::SceneObject* getRopeFollow() const;
    void setInRopeFollowObject(engine::SceneObject* follow);
    void setDisableLeftRight(bool disable) { disableLeftRight = disable; }
    bool isDisableAggramentoRope() const { return disableAggrappamentoRope; }
    void setDissableAggrappamentoRope(bool locked) { disableAggrappamentoRope = locked; }
    void disableDisableAggrappamentoRopeDealy();
    // The chain control beside this controller on "Player", or null.
    MyRopeControl* getRopeControl() const;
    void dd();
    // Letting go of a rope: the rings stop starting by themselves, a side grip is released.
    void outOfTheRope();
    // With a grip reported: the push flag of a held arrow on the grip's side. Always false.
    bool resettaAggrappamento();
    bool isInAggrappamento() const;
    bool isInAggrappamentoDestro() const;
    bool isInAggrappamentoSinistro() const;

    // ---- weapons (CharacterMove_weapons.cpp)
    // World 1 to 3 of the current level.
    static inline int numeroMondo = 1;
    // -- projectile catalogue

    engine::Ref<engine::SceneObject> proiectile1;
    engine::Ref<engine::SceneObject> proiectile1_ruotato;
    engine::Ref<engine::SceneObject> proiectile2;
    engine::Ref<engine::SceneObject> proiectile2_ruotato;
    engine::Ref<engine::SceneObject> missileTipo1;
    engine::Ref<engine::SceneObject> missileTipo1_ruotato;
    engine::Ref<engine::SceneObject> missileMotoscafo;
    engine::Ref<engine::SceneObject> proiettile_machine_gun_laser;
    engine::Ref<engine::SceneObject> proiettile_pistol_dark;
    engine::Ref<engine::SceneObject> proiettile_pistol_explosion_laser;
    engine::Ref<engine::SceneObject> green_super_fire_colpo;
    engine::Ref<engine::SceneObject> proiettile_launcher_granade;
    engine::Ref<engine::SceneObject> proiettile_super_laser_331;
    engine::Ref<engine::SceneObject> proiettile_red_super;
    engine::Ref<engine::SceneObject> proiettile_red_super_obliquo_basso;
    engine::Ref<engine::SceneObject> proiettile_red_super_obliquo_alto;
    engine::Ref<engine::SceneObject> proiettile_blue_super;
    engine::Ref<engine::SceneObject> proiettile_blue_super_obliquo_basso;
    engine::Ref<engine::SceneObject> proiettile_blue_super_obliquo_alto;
    engine::Ref<engine::SceneObject> proiettile_pistol_granade;
    engine::Ref<engine::SceneObject> proiettile_pistol_granade_super;
    engine::Ref<engine::SceneObject> proiettile_1_rifle_demolition;
    engine::Ref<engine::SceneObject> proiettile_2_rifle_demolition;
    engine::Ref<engine::SceneObject> laser_rifle_blue_super;
    engine::Ref<engine::SceneObject> proiettile_bazooka;
    engine::Ref<engine::SceneObject> proiettile_rifle_laser;
    engine::Ref<engine::SceneObject> proiettile_rifle_laser_super;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser2;
    engine::Ref<engine::SceneObject> barrier_green;
    engine::Ref<engine::SceneObject> barrier_green_another;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser_super;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser_super2;
    engine::Ref<engine::SceneObject> proiettile_rifle_double_laser;
    engine::Ref<engine::SceneObject> proiettile_pistol_laser_super_colpo;
    engine::Ref<engine::SceneObject> super_proiettile_rifle_double_laser;
    engine::Ref<engine::SceneObject> super_proiettile_rifle_double_laser2;
    engine::Ref<engine::SceneObject> super_proiettile_pistol_dark;
    engine::Ref<engine::SceneObject> super_proiettile_machine_gun_laser;
    engine::Ref<engine::SceneObject> super_launcher_granade;
    engine::Ref<engine::SceneObject> medium_proiettile_launcher_granade;
    engine::Ref<engine::SceneObject> super_proiettile_super_rifle_laser;
    engine::Ref<engine::SceneObject> super_proiettile_super_rifle_laser2;
    engine::Ref<engine::SceneObject> proiettile_double_super_super;
    engine::Ref<engine::SceneObject> super_proiettile_bazooka1;
    engine::Ref<engine::SceneObject> super_proiettile_bazooka2;
    engine::Ref<engine::SceneObject> super_proiettile_launcher_granade1;
    engine::Ref<engine::SceneObject> super_proiettile_launcher_granade2;
    engine::Ref<engine::SceneObject> proiettile_electric_sword_blue;
    engine::Ref<engine::SceneObject> proiettile_machine_gun_331;
    engine::Ref<engine::SceneObject> proiettile_samurai_sword;
    engine::Ref<engine::SceneObject> proiettile_electric_sword_red;
    engine::Ref<engine::SceneObject> proiettile_electric_axe_red;
    engine::Ref<engine::SceneObject> proiettile_electric_axe_red_start;
    engine::Ref<engine::SceneObject> proiettile_electric_axe_red_rotate;
    engine::Ref<engine::SceneObject> proiettile_electric_axe_green;
    engine::Ref<engine::SceneObject> proiettile_electric_hammer_magic;
    engine::Ref<engine::SceneObject> proiettile_electric_sword_dragon1;
    engine::Ref<engine::SceneObject> proiettile_electric_sword_dragon2;
    engine::Ref<engine::SceneObject> proiettile_rifle_laser_real;
    // The object that carries the level's pool registry (tagged "--PoolerList").
    engine::Ref<engine::SceneObject> poolerList;
    engine::Ref<engine::SceneObject> controllerWater_Range;  // (scene)
    engine::Ref<engine::SceneObject> bullet01;
    // While true, every placed shot is moved far above its muzzle.
    bool isFirePreload = false;

    // -- weapon change, draw and holster

    ObjectList listaArmiDaFuoco;
    engine::Ref<engine::SceneObject> pistol3_position;
    // The axis handed to the mover's knock-back impulses (tag "directionWater").
    engine::Ref<engine::SceneObject> directionWater;
    engine::Ref<engine::SceneObject> object_animation_Fire;
    engine::Ref<engine::SceneObject> bracciaAnimazione;  // (scene)
    engine::Ref<engine::Image> btn_change_fire;          // (scene)
    engine::Ref<engine::Image> change_type_attack;
    std::shared_ptr<SpegniArmaNonAttiva> scriptSpegniArmi;

    // -- weapon sounds

    bool enterSoundLoad_AMMO = false;

    engine::SceneObject* getProiectile1() const { return proiectile1.get(); }
    engine::SceneObject* getMissileTipo1() const { return missileTipo1.get(); }
    engine::SceneObject* getProiettile_machine_gun_laser() const { return proiettile_machine_gun_laser.get(); }
    engine::SceneObject* getProiettile_pistol_dark() const { return proiettile_pistol_dark.get(); }
    engine::SceneObject* getProiettile_pistol_explosion_laser() const { return proiettile_pistol_explosion_laser.get(); }
    engine::SceneObject* get_green_fire_super_colpo() const { return green_super_fire_colpo.get(); }
    engine::SceneObject* get_proiettile_launcher_granade() const { return proiettile_launcher_granade.get(); }
    engine::SceneObject* get_proiettile_pistol_granade() const { return proiettile_pistol_granade.get(); }
    engine::SceneObject* get_proiettile_1_rifle_demolition() const { return proiettile_1_rifle_demolition.get(); }
    engine::SceneObject* get_proiettile_2_rifle_demolition() const { return proiettile_2_rifle_demolition.get(); }
    engine::SceneObject* get_proiettile_bazooka() const { return proiettile_bazooka.get(); }
    engine::SceneObject* get_proiettile_rifle_laser() const { return proiettile_rifle_laser.get(); }
    engine::SceneObject* get_proiettile_super_rifle_laserr() const { return proiettile_super_rifle_laser.get(); }
    engine::SceneObject* get_proiettile_super_rifle_laser2() const { return proiettile_super_rifle_laser2.get(); }
    engine::SceneObject* get_proiettile_rifle_double_laser() const { return proiettile_rifle_double_laser.get(); }
    engine::SceneObject* get_proiettile_machine_gun_331() const { return proiettile_machine_gun_331.get(); }
    engine::SceneObject* get_super_proiettile_pistol_dark() const { return super_proiettile_pistol_dark.get(); }
    engine::SceneObject* getProiectile1_ruotato() const { return proiectile1_ruotato.get(); }
    engine::SceneObject* getProiectile2() const { return proiectile2.get(); }
    engine::SceneObject* getProiectile2_ruotato() const { return proiectile2_ruotato.get(); }
    engine::SceneObject* getMissileTipo1_ruotato() const { return missileTipo1_ruotato.get(); }
    engine::SceneObject* get_proiettile_super_laser_331() const { return proiettile_super_laser_331.get(); }
    engine::SceneObject* get_proiettile_red_super_obliquo_basso() const { return proiettile_red_super_obliquo_basso.get(); }
    engine::SceneObject* get_proiettile_red_super() const { return proiettile_red_super.get(); }
    engine::SceneObject* get_proiettile_red_super_obliquo_alto() const { return proiettile_red_super_obliquo_alto.get(); }
    engine::SceneObject* get_proiettile_pistol_granade_super() const { return proiettile_pistol_granade_super.get(); }
    engine::SceneObject* get_proiettile_rifle_laser_super() const { return proiettile_rifle_laser_super.get(); }
    engine::SceneObject* get_proiettile_super_rifle_laser_super() const { return proiettile_super_rifle_laser_super.get(); }
    engine::SceneObject* get_proiettile_double_super_super() const { return proiettile_double_super_super.get(); }
    engine::SceneObject* get_proiettile_blue_super_obliquo_basso() const { return proiettile_blue_super_obliquo_basso.get(); }
    engine::SceneObject* get_proiettile_blue_super() const { return proiettile_blue_super.get(); }
    engine::SceneObject* get_proiettile_blue_super_obliquo_alto() const { return proiettile_blue_super_obliquo_alto.get(); }
    engine::SceneObject* get_proiettile_pistol_laser_super_colpo() const { return proiettile_pistol_laser_super_colpo.get(); }
    engine::SceneObject* getProiectAxeRed() const { return proiettile_electric_axe_red.get(); }
    engine::SceneObject* getProiectAxeRed_rotate() const { return proiettile_electric_axe_red_rotate.get(); }
    engine::SceneObject* get_super_proiettile_launcher_granade1() const { return super_proiettile_launcher_granade1.get(); }
    engine::SceneObject* get_proiettile_rifle_laser_real() const { return proiettile_rifle_laser_real.get(); }
    // The carrier of the level's pool registry, as the catalogue found it.
    engine::SceneObject* getPoolerList() const { return poolerList.get(); }
    // Fills the shot pools of the two firearms equipped at level start.
    void popolaPoolerListWithAmmo();
    // The hidden preload shot: 100 units above muzzle 1 (the hero when there is none).
    void settaProtiettileFire_PRELOAD(const engine::Ref<engine::SceneObject>& bullet01);
    // Registers the template with the registry on poolerList, when that is set.
    void aggiungiProiettileAlPooler(const engine::Ref<engine::SceneObject>& colpo);

    void settaTutteLeTipologieDiProiettili();
    void preloadExplosion();
    void preLoadProiettili();
    void preventLagFire();
    void ARMI_recuperaAnimazioni_e_Posizioni();
    void addOnClicRuntime_change_type_attack();
    // The next firearm (change-fire button, key "u"); nothing with the blade out.
    void ChangeFireOnClicl();
    // Draws the gun in hand and re-arms the 5 s holster.
    void cacciaPistola1();
    // Holsters the gun, unless a laser runs or the fire bar is full.
    void rinfoderaPistola();
    void caricaSoloIsuoniDelleArmiNecessarie();
    void preloadAUDIO_ARMI_SELEZIONATE_();

    // ---- lasers (CharacterMove_lasers.cpp)
    // The ten laser objects in the hero's hands, found by name at start-up;
    // the enemy side starts them, the hero switches them all off.

    // The laser number of the laser last started (z_nomi::tag_laser_*_int).
    int laserInUse = 0;
    bool isLaserInExecute = false;
    // Looping laser and charge sounds.
    LoopSoundList listaLoopLaserSound;
    // Laser hits that laser-sensitive objects take.
    int laserHit = 12;
    bool is_ha_preso_il_laserRosso = false;
    bool is_ha_preso_il_laserBlue = false;
    engine::Ref<engine::SceneObject> laser_rosso;
    engine::Ref<engine::SceneObject> laser_rosso331;
    engine::Ref<engine::SceneObject> laser_blue_curvo;
    engine::Ref<engine::SceneObject> laser_blue_rifle;
    engine::Ref<engine::SceneObject> laser_super_rifle_viola;
    engine::Ref<engine::SceneObject> laser_super_rifle_viola_verde;
    engine::Ref<engine::SceneObject> laser_fucile;
    engine::Ref<engine::SceneObject> laser_black_double;
    engine::Ref<engine::SceneObject> laser_black_double_2;
    engine::Ref<engine::SceneObject> laser_verde_fisso;

    engine::SceneObject* get_Laser_Blue_rifle() const { return laser_blue_rifle.get(); }
    engine::SceneObject* get_Laser_Blue_curvo() const { return laser_blue_curvo.get(); }
    engine::SceneObject* get_Laser_Rosso_curvo() const { return laser_rosso.get(); }
    engine::SceneObject* get_Laser_rosso331() const { return laser_rosso331.get(); }
    engine::SceneObject* get_Laser_super_viola() const { return laser_super_rifle_viola.get(); }
    engine::SceneObject* get_Laser_super_viola_verde() const { return laser_super_rifle_viola_verde.get(); }
    engine::SceneObject* get_Laser_fucile() const { return laser_fucile.get(); }
    engine::SceneObject* get_Laser_black_double() const { return laser_black_double.get(); }
    engine::SceneObject* get_Laser_black_double_2() const { return laser_black_double_2.get(); }
    engine::SceneObject* get_laser_verde_fisso() const { return laser_verde_fisso.get(); }
    void settaLaserInUse(int tag_lsr) { laserInUse = tag_lsr; }
    int getCurrentLaser() const { return laserInUse; }
    bool getIsLaserInExecute() const { return isLaserInExecute; }
    // Sets the flag and silences every looping sound, charge sounds included.
    void setIsLaserInExecute(bool laserExec);
    void playSoundLaserConNome(const std::string& nameLaser);
    // Every laser object off and its held enemy cleared, every loop silenced,
    // the fire bar emptied; laserInUse keeps its value.
    void deattivaAllLaser();
    // Silences the loops 0.05 s of game time later, after the enemy's own end.
    void stopSoundLaser();
    void stoSoundWithDelay();
    void resettaLaser();
    void resettaNemicoColpitoLASER(CLaserController* lController);
    // Releases a close-range laser: true when armaLaser carries the closing marker.
    bool isSganciaSuperColpoLaser(const std::string& nomeAnimazione, float second, engine::SceneObject* armaLaser);
    void ripristinaFire() { isStopFire = false; }
    const LoopSoundList& getListaLoopLaserSound() const { return listaLoopLaserSound; }
    int getLaserHit() const { return laserHit; }
    void setLaserHit(int laserhit1) { laserHit = laserhit1; }

    // ---- fire (CharacterMove_fire.cpp)
    // The attack, the firearm volleys and the fire bar.

    // -- attack and firearms

    int numeroProiettili = 0;
    engine::Ref<engine::Text> textProiettili;
    int proseguiFireColpoPesante = 0;
    bool disabilitaProseguiFireColpoPesante = false;  // (scene)
    bool isSoundSuperColpoAvviato = false;
    // Firing is blocked. (scene)
    bool isStopFire = false;
    int count_arma_tipo_machine_gun_laser = 0;
    int count_proiettile_machine_gun_331 = 0;
    int counterRifleDemolition = 1;
    int countVelocityDoubleLaser = 0;
    engine::Ref<engine::SceneObject> bombaAMano;  // (scene) template
    engine::Ref<engine::SceneObject> bomb;

    // -- fire bar

    engine::Ref<engine::Image> fireBar;
    float _timeHeld_fire = 0;
    bool isStartSoundCarica = false;

    // The attack: the fire or strike of a release (fire button, key "s", swipe).
    void attacco();
    // The firearm release: the volley of the weapon in hand.
    void sparaAramaDaFuoco();
    // One shot of the weapon in hand at this moment; also called by name for
    // the delayed shots of a volley.
    void sparaProiettilePistola1();
    // The hand bomb, for animation events: a copy beside the hero (its throw
    // comes with the bomb's own behaviour).
    void lanciaLaBomba();
    // The dragon's fire breath, for an on-screen button.
    void fireDragonRunner();

    // The fire bar: 2 normal, 1 medium, 3 super.
    void valutaSuperAttacco();
    int getStatoFireBar();
    bool isSuperFire() const;
    void resetFire();
    void setFireBarZero();
    float getFillAmountFireBar() const;
    void resettaSuperAttacco();

    // ---- placement (CharacterMove_placement.cpp)
    // Where a shot starts and which way it flies.

    // The height offset that tells the placement to add none.
    static constexpr float kNoOffset = -777;

    engine::Ref<engine::SceneObject> pistol1_position;
    engine::Ref<engine::SceneObject> pistol2_position;
    engine::Ref<engine::SceneObject> spadaFirePosition;
    int doubleFirePistol = 0;
    engine::Ref<engine::Animator> animation_fire;

    // The standard placement at muzzle 1; xOff is not used.
    void settaProtiettileFire(const engine::Ref<engine::SceneObject>& bullet01, float xOff, float yOff);
    void settaProtiettileFire2(const engine::Ref<engine::SceneObject>& bullet02);
    void settaProtiettileFireYoffsset(const engine::Ref<engine::SceneObject>& bullet01, float offsetY);
    void settaProtiettileFire_SWORD(const engine::Ref<engine::SceneObject>& bullet01, float offsetY);
    void settaValoreColpoSuperSpada(const engine::Ref<engine::SceneObject>& bulletCorrente);
    // The double pistols' alternating barrels.
    void doubleFire(const engine::Ref<engine::SceneObject>& bullet01);
    void cambiaAnimazioneDouble();
    int getDoubleFirePistol() const { return doubleFirePistol; }
    // A copy from the pools, looked up again by the template's name; returned active.
    engine::SceneObject* istanziaProiettile(const engine::Ref<engine::SceneObject>& proiettileINST);
    void startAnimazioneInModoCorrett(const std::string& nomeAnimazione);
    // Delayed second barrels (the first by weapon 24's shot, the others by animation events).
    void sparaColpo2_double_rfile_conRitardo();
    void sparaColpo2Super_rfile_conRitardo();
    void super_super_proiettile_super_rifle_laser2_conRitardo();
    void super_super_proiettile_rifle_double_laser2_conRitardo();
    engine::SceneObject* rotateBullet(engine::SceneObject* bullet);
    bool isNomiSuperColpo(engine::SceneObject*) const { return true; }

    // ---- boat (CharacterMove_boat.cpp)
    // The motorboat: its guns component, body animations and spray.

    bool isMotoscafo = false;  // (scene)
    engine::Ref<Mots> mots_gameObject;
    engine::Ref<engine::SceneObject> moscafoJ1;  // (scene)
    engine::Ref<engine::SceneObject> moscafoJ2;  // (scene)
    bool isStartLoopAmimMotoscafo = false;
    // The water-surface trigger on "watherUp", found at start on the motorboat.
    engine::Ref<CollisionWatherUP> waterUpObject;

    const engine::Ref<Mots>& getMotsObj() const { return mots_gameObject; }
    void resetPositionMotoscafo();
    // The wave loop 0.6 s later (invokeLoopMotoscafoConDelay), once the boat is on the water.
    void loopMotoscafo();
    void invokeLoopMotoscafoConDelay();
    // The spray shows for 0.2 s.
    void JumMotoscafo();
    void JumMotoscafoStop();
    void schizzataMotoscafo();
    void instantiateMotscafoBullet();

    // ---- sword (CharacterMove_sword.cpp)

    // The blade is in hand.
    bool isSpada = true;
    int counterSwordFight = 0;
    int counterSwingSword = 0;
    // The attack window is open: blade contacts count as hits.
    bool isInAttaccoSword = false;
    // Check each frame whether a sword swing ended.
    bool isAttaccoSwordCHeck = true;
    bool isShowSword = false;
    std::string tagSword = "";
    engine::Ref<engine::Animator> sowrdTagAnimator;
    engine::Ref<engine::Animator> animatorSword;
    std::vector<engine::Ref<engine::Animator>> listaSwordAnimation;
    engine::Ref<engine::SceneObject> object_swordAnimator;  // (scene)
    std::shared_ptr<engine::Sprite> sprite_btn_sword_to_gun;
    std::shared_ptr<engine::Sprite> sprite_btn_gun_to_sword;
    engine::Ref<engine::SceneObject> laserSword;  // (scene)

    // -- stamina, kill meter, sheaths

    engine::Ref<engine::Image> resistenzaBar;
    float resistenza_timeHeld = 0;
    int uccisoConSpada = 0;
    engine::Ref<engine::Image> image_canvas_super_colpo;
    std::shared_ptr<engine::Sprite> super_colpo_green_sprite;
    std::shared_ptr<engine::Sprite> super_colpo_yellow_sprite;
    std::shared_ptr<engine::Sprite> trasparente;
    engine::Ref<ScaleStopTime> scale_cavnas_super_colpo_spada;
    // The sheathed blade on the body (tag "swordCorpoFodera").
    engine::Ref<engine::SceneObject> foderaSword;
    engine::Ref<engine::SceneObject> fodera_tipo_great_sword;
    engine::Ref<engine::SceneObject> fodera_tipo_electric_sword_blue;
    engine::Ref<engine::SceneObject> fodera_tipo_electric_sword_red;
    engine::Ref<engine::SceneObject> fodera_tipo_electric_axe_red;
    engine::Ref<engine::SceneObject> fodera_tipo_electric_axe_green;
    engine::Ref<engine::SceneObject> fodera_tipo_axe_normal;
    engine::Ref<engine::SceneObject> fodera_tipo_hammer_magic;
    engine::Ref<engine::SceneObject> fodera_tipo_sword_dragon;
    engine::Ref<engine::SceneObject> fodera_tipo_samurai_sword;
    ObjectList listaBlade;

    // Switches between blade and firearm.
    void setTipoArmaSpada();
    // Opens the attack window for 1 s; the end-of-swing check resumes after 0.1 s.
    void isInAttacoAction();
    // A released attack with the blade in hand: the window, the stamina, the
    // swing and its sound.
    void swingSword();
    // One swing of the blade in hand, or its super strike.
    void swordFight();
    void azioneShowSword();
    bool getIsSpada() const { return isSpada; }
    bool IsInAttacoSwor() const { return isInAttaccoSword; }
    bool isAttaccoInCorsoSpadanna() const { return isAttaccoSwordCHeck; }
    void disableOnAttaccoCheck() { isAttaccoSwordCHeck = true; }
    void resettaIsInattaccoSword() { isInAttaccoSword = false; }
    void setIsShowSword(bool show) { isShowSword = show; }
    bool getIsShowSword() const { return isShowSword; }
    const std::vector<engine::Ref<engine::Animator>>& getListaAnimatorSword() const { return listaSwordAnimation; }
    engine::SceneObject* getObjectFire() const { return object_animation_Fire.get(); }
    engine::Animator* getAnimFire() const;
    engine::SceneObject* getPistol1_position() const { return pistol1_position.get(); }
    // The super-strike icon and whether the strike is allowed.
    void setVisibleCanvasSuperColpo(bool visible);
    bool isPuoiSparareSuperColpoSpada() const;
    std::shared_ptr<engine::Sprite> getSpriteFromCheckSpadaColpoSuper() const;
    int getUccisoConSpada() const { return uccisoConSpada; }
    // One blade kill (or a shot the blade sent back).
    void incrementaUccisoConSpada();
    engine::Animator* getAnimatorSword() const;
    // Ends the laser super strike: clears isStopFire and destroys laserSword.
    void ripristinaFireSword();
    void recuperaAnimazioniSpada();
    void verficaAnimazioneFightInCorso();
    void resistenzaBar_zero();
    void resistenzaBar_fill();
    void resistenzaBar_decrementa();
    void resistenzaBar_incrementa();
    // Below one swing's worth; false without a bar.
    bool isResistenzaBar_minore_di_trentatre() const;
    void recuperaFoderaTag();
    void setFoderaSwordSelection();
    void clearAllFodera();
    bool isInFoderSword() const;
    void rinfodera();
    void invisibleFoderaSpada();

private:
    // Count_super_colpo_spada of the blade in hand; -1 without one.
    int swordSuperCount() const;

public:
    // ---- sword chains (CharacterMove_swordchain.cpp)
    // The super strike and each blade's follow-up shots.

    void lanciaColpoSpada();
    // The dragon sword's shots sit 0.65 higher facing left.
    float addY_ruotato_dragon(float yOffset) const;
    void proiettile_axe_red_1();
    void proiettile_axe_red_2();
    void proiettile_axe_red_3();
    void proiettile_axe_red_4();
    void super_proiettile_axe_green_2();
    void super_proiettile_axe_green_3();
    void super_proiettile_axe_green_4();
    void sword_fireBulletRed2();
    void sword_fireBulletRed3();
    void samurai_proiettile_2_samurai_sword();
    void samurai_proiettile_3_samurai_sword();
    void samurai_proiettile_4_samurai_sword();
    void samurai_proiettile_2_sword_dragon();
    void hammer_magic_launcher_granade1();
    void hammer_magic_launcher_granade2();
    void hammer_magic_launcher_granade3();
    void hammer_magic_launcher_granade4();
    // At the hero's own position; content may bind it, nothing here calls it.
    void settaProtiettileSword(const engine::Ref<engine::SceneObject>& projectile);

    // ---- shield (CharacterMove_shield.cpp)
    // The shield pose and the green barriers.

    bool isInShield = false;
    // Tagged "shield": carries the box collider enemies detect, on only while the shield is up.
    engine::Ref<engine::SceneObject> scudo;
    // Tagged "shield1": the shield's animation object, named "2" at level start.
    engine::Ref<engine::SceneObject> shield1;
    engine::Ref<engine::Animator> shieldAnimatior;

    // Raises the shield (key "c"); it stays up until something lowers it.
    void showShield();
    void shieldOff();
    bool IsInShield() const { return isInShield; }
    // The green barrier ahead of muzzle 1 (a medium release of weapons 14, 17, 24).
    void BarrieraVerde();
    // The other green barrier, above the hero; only content calls it.
    void BarrieraBlue();

    // ---- hud (CharacterMove_hud.cpp)
    // Pickups on the display.

    bool isDiamante1 = false;
    bool isDiamante2 = false;
    bool isDiamante3 = false;
    engine::Ref<engine::Image> canvas_diamanti_1;
    engine::Ref<engine::Image> canvas_diamanti_2;
    engine::Ref<engine::Image> canvas_diamanti_3;
    std::shared_ptr<engine::Sprite> spriteDiamante1;
    std::shared_ptr<engine::Sprite> spriteDiamante2;
    std::shared_ptr<engine::Sprite> spriteDiamante3;
    std::vector<std::string> listaChiaviPrese;
    engine::Ref<engine::SceneObject> chiaveTotalPresa;
    engine::Ref<engine::Image> key_button;
    engine::Ref<engine::Text> textCoinsWhite;
    engine::Ref<engine::Text> textCoinsBlue;
    engine::Ref<engine::Text> textCoinsRed;
    int numeroBatteriaKillEnemy = 0;
    // Divisor of the battery kill counter. (scene)
    int maxEnemyBattery = 2;
    engine::Ref<engine::SceneObject> batteriaFromResource;

    // Gem sprites and the three gem slots of the display; errors ignored.
    void recuperaImageDiamanti();
    // Gem n taken (the gem pickup and the checkpoint restore).
    void settaDiamante1();
    void settaDiamante2();
    void settaDiamante3();
    // Only with all three slots present: gem 1 to 3 is stored as taken,
    // shown and flagged; other numbers do nothing. imageView is not used.
    void settaImmaginie(engine::Image* imageView, int numeroDiamante);
    bool getIsDiamante1() const { return isDiamante1; }
    bool getIsDiamante2() const { return isDiamante2; }
    bool getIsDiamante3() const { return isDiamante3; }
    // Hides the three gems in the level's enemies, except in the tutorial.
    void updateDiamanti();
    // Keeps a key name once, at most three names (a key set has up to three pieces).
    void settaChiaviPrese(const std::string& key);
    const std::vector<std::string>& getChiaviPrese() const { return listaChiaviPrese; }
    void settaChiaveTotalPresa(engine::SceneObject* chiaveToatl) { chiaveTotalPresa = chiaveToatl; }
    engine::SceneObject* getChiaveTotalePresa() const { return chiaveTotalPresa.get(); }
    engine::Image* getKeyButton() const;
    // Find the coin counters again and show the wallet.
    void autoRetriveText();
    void updateCoinsAutomatic();
    void settaTextCoinsWhite(int white);
    void settaTextCoinsBlue(int blue);
    void settaTextCoinsRed(int red);
    // The battery kill counter.
    int NumeroBatteriaKillEnemy() const { return numeroBatteriaKillEnemy; }
    void NumeroBatteriaKillEnemy(int value) { numeroBatteriaKillEnemy = value; }
    // A battery copy 2 units above the position, at z 0.
    void istanziaEnergiaFromPosition(engine::Vector3 posizione);

    // ---- pause (CharacterMove_pause.cpp)
    // Pause, end of level, music.
    // Music resource to (re)start.
    static inline std::string nomeCaznoneCorrente = "";

    engine::Ref<engine::Image> btn_pause;  // (scene)
    std::shared_ptr<engine::Sprite> playSprite;
    std::shared_ptr<engine::Sprite> stopSprite;
    engine::Ref<OnPausePanelAutoconfig> onPauseAutoconfig;
    engine::Ref<engine::SceneObject> onPausePanel;  // (scene)
    engine::Ref<engine::SceneObject> panelSound;    // (scene)
    bool isSoundInPlayFinish = false;
    std::shared_ptr<engine::AudioClip> musica;

    // Pause: nothing while a restart panel is open; otherwise time scale 0.
    void actviePanelOnPause();
    // Resume at time scale 1.15.
    void onResume();
    // The end-of-level pose, only standing still with input on; its sound once.
    void endLevel();
    void recuperaESettaEnable(const std::string& nome);
    // Shadow hidden, body 250 units back along z.
    void playerInvisible();
    ControlMusic* recuperaControlMusic() const;
    ControlMusic* getControlMusic() const;
    // The music channel's clip at start-up.
    void isStartMusic();
    std::string recuperaCanzoneCorrelativaAlQuadro() const { return "quodar1"; }
    // General and effects volume back to 1 when the sound switch is on.
    void restartSound();
    void isStartSfx();
    void openPanelSound();
    void inizializzaNemiciInGioco();
    void stopLoopSoundEnemy();

    // ---- slowmotion (CharacterMove_slowmotion.cpp)

    bool slowOn = false;
    engine::Ref<engine::Text> text_slowMotion;
    engine::RoutineHandle timerCorutine;
    float currCountdownValue = 0;
    int nemiciUccisi = 0;
    engine::Ref<engine::SceneObject> motionBlur;    // (scene)
    engine::Ref<engine::SceneObject> rallentyLight;  // (scene)
    std::shared_ptr<FunctionJumpOneShot> rallentyScale;
    engine::Ref<engine::Image> btn_change_barrier_to_slow;    // (scene)
    engine::Ref<engine::Image> btn_pressed_ralletny_barrier;  // (scene)

    bool isSlowMotionInAction() const { return slowOn; }
    void slowMotionEffect();
    // Ends slow motion: the game runs on at time scale 1.15.
    void stopSlowMotionEffect();
    void startTimerSlowMotion();
    void stopTimerSlowMotion();
    // Writes the bank, one second a second of game time, and ends slow motion at 0.
    engine::Routine StartCountdown(float countdownValue);
    // One enemy kill; every third adds a second to the bank.
    void incraseSlow();
    void setTextSlow(const std::string& testo);
    // The main camera's motion-blur effect.
    void enableDisableMotionBlur(bool enable);
    // Restarts the flash light's pop.
    void esplosioneRallenty();

    // ---- swim (CharacterMove_swim.cpp)
    // Swimming and oxygen.

    bool isNuota = false;
    float fondoPosition = -7.5f;
    float fondoPositionUp = -1;
    // Cycles 0, 0.5, ..., 3.5.
    float counterSchzzi = 0;
    float speedNuoto = 0;

    bool getIsNuota() const { return isNuota; }
    void setIsInTerrain(bool inTerrain) { isInTerrain = inTerrain; }
    engine::SceneObject* getDirectionWater() const;
    void settaAnimazioneNuotata(bool nonStoppareSubito);
    void ripristinaSpeed();
    void setIsNuotaBraciaFinishAnimation();
    // Lasers off; with the bubbles object, the swim animations and the bubbles start.
    void setIsNuota(bool isNuotaSet);
    void setNuota3d();
    // Swimming: setNuota3d and true; otherwise false.
    bool nuotaFuretto();
    // Both swim animations at speed 3 for 0.5 s.
    void speedUnderTheWater();
    // Jumping blocked for 0.55 s.
    void azionaNoJumpForSecond();
    void ripirsitinaJump() { nojumpForSecond = false; }
    // Leaving the water: bubbles off, the out-of-water look back, jumpCount 1
    // a tenth of a second later, swimming over.
    void ripristinaFuoriDallaNuotata();
    void ripristinaDalNuoto();
    void ripristinaCountJumpTo1() { jumpCount = 1; }
    // The water surface throws the hero up.
    void watherUP();
    // Three copies of the splash template around the hero; nothing without one.
    void generaSpruzzi(engine::SceneObject* tipoDiSpruzzo);
    // Entry and exit splashes; the position is not used.
    void schizziDiAcqua(float positionSchizzo_x, float positionSchizzo_y, float positionSchizzo_z);
    // The surface splash: a copy on two of every eight calls (counterSchzzi 0 and 3).
    void schizzi();
    float getFondoPosition() const { return fondoPosition; }
    float getFondoPositionUP() const { return fondoPositionUp; }
    CollisionWatherUP* getWaterUpScript() const;

private:
    // ---- startup (CharacterMove_startup.cpp)
    // The steps of start, in their order.
    void wireLevelServices();
    void wireSceneObjects();
    void wireSuperStrikeMeter();
    void resetSessionState();
    void wireBodyAndButtons();
    void applyFrameRate();
    void stopBubbles();
    void startFastClock();
    void wireBars();
    void applyRenderResolution();
    void wireAmmo();
    void prepareBodyAndShots();
    void wireAnimators();
    void wireParachuteAndWheel();
    void prepareSlowMotionLight();
    void wireBlades();
    void preloadShotsAndMusic();
    void makeHealthRecord();
    void readAutoSwipePreference();
    void wireHud();
    void wireLasers();
    void wireHudCounters();

    // ---- controls (CharacterMove_controls.cpp)
    // A turn asked for outside the turn sequence (a key, a skid, a wall) has
    // done the sequence's turn step: the next step must not turn again, and
    // shifts the body only when the hero did turn.
    enum class DirectTurn { none, refused, turned };
    DirectTurn directTurn = DirectTurn::none;

    // The keyboard form of a direction release.
    void releaseArrowKey(bool left);
    // The on-screen direction press and release.
    void directionPress(bool left);
    void directionRelease(bool left);

    // ---- run (CharacterMove_run.cpp)
    // The shadow's offset.
    void setBlobOffset(engine::Vector3 offset);

    // ---- death (CharacterMove_death.cpp)
    void notePlaceOfDeath();

    // ---- jump (CharacterMove_jump.cpp)
    void setFill(const engine::Ref<engine::Image>& bar, float fill) const;

    // ---- lasers (CharacterMove_lasers.cpp)
    // The laser object of that number; none for another number.
    engine::SceneObject* laserByNumber(int number) const;

    // ---- placement (CharacterMove_placement.cpp)
    static void setShotSpeed(engine::SceneObject* copy, float speed);
    // A copy of that entry of the projectile-explosion list; nothing when the
    // content lacks it, so the shot goes on.
    static void flashAt(std::size_t index, engine::Vector3 at);
    // The muzzle's world position; the hero's when the muzzle is missing.
    engine::Vector3 muzzlePosition(const engine::Ref<engine::SceneObject>& muzzle) const;
    // The swim and facing rule of a placed shot.
    void flyOutward(engine::SceneObject* copy);
    void swimOutward(engine::SceneObject* copy);
};
