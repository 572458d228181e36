/*
 * Runs the level's ending as a chain of timed steps. Each physics step calls check, which goes
 * through its conditions and calls launch once; launch starts the show and the first timer.
 * endTime then does the work common to both passes, and counterEnd tells it whether to set the
 * timer again or finish the level. isLaunchEndLevel keeps the launch from repeating and isEnter
 * does the same for the finish. Each pass also puts off the silencing of the crystal.
 */
#include "world/z_END_LEVEL.h"

#include "destruction/EnableCrystalEnd.h"
#include "destruction/ExplosionThread.h"
#include "enemies/EnemyColpito.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/LevelList.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/EndLevelPane.h"
#include "shell/z_audio_effect.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::Vector3;

namespace {
// The entries of "ParticleCoins" that each pass bursts, in this order.
constexpr int kEndCoinBursts[] = {2, 4};
constexpr float kEndFirstPassDelay = 2;
constexpr float kEndSecondPassDelay = 1.8f;
constexpr float kEndSecondPassDelayMotoscafo = 2;
constexpr float kEndCrystalSilence = 2;
}  // namespace

void z_END_LEVEL::start() {
    // A level left between the two passes would otherwise leave 1 here and
    // finish the next level 2 s after its launch, skipping the pause.
    counterEnd = 0;
    // The panel is looked up before it is hidden, and the reference is kept because finisciLivello
    // shows it again.
    if (!endLevelPanel) endLevelPanel = SceneObject::find("CanvasEndLevel");
    if (SceneObject* panel = endLevelPanel.get()) panel->setActive(false);
    isTutorialLevel = engine::toLowerAscii(zStaticUtils::getSceneName()) == "tutorial";
    // A trigger at x 40 gives the window 39 to 41, with both ends excluded. It does not move if
    // the trigger moves later.
    const float x = object().position().x;
    minRangeX = x - 1;
    maxRangeX = x + 1;
    if (SceneObject* hero = SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    // Takes the hero found on the line above, so the order of the two matters.
    threadExp = std::make_shared<ExplosionThread>(player.get());
    if (SceneObject* crystal = zStaticUtils::getChildFromName(gameObject(), z_nomi::name_posizione2))
        crystalControllerAudio = crystal->getComponent<EnableCrystalEnd>();
}

// ------------------------------------------------------------------ launch

bool z_END_LEVEL::bossPermette() const {
    // A boss whose object is gone counts as beaten. One that is still there but has no
    // EnemyColpito holds the end back.
    if (!isBoss) return true;
    SceneObject* boss = bossEnemy.get();
    if (!boss) return true;
    const EnemyColpito* enemy = boss->getComponent<EnemyColpito>();
    return enemy && enemy->isMortoOk();
}

void z_END_LEVEL::check() {
    (void)isDiamanteOk();
    if (!bossPermette()) return;
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (!isVisible) return;
    const float x = hero->object().position().x;
    if (!(x > minRangeX && x < maxRangeX)) return;
    // The speed has to be exactly 0: a hero running through the window does not start the end.
    if (hero->speed != 0) return;
    if (isLaunchEndLevel) return;
    launch(*hero);
}

void z_END_LEVEL::launch(CharacterMove& hero) {
    if (SceneObject* on = onElement.get()) on->setActive(true);
    // check runs again on the next physics step while the hero still stands here; this flag is
    // what stops a second launch.
    isLaunchEndLevel = true;
    hero.endLevel();
    if (SceneObject* mover = hero.getPInput())
        if (auto* input = mover->getComponent<PlayerInput>()) input->speedRunner = 0;
    if (EnableCrystalEnd* crystal = crystalControllerAudio.get()) crystal->startAudioEnergy();
    const Vector3 at = hero.object().position();
    threadExp->exp_viola(at, 1, -1);
    threadExp->exp_blue(at, 2, -2);
    threadExp->exp_blue(at, 0, -2);
    threadExp->exp_blue(at, 1, -3);
    StartTimer(kEndFirstPassDelay);
}

// ------------------------------------------------------------ timed passes

void z_END_LEVEL::endTime() {
    // Dropping the earlier request leaves one silence pending, counted from the latest pass. Off
    // the motorboat the passes come 2 s and 3.8 s after launch, so the request for 4 s is replaced
    // by one for 5.8 s.
    cancelInvoke("stopoAudioCrystal");
    invoke("stopoAudioCrystal", kEndCrystalSilence);
    CharacterMove* hero = player.get();
    if (!hero) return;
    passoComune(*hero);
    if (counterEnd == 0) {
        // The first pass ends in this branch. With the counter at 1, the next call goes past it to
        // the finish.
        StartTimer(hero->isMotoscafo ? kEndSecondPassDelayMotoscafo : kEndSecondPassDelay);
        counterEnd = 1;
        return;
    }
    if (isEnter) return;
    finisciLivello(*hero);
}

void z_END_LEVEL::passoComune(CharacterMove& hero) {
    hero.playerInvisible();
    burstCoins(hero);
    if (SceneObject* teleport = expPlayerTeleport.get()) teleport->setActive(true);
}

void z_END_LEVEL::burstCoins(const CharacterMove& hero) {
    const zStaticUtils::TemplateList list = zStaticUtils::getExplosionCoins();
    const Vector3 at = hero.object().position();
    for (int i : kEndCoinBursts) {
        // Entry 4 needs a list of at least five. With three entries, entry 2 still bursts and
        // entry 4 is skipped.
        if (!list || i >= static_cast<int>(list->size())) continue;
        SceneObject* templ = (*list)[i].get();
        if (!templ) continue;
        // The template itself is moved, because the copy made next is not given a position of its
        // own; the move therefore has to come before instantiate.
        templ->setPosition({at.x + 1, at.y, at.z});
        SceneObject* copy = SceneObject::instantiate(*templ);
        if (auto* particles = copy->getComponent<engine::ParticleSystem>()) particles->play();
    }
}

void z_END_LEVEL::finisciLivello(CharacterMove& hero) {
    isEnter = true;
    hero.speed = 0;
    // The level table is raised before the two saves are made, and the panel opens after both.
    LevelList::getInstance()->incrase_currentLevel_intelligent(currentNameLevel);
    Save_Load* saves = Save_Load::getInstance();
    saves->Save();
    saves->SaveLevel();
    if (SceneObject* panel = endLevelPanel.get()) {
        panel->setActive(true);
        if (auto* pane = panel->getComponent<EndLevelPane>()) pane->executeCount = true;
    }
    counterEnd = 0;
}

// ----------------------------------------------------------------- crystal

void z_END_LEVEL::stopoAudioCrystal() {
    // On the motorboat the first pass's silence falls due together with the
    // second pass and would run first; that pass asks for its own 2 s later.
    if (isInvoking("endTime")) return;
    // A gap in this chain, up to the sound's own component, returns early and leaves the crystal
    // showing. Only goSoundEnd may be absent without stopping the rest. The crystal is hidden
    // last, after its sound has been stopped.
    EnableCrystalEnd* crystal = crystalControllerAudio.get();
    if (!crystal) return;
    z_audio_effect* sound = crystal->audioEffect.get();
    if (!sound) return;
    auto* player_sound = sound->object().getComponent<z_audio_effect>();
    if (!player_sound) return;
    player_sound->stopSound();
    if (SceneObject* soundObject = crystal->goSoundEnd.get()) soundObject->setActive(false);
    crystal->object().setActive(false);
}

ENGINE_REGISTER_COMPONENT(z_END_LEVEL, r) {
    r.inherits<SecondDelay>();
    r.field("crystalControllerAudio", &z_END_LEVEL::crystalControllerAudio);
    r.field("onElement", &z_END_LEVEL::onElement);
    r.field("expPlayerTeleport", &z_END_LEVEL::expPlayerTeleport);
    r.field("isBoss", &z_END_LEVEL::isBoss);
    r.field("bossEnemy", &z_END_LEVEL::bossEnemy);
    r.field("isLaunchEndLevel", &z_END_LEVEL::isLaunchEndLevel);
    r.field("endLight", &z_END_LEVEL::endLight);
    r.field("currentNameLevel", &z_END_LEVEL::currentNameLevel);
    r.field("maxRangeX", &z_END_LEVEL::maxRangeX);
    r.field("minRangeX", &z_END_LEVEL::minRangeX);
    r.field("player", &z_END_LEVEL::player);
    r.field("isEnter", &z_END_LEVEL::isEnter);
    r.field("endLevelPanel", &z_END_LEVEL::endLevelPanel);
    r.method("endTime", &z_END_LEVEL::endTime);
    // endTime asks for this method by name, so the two strings have to stay the same.
    r.method("stopoAudioCrystal", &z_END_LEVEL::stopoAudioCrystal);
    r.method("startSonoroLoop", &z_END_LEVEL::startSonoroLoop);
}
