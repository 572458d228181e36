// Start-up: wiring the controller to the level, and the small accessors of
// the shared state.
#include <algorithm>
#include <string>

#include "engine/adverts.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/particle_system.h"
#include "engine/platform.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/sound_manager.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "engine/wait.h"
#include "destruction/ExplosionThread.h"
#include "player/CharacterMove.h"
#include "player/ScaleStopTime.h"
#include "player/Mots.h"
#include "player/PlayerInput.h"
#include "shell/ControlAudioSource.h"
#include "shell/ControlMusic.h"
#include "shell/MoneyScript.h"
#include "shell/PubblicitaController.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/OnPausePanelAutoconfig.h"
#include "utils/FunctionJumpOneShot.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"
#include "weapons/SpegniArmaNonAttiva.h"
#include "world/CollisionWatherUP.h"
#include "world/RespawnControl.h"
#include "world/WaterParameter.h"

using engine::Animator;
using engine::Image;
using engine::SceneObject;
using engine::Text;

namespace {

// Passes a missing object on as a null component, so optional look-ups can be chained without a
// test between them.
template <class T>
T* componentOn(SceneObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

// The component on an object a guarded look-up must find; a missing object ends the look-up.
template <class T>
T* componentOnFound(SceneObject* o) {
    // The throw is what lets wireHud() give up on its remaining look-ups. An object that exists
    // but lacks the component gives null instead and does not throw.
    if (!o) throw engine::MissingReferenceError("look-up found no object");
    return o->getComponent<T>();
}

}  // namespace

// Each step wires one part of the level; the order matters where a later
// step reads what an earlier one found (pInput before the HUD's runner test,
// the walk animator before the robot form).
void CharacterMove::start() {
    wireLevelServices();
    wireSceneObjects();
    wireSuperStrikeMeter();
    resetSessionState();
    wireBodyAndButtons();
    applyFrameRate();
    stopBubbles();
    startFastClock();
    if (!isMotoscafo) wireBars();
    applyRenderResolution();
    wireAmmo();
    prepareBodyAndShots();
    wireAnimators();
    wireParachuteAndWheel();
    prepareSlowMotionLight();
    isGroundedDown = object().findChild("groundCheck") != nullptr;
    jump = true;
    // wireBlades() calls Name1() through arm_sword without a test of its own, so this check has to
    // stay in front of it.
    if (!isMotoscafo && armSelect::getInstance()->arm_sword) wireBlades();
    preloadShotsAndMusic();
    makeHealthRecord();
    readAutoSwipePreference();
    wireHud();
    wireLasers();
    wireHudCounters();
    scriptSpegniArmi = std::make_shared<SpegniArmaNonAttiva>();
    scriptSpegniArmi->recuperaArmi(object_animation_Fire);
}

// Scales the height to the screen's own proportions and drops any fraction: width 1280 on a
// 2400x1080 screen gives 576, and on 1366x768 it gives 719 (from 719.6).
int CharacterMove::renderHeight(int width, int screenWidth, int screenHeight) {
    // Integers, so that a 16:9 screen gives exactly 720 at 1280 (a float
    // quotient can round to 719); a screen side of 0 or less counts as 1.
    const long long w = std::max(1, screenWidth);
    // The long long operands also keep width times height from overflowing an int.
    const long long h = std::max(1, screenHeight);
    return static_cast<int>(static_cast<long long>(width) * h / w);
}

void CharacterMove::wireLevelServices() {
    controlMusic = recuperaControlMusic();
    if (ControlMusic* music = controlMusic.get()) music->startAudio();
    // The wait for the advert service happens inside this routine, so the rest of the wiring does
    // not depend on an advert being ready.
    startRoutine(StartAds());
    nemiciInGioco = zStaticUtils::getEnemyList();
    if (SceneObject* fragmentation = zStaticUtils::fromResourceLoad("SpriteFragmentation", "FragmentationSetup"))
        SceneObject::instantiate(*fragmentation);
    recuperaPubControllerDelay();
    onPauseAutoconfig = OnPausePanelAutoconfig::recuperaOnPausePanelAutocnfig();
}

void CharacterMove::wireSceneObjects() {
    if (SceneObject* canvas = SceneObject::find("Canvas"))
        panelRestartPositionByVideo = canvas->findChild("PanelRestartPosition");
    if (SceneObject* points = SceneObject::find("RespawnControl")) respControl = points->getComponent<RespawnControl>();
    batteriaFromResource = engine::Resources::loadTemplate(z_nomi::name_BatteryEnergy);
    loadingScene = SceneObject::find("LoadingScene");
    // Kept in lower case because schizziDiAcqua() compares it with a lower-case level name;
    // without the conversion a capital in the scene name would pick the other splash.
    nomeQuadro = engine::toLowerAscii(zStaticUtils::getSceneName());
}

void CharacterMove::wireSuperStrikeMeter() {
    Image* meter = z_UiUtils::getImageFromUI(z_nomi::canvas_super_colpo);
    // Without the meter nothing below runs: the sprites stay unloaded and no ScaleStopTime is
    // added.
    if (!meter) return;
    image_canvas_super_colpo = meter;
    super_colpo_green_sprite = zStaticUtils::getSpriteFromName("super_colpo_green_sprite");
    super_colpo_yellow_sprite = zStaticUtils::getSpriteFromName("super_colpo_yellow_sprite");
    trasparente = zStaticUtils::getSpriteFromName("trasparente");
    scale_cavnas_super_colpo_spada = meter->object().addComponent<ScaleStopTime>();
    // The component was only just added, so it is initialised before the meter is shown and its
    // animation played.
    scale_cavnas_super_colpo_spada->settaAnimatorInit();
    setVisibleCanvasSuperColpo(true);
    scale_cavnas_super_colpo_spada->playAnimation();
}

void CharacterMove::resetSessionState() {
    zStaticUtils::istanziaOggettoNonDuplicatoNellaScena(z_nomi::snd_laser_loop_list_all, this);
    // The loop sounds are collected 0.2 seconds later by recuperaLisaAudioConDelay(), so
    // listaLoopLaserSound cannot be counted on during start().
    invoke("recuperaLisaAudioConDelay", 0.2f);
    // Slow motion lowers this shared pitch to 0.4; setting it here makes the session begin at
    // normal pitch however the last one ended.
    engine::SoundManager::setEffectsPitch(1);
    isEnterStopTime = false;
    MoneyScript::getInstance()->resettaMoneteInSessione();
}

void CharacterMove::wireBodyAndButtons() {
    getAllSpriteRotate();
    zStaticUtils::getListEsplosioni150Euro();
    drago = zStaticUtils::firstWithTag("Drago");
    sprite_btn_sword_to_gun = zStaticUtils::getSpriteFromName("Button/btn_sword_to_gun");
    sprite_btn_gun_to_sword = zStaticUtils::getSpriteFromName("Button/btn_gun_to_sword");
    change_type_attack = z_UiUtils::getImageFromUI("btn_switch_barrier_to_slowMotion");
    addOnClicRuntime_change_type_attack();
    left_button = SceneObject::find("left_button");
    right_button = SceneObject::find("right_button");
    // Kept for getPInput() and mover(). The latter searches by name again when this reference is
    // empty.
    pInput = SceneObject::find(z_nomi::collison_pInput);
}

void CharacterMove::applyFrameRate() {
    engine::Screen::setVSyncCount(0);
    engine::Screen::setTargetFrameRate(-1);
    riferimento = {0, 1};
    // The camera distance depends on the kind of level, and isRunnerGame() finds that out from the
    // scene at the moment of the call.
    if (isRunnerGame())
        WaterParameter::GetInstance()->settaCameraDistanceRunnerGame();
    else
        WaterParameter::GetInstance()->settaCameraDistance16Water();
}

void CharacterMove::stopBubbles() {
    // Bubbles set by the content are left running.
    if (BollePlayer) return;
    BollePlayer = SceneObject::find("BollePlayer");
    // The bubbles stay silent until setIsNuota() plays them; ripristinaFuoriDallaNuotata() stops
    // them again.
    if (auto* bubbles = componentOn<engine::ParticleSystem>(BollePlayer.get())) bubbles->stop();
}

void CharacterMove::startFastClock() {
    // Play starts at 1.25, not 1. Slow motion goes down to 0.6 and ends at 1.15, so
    // stopSlowMotionEffect() does not come back to this value.
    engine::Time::setTimeScale(1.25f);
    expTrhead = std::make_shared<ExplosionThread>(this);
    mots_gameObject = getComponent<Mots>();
    preloadAUDIO_ARMI_SELEZIONATE_();
}

// Called only when isMotoscafo is false, so in the other case the bar references keep whatever
// they held before.
void CharacterMove::wireBars() {
    armSelect::getInstance()->isSword = true;
    spadaFirePosition = zStaticUtils::firstWithTag("spadaFirePosition");
    fireBar = componentOn<Image>(zStaticUtils::firstWithTag("fireBar"));
    jumpBar = componentOn<Image>(SceneObject::find("JumpBarAmount"));
    resistenzaBar = componentOn<Image>(zStaticUtils::firstWithTag("+resistenza"));
    resistenzaBar_zero();
    resistenzaBar_fill();
    // The bar and the held time are cleared together, so the displayed charge and the counted one
    // both begin at zero.
    setFill(fireBar, 0);
    _timeHeld_fire = 0;
}

void CharacterMove::applyRenderResolution() {
    // The performance preference trades sharpness for speed: on a 16:9 screen it renders 800x450
    // instead of 1280x720.
    const int width = zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isPerformance) ? 800 : 1280;
    // The screen size has to be read before setResolution() below changes it, since the
    // proportions are taken from it.
    const int height = renderHeight(width, engine::Screen::width(), engine::Screen::height());
    resoultionGame = width;
    resolution[0] = static_cast<float>(width);
    resolution[1] = static_cast<float>(height);
    engine::Screen::setResolution(width, height, true);
}

