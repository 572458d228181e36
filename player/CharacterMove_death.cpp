// Death of the hero, the restart panels, the checkpoint restart and the
// advert hooks that go with them.
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/MoneyScript.h"
#include "shell/PubblicitaController.h"
#include "shell/RestartByVideoJsonModel.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/RestartByVideoList.h"
#include "shell/ui/RestartByVideoScript.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/RespawnControl.h"
#include "world/camera/SmoothCameraFollow.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Where a dead hero's mover is parked, out of every view.
constexpr Vector3 kParkedMover{0, 0, -1000};
// Game time scale right after a death, and again when a scene is loading.
constexpr float kDeathTimeScale = 1.5f;
// The hero's burst among the projectile explosions.
constexpr std::size_t kDeathBurst = 13;

// The whole number a counter shows (blanks around, optional sign), or nothing
// for a missing counter or any other text.
std::optional<int> wholeNumberShown(const engine::Ref<engine::Text>& counter) {
    const engine::Text* t = counter.get();
    if (!t) return std::nullopt;
    std::string_view s = t->text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

void saveMainFile() { Save_Load::getInstance()->Save(); }

// The dead hero's mover goes far behind the level, out of every view.
void parkMover(const CharacterMove& hero) {
    SceneObject* mover = hero.getPInput();
    if (!mover) mover = SceneObject::find(z_nomi::collison_pInput);
    if (!mover) throw engine::MissingReferenceError("no object \"pInput\" to move away");
    mover->setPosition(kParkedMover);
}

}  // namespace

// ------------------------------------------------------------------- death

void CharacterMove::DistruggiPlayer() {
    salvaCoins();
    if (isExplosionPlayer) return;
    notePlaceOfDeath();
    isPlayerDead = true;
    disableInput = true;
    // Any error here ends the sequence silently; the coins are saved already.
    try {
        disabilitaRuotaPlayer();
        if (engine::Camera* cam = engine::Camera::main())
            if (auto* follow = cam->object().getComponent<SmoothCameraFollow>()) follow->lockCamera = true;
        cancelInvoke("timeScaleStop");
        invoke("timeScaleStop", 1.2f);
        playerInvisible_and_Esplosione();
        showRestartPanel();
    } catch (...) {
    }
    if (isImmortality) return;
    parkMover(*this);
    playEsplosione();
    slowOn = false;
    engine::Time::setTimeScale(kDeathTimeScale);
    saveMainFile();
    isExplosionPlayer = true;
}

void CharacterMove::DistruggiPlayerDiretto() {
    notePlaceOfDeath();
    isPlayerDead = true;
    salvaCoins();
    if (isImmortality) return;
    if (SceneObject* wheel = ruotaPlayer.get()) wheel->setActive(false);
    parkMover(*this);
    playEsplosione();
    slowOn = false;
    engine::SoundManager::setEffectsPitch(1);
    showRestartPanel();
    saveMainFile();
}

void CharacterMove::outOfScreen() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float top = cam->viewportToWorldPoint({1, 1, 0}).y;
    const float y = object().position().y;
    const bool falls = rb.checked()->gravityScale != 0;
    if (y < -top || (!falls && y > top)) DistruggiPlayerDiretto();
}

void CharacterMove::salvaCoins() {
    isPlayerDead = true;
    // All three counters or none: a wallet half overwritten would lose coins.
    const auto white = wholeNumberShown(textCoinsWhite);
    const auto blue = wholeNumberShown(textCoinsBlue);
    const auto red = wholeNumberShown(textCoinsRed);
    if (white && blue && red) {
        MoneyScript* wallet = MoneyScript::getInstance();
        wallet->conis_whyte = *white;
        wallet->coins_blue = *blue;
        wallet->coins_red = *red;
    } else {
        engine::Log::error("CharacterMove.salvaCoins: a coin counter of the display is missing or does not show a "
                           "whole number; the wallet is kept as it was");
    }
    saveMainFile();
}

void CharacterMove::playEsplosione() {
    const Vector3 at = object().position();
    if (SceneObject* burst = esplisioneGo.get()) SceneObject::instantiate(*burst, at, burst->rotation());
    zStaticUtils::playSfxWithCheck(z_nomi::musica_game_over);
}

