// Slow motion: a bank of seconds spent at time scale 0.6.
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"
#include "utils/FunctionJumpOneShot.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

constexpr float kSlowScale = 0.6f;
constexpr float kAfterSlowScale = 1.15f;
constexpr float kSlowPitch = 0.4f;

// A whole number without a decimal part, anything else in its shortest form.
std::string numberText(float value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The bank as a number; a text that is no number counts as an empty bank.
double bankValue(const engine::Ref<engine::Text>& bank) {
    try {
        return zStaticUtils::parsetTextToFloat(bank);
    } catch (const std::invalid_argument&) {
        return 0;
    }
}

}  // namespace

void CharacterMove::slowMotionEffect() {
    if (!text_slowMotion.get()) {
        engine::SceneObject* o = zStaticUtils::getWithFindTag(z_nomi::slowMotion, true);
        text_slowMotion = o ? o->getComponent<engine::Text>() : nullptr;
    }
    if (!(bankValue(text_slowMotion) > 0)) return;
    if (slowOn) {
        stopSlowMotionEffect();
        return;
    }
    engine::SoundManager::setEffectsPitch(kSlowPitch);
    zStaticUtils::snd_ptichAllLoopSoundLaserName(&listaLoopLaserSound, true);
    if (engine::SceneObject* blur = motionBlur.get()) blur->setActive(true);
    engine::Time::setTimeScale(kSlowScale);
    slowOn = true;
    // Last, so that a bank below one second, which the countdown ends at once,
    // does not leave slow motion switched on.
    startTimerSlowMotion();
}

void CharacterMove::stopSlowMotionEffect() {
    stopTimerSlowMotion();
    engine::SoundManager::setEffectsPitch(1);
    zStaticUtils::snd_ptichAllLoopSoundLaserName(&listaLoopLaserSound, false);
    if (engine::SceneObject* blur = motionBlur.get()) blur->setActive(false);
    engine::Time::setTimeScale(kAfterSlowScale);
    slowOn = false;
}

void CharacterMove::startTimerSlowMotion() {
    if (!text_slowMotion.get()) return;
    // A countdown left running (the hero's death does not stop it) would
    // otherwise spend the bank twice as fast beside the new one.
    stopTimerSlowMotion();
    timerCorutine = startRoutine(StartCountdown(static_cast<float>(bankValue(text_slowMotion))));
}

void CharacterMove::stopTimerSlowMotion() {
    // Stopped even when the bank text has gone, so no stale countdown ends a later run.
    timerCorutine.stop();
}

engine::Routine CharacterMove::StartCountdown(float countdownValue) {
    currCountdownValue = countdownValue;
    while (currCountdownValue >= 0) {
        setTextSlow(numberText(currCountdownValue));
        if (static_cast<int>(currCountdownValue) == 0) stopSlowMotionEffect();
        co_await engine::wait::seconds(1);
        currCountdownValue -= 1;
    }
}

void CharacterMove::incraseSlow() {
    if (!text_slowMotion.get()) return;
    if (++nemiciUccisi < 3) return;
    const double bank = bankValue(text_slowMotion);
    setTextSlow(numberText(static_cast<float>(static_cast<long long>(bank) + 1)));
    nemiciUccisi = 0;
}

void CharacterMove::setTextSlow(const std::string& testo) {
    if (engine::Text* bank = text_slowMotion.get()) bank->text = testo;
}

void CharacterMove::enableDisableMotionBlur(bool enable) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    for (engine::ImageEffect* effect : camera->object().getComponents<engine::ImageEffect>())
        if (effect->effect == "motionBlur") effect->setEnabled(enable);
}

void CharacterMove::esplosioneRallenty() {
    FunctionJumpOneShot* pop = rallentyScale.get();
    if (!pop) return;
    pop->tempoDiRimpiciolimento = pop->dealy == 0 ? pop->costanteRimpiciolimento : pop->costanteRimpiciolimentoFase2;
    pop->caso = 1;
}