void CharacterMove::wireAmmo() {
    caricaSoloIsuoniDelleArmiNecessarie();
    // The saved status is loaded and the weapon selection reset before the ammo text is read,
    // because that text describes the selected weapon.
    armSelect::getInstance()->loadStatus();
    armSelect::getInstance()->resetArmaSelectByType();
    textProiettili = componentOn<Text>(SceneObject::find("Canvas/FireBarBack/TextProiettili"));
    if (Text* ammo = textProiettili.get()) ammo->text = armSelect::getInstance()->getMaxBulletArmaSelect();
}

void CharacterMove::prepareBodyAndShots() {
    getBlobShadow();
    // Looked up only when isMotoscafo is set; getWaterUpScript() hands out this reference and can
    // return null.
    if (isMotoscafo) waterUpObject = componentOn<CollisionWatherUP>(SceneObject::find("watherUp"));
    preloadExplosion();
    object().setLocalScale({1, 1, 1});
    // An existing save object is kept, so whatever it already holds is not replaced by a fresh
    // one.
    if (!save) save = std::make_shared<Save_Load>();
    settaTutteLeTipologieDiProiettili();
    // Only the sprite renderer is switched off. The wheel object stays as it was, and
    // wireParachuteAndWheel() still sets its scale.
    if (SceneObject* wheel = ruotaPlayer.get())
        if (auto* sprite = wheel->getComponentInChildren<engine::SpriteRenderer>(true)) sprite->setEnabled(false);
}