void CharacterMove::playerInvisible_and_Esplosione() {
    if (isEsplosioneAvvenuta) return;
    isEsplosioneAvvenuta = true;
    disableInput = true;
    if (SceneObject* shadow = blobShadow.get()) shadow->setActive(false);
    const Vector3 at = object().position();
    // A level without that burst goes on without it, like the other missing objects here.
    const zStaticUtils::TemplateList bursts = zStaticUtils::getListEsplosioniProiettili();
    if (bursts && bursts->size() > kDeathBurst && (*bursts)[kDeathBurst])
        zStaticUtils::instantiateExplosion((*bursts)[kDeathBurst], {at.x, at.y, 0});
    if (SceneObject* bodyObject = corpoAnimal.get()) bodyObject->setPosition(bodyObject->position() + Vector3{0, 0, 250});
}

void CharacterMove::timeScaleStop() {
    if (SceneObject* loading = loadingScene.get(); loading && loading->activeInHierarchy()) {
        // A scene is being loaded: the game runs on instead of freezing.
        saveMainFile();
        engine::Time::setTimeScale(kDeathTimeScale);
        return;
    }
    if (isEnterStopTime) return;
    engine::Time::setTimeScale(0);
    showRestartPanel();
    isEnterStopTime = true;
}

void CharacterMove::restartTimeScale() { engine::Time::setTimeScale(kDeathTimeScale); }

void CharacterMove::disabilitaRuotaPlayer() {
    if (!RuotaCollider3d) RuotaCollider3d = SceneObject::find("RuotaCollider3d");
    if (SceneObject* collider = RuotaCollider3d.get()) collider->setActive(false);
    if (SceneObject* wheel = ruotaPlayer.get()) wheel->setActive(false);
}

// The first death's place: the body is moved away and the mover parked
// right after, so the checkpoint choice must not read where they are then.
void CharacterMove::notePlaceOfDeath() {
    if (!posizioneMorte) posizioneMorte = object().position();
}

SceneObject* CharacterMove::checkpointPassed() const {
    RespawnControl* points = respControl.get();
    if (!points) return nullptr;
    return points->getPosizionePiuVicina(posizioneMorte.value_or(object().position()));
}

// ------------------------------------------------------------ the panels

void CharacterMove::showRestartPanel() {
    if (isOpenPanel) return;
    isOpenPanel = true;
    if (PubblicitaController* adverts = pubController.get())
        if (engine::Platform::isHandheld() || isPcPass) adverts->incrementaPubblictaMorte();

    SceneObject* checkpointPanel = panelRestartPositionByVideo.get();
    if (checkpointPanel && checkpointPanel->activeSelf()) return;

    if (!isRunnerGame() && checkpointPanel)
        if (SceneObject* passed = checkpointPassed()) {
            checkpointPanel->setActive(true);
            auto* list = checkpointPanel->getComponent<RestartByVideoList>();
            auto* checkpoint = passed->getComponent<RestartByVideoScript>();
            if (list && checkpoint) list->settaCostoRipatenzaByTag(checkpoint->tag_restart);
            return;
        }
    if (SceneObject* plain = restartGamePanel.get()) plain->setActive(true);
}

// ------------------------------------------------------ checkpoint restart

void CharacterMove::ripristinaPlayerAfterRespawn(Vector3 posizione, int tag_restart) {
    if (SceneObject* passed = checkpointPassed()) {
        posizione = passed->position();
        if (auto* checkpoint = passed->getComponent<RestartByVideoScript>()) tag_restart = checkpoint->tag_restart;
    }
    RestartByVideoJsonModel record;
    record.LivelloName(zStaticUtils::getSceneName());
    record.PosizionePlayerRipartenza(posizione);
    record.Tag_restart(tag_restart);
    zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, record.SaveToString());

    currentLevel = zStaticUtils::getSceneName();
    engine::Time::setTimeScale(1);
    if (SceneObject* loading = loadingScene.get()) loading->setActive(true);
    cancelInvoke("resstartWithDelay");
    invoke("resstartWithDelay", 3);
}

void CharacterMove::resstartWithDelay() { engine::SceneManager::current().loadAsync(currentLevel); }