void CharacterMove::wireAnimators() {
    SceneObject* walk = animator_walk.get();
    // Without the walk animator the whole step ends here, so the weapon and sword animations, the
    // robot form and the wings stay unwired too.
    if (!walk) return;
    ARMI_recuperaAnimazioni_e_Posizioni();
    recuperaAnimazioniSpada();
    // The sword animator is chosen from the list by tagSword. showShield() later writes the
    // shield's name into the same tag.
    sowrdTagAnimator = zStaticUtils::getAnimatorCorrenteSword(&listaSwordAnimation, tagSword);
    jumpCount = 1;
    animatorWalk = walk->getComponent<Animator>();
    if (Animator* body = animatorWalk.get()) {
        body->speed = 1;
        // The body starts in a jump animation, which fits the jumpCount of 1 set above.
        body->play(isMotoscafo ? z_nomi::motoscafo_jump : z_nomi::jump_name_animation);
    }
    // Has an effect only if the argument equals z_nomi::robot_bolla_uno; any other type returns at
    // once and leaves the robot animator alone.
    settaAnimazioneRobot(1);
    animator = componentOn<Animator>(gameObjec_AnimatorInner.get());
    _ala_animator_1 = componentOn<Animator>(alaAnimator_1_1.get());
    _ala_animator_2 = componentOn<Animator>(alaAnimator_1_2.get());
}

void CharacterMove::wireParachuteAndWheel() {
    ParacaduteFuocoJump = zStaticUtils::getWithFindTag("ParacaduteFuocoJump", false);
    Paracadute = zStaticUtils::getWithFindTag("Paracadute", false);
    playSprite = zStaticUtils::getSpriteFromName("button_play");
    stopSprite = zStaticUtils::getSpriteFromName("button_pause");
    // Runs once, so the wheel's size depends on this single frame's time. A deltaTime of 0.02
    // gives a factor of 0.525 and a scale of about (1.63, 1.63, 0.475); from about 0.038 upwards
    // the clamp holds it at (2.2, 2.2, 0).
    if (SceneObject* wheel = ruotaPlayer.get())
        wheel->setLocalScale(engine::mathf::lerp(engine::Vector3{1, 1, 1}, engine::Vector3{2.2f, 2.2f, 0},
                                                 std::clamp(engine::Time::deltaTime() * 26.25f, 0.0f, 1.0f)));
}

void CharacterMove::prepareSlowMotionLight() {
    // The controller never steps this pop, so the light stays hidden.
    rallentyScale = std::make_shared<FunctionJumpOneShot>(rallentyLight);
    // Limits and speed are filled in before onStart() is called. esplosioneRallenty() later works
    // on this same object, and returns early if it does not exist.
    rallentyScale->scale_MIN = 1;
    rallentyScale->scale_MAX = 9.8f;
    rallentyScale->speedSlow = 12;
    rallentyScale->onStart();
}

void CharacterMove::wireBlades() {
    recuperaFoderaTag();
    setFoderaSwordSelection();
    // Collects the blades into listaBlade first, because the next call selects from that list the
    // one named by the current sword.
    zStaticUtils::getAllAmmoByTagBlade(listaBlade);
    zStaticUtils::setActiveCorretBlade(armSelect::getInstance()->arm_sword->Name1(), &listaBlade);
}

void CharacterMove::preloadShotsAndMusic() {
    preLoadProiettili();
    preventLagFire();
    isStartMusic();
}

void CharacterMove::makeHealthRecord() {
    // The record is given a pointer to this controller, so it must not be used after the
    // controller is gone.
    autoPlayer = std::make_shared<AdaptorPlayer>(this);
    autoPlayer->riposizionaPlayer();
    isInAttaccoSword = true;
}

void CharacterMove::readAutoSwipePreference() {
    // Runs its body on the first launch only: auto swipe is switched on and the marker stored.
    // Later launches find the marker and keep the player's own choice; without it, each start
    // would turn auto swipe back on.
    if (!zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isConfigurazionePrimoLancio)) {
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString, true);
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isConfigurazionePrimoLancio, true);
    }
    isAutoSwipe = zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString);
}

void CharacterMove::wireHud() {
    // A look-up that finds nothing ends this block; what was found stays.
    try {
        // Being first, a missing slow-motion object also skips the swipe and key buttons.
        // slowMotionEffect() searches for this text again when it is still empty.
        text_slowMotion = componentOnFound<Text>(zStaticUtils::getWithFindTag(z_nomi::slowMotion, true));
        // A runner level skips these two look-ups, so a missing button there does not raise an
        // error.
        if (!isRunnerGame()) {
            button_image_swipe = componentOnFound<Image>(zStaticUtils::getWithFindTag(z_nomi::name_swipe_button, true));
            key_button = componentOnFound<Image>(zStaticUtils::getWithFindTag("key_button", true));
        }
    } catch (...) {
    }
    // Stands outside the try so that a swipe button found before an error is still handled. It
    // needs isAutoSwipe, so readAutoSwipePreference() has to run before this step.
    if (Image* swipe = button_image_swipe.get()) swipe->object().setActive(!isAutoSwipe);
}

void CharacterMove::wireLasers() {
    // A laser that the level lacks just leaves its reference empty and the next look-up goes on,
    // so users of these fields must test them.
    laser_rosso = SceneObject::find(z_nomi::tag_laser_rosso);
    laser_rosso331 = SceneObject::find(z_nomi::tag_laser_rosso331);
    laser_blue_curvo = SceneObject::find(z_nomi::tag_laser_blue_curvo);
    laser_blue_rifle = SceneObject::find(z_nomi::tag_laser_blue_rifle);
    laser_super_rifle_viola = SceneObject::find(z_nomi::tag_laser_super_rifle_viola);
    laser_super_rifle_viola_verde = SceneObject::find(z_nomi::tag_laser_super_rifle_viola_verde);
    laser_fucile = SceneObject::find(z_nomi::tag_laser_fucile);
    laser_black_double = SceneObject::find(z_nomi::tag_laser_black_double);
    laser_black_double_2 = SceneObject::find(z_nomi::tag_laser_black_double_2);
    laser_verde_fisso = SceneObject::find(z_nomi::tag_laser_verde_fisso);
}

void CharacterMove::wireHudCounters() {
    autoRetriveText();
    recuperaPannellJumpAssisted();
    recuperaImageDiamanti();
}

// ------------------------------------------------------------ body parts

void CharacterMove::getAllSpriteRotate() {
    // Once the list is set, later calls return at once, which makes repeated calls through
    // recuperaSprites() cheap.
    if (listaSpriteRotate) return;
    // An error ends the look-up; what was found stays.
    try {
        ObjectList arms;
        for (SceneObject* o : SceneObject::findGameObjectsWithTag("?braccias")) arms.emplace_back(o);
        // Stored before the remaining look-ups, so an error further down is not retried by a later
        // call: the guard above already sees the list.
        listaSpriteRotate = std::move(arms);
        corpoTrasformazione = SceneObject::findWithTag("corpotrasformazione");
        piede1 = SceneObject::find("lumbrin_spritesheet_1");
        piede2 = SceneObject::find("lumbrin_spritesheet_2");
        // An exception here skips everything below, from the second foot's child to FoderaSword,
        // while the references above keep their values.
        piede1_dentro = piede1.checked()->child(0);
        piede2_dentro = piede2.checked()->child(0);
        material_ball = SceneObject::find("material_ball");
        healthbarblack = SceneObject::find("healthbarblack");
        braccia = SceneObject::find("braccia");
        recuperaBraccia();
        FoderaSword = SceneObject::find("FoderaSword");
    } catch (...) {
    }
}

void CharacterMove::recuperaSprites() { getAllSpriteRotate(); }

void CharacterMove::recuperaLisaAudioConDelay() {
    // Fills the list once. If no sounds were found it stays empty, so a later call tries again.
    if (!listaLoopLaserSound.empty()) return;
    listaLoopLaserSound = zStaticUtils::snd_getLaserLoopSound();
    if (ControlAudioSource* jumpLoop = zStaticUtils::snd_getLaserLoopSoundName(z_nomi::snd_jump))
        jumpAudio = jumpLoop->getAudioSource();
}

void CharacterMove::settaAnimazioneRobot(int tipo) {
    if (tipo != z_nomi::robot_bolla_uno) return;
    // A missing robot object clears the animator reference, so the call below may receive an empty
    // one.
    animazioneRobotGenerica = componentOn<Animator>(robot1_BOLLA_Animator.get());
    zStaticUtils::animazioneRobotGenerica(false, animazioneRobotGenerica, 0, 1);
}

// ----------------------------------------------------------------- accessors

SceneObject* CharacterMove::getPInput() const { return pInput.get(); }

// Returns a reference, so callers need no null test, but they must expect the exception when no
// PlayerInput exists. An object found by the fallback search is not stored, so the search repeats
// on each call while pInput is empty.
PlayerInput& CharacterMove::mover() const {
    SceneObject* o = pInput.get();
    if (!o) o = SceneObject::find(z_nomi::collison_pInput);
    PlayerInput* m = o ? o->getComponent<PlayerInput>() : nullptr;
    if (!m) throw engine::MissingReferenceError("no PlayerInput on \"pInput\"");
    return *m;
}

// Searches the scene on each call instead of reading pInput, so it also works before that field is
// wired. A missing object or component counts as not being a runner level.
bool CharacterMove::isRunnerGame() const {
    SceneObject* o = SceneObject::find(z_nomi::collison_pInput);
    const PlayerInput* m = o ? o->getComponent<PlayerInput>() : nullptr;
    return m && m->isRunnerGame;
}

void CharacterMove::enableMove() {
    // The camera is optional: movement is enabled below even when there is no main camera.
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 8;
    enablePlayerMove = true;
}

void CharacterMove::sgonfia() {
    // Takes effect only while jump is true; otherwise superJumpCamera keeps its value.
    if (jump) superJumpCamera = 2;
}

// ------------------------------------------------------------------- adverts

engine::Routine CharacterMove::StartAds() {
    // Initialisation is attempted only on Android and iOS, each with its own game id. The polling
    // below runs whatever the outcome of this test.
    if (engine::Adverts::rewardedVideo().isSupported()) {
        const engine::RuntimePlatform platform = engine::Platform::current();
        const engine::AdvertSettings& settings = engine::Adverts::settings();
        if (platform == engine::RuntimePlatform::Android)
            engine::Adverts::rewardedVideo().initialize(settings.gameIdAndroid, z_nomi::isTestMode);
        else if (platform == engine::RuntimePlatform::iOS)
            engine::Adverts::rewardedVideo().initialize(settings.gameIdIos, z_nomi::isTestMode);
    }
    // Polls until the service is up; it never gives up. The service is asked
    // for afresh each time, as it may be replaced meanwhile.
    while (!(engine::Adverts::rewardedVideo().isInitialized() && engine::Adverts::rewardedVideo().isReady()))
        co_await engine::wait::seconds(0.5f);
}

void CharacterMove::recuperaPubControllerDelay() {
    // Dropping the pending call first means that several requests within 0.1 seconds lead to one
    // look-up, counted from the last request.
    cancelInvoke("recuperaPubControl");
    invoke("recuperaPubControl", 0.1f);
}

void CharacterMove::recuperaPubControl() {
    // Stored even when nothing is found, so users of pubController must test it as the next line
    // does.
    pubController = PubblicitaController::getPubblicitaController();
    if (PubblicitaController* adverts = pubController.get()) adverts->verificaPubblicta(true);
}
