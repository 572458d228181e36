#include "player/PlayerInput.h"

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
float signOf(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

float PlayerInput::IncrementTowards(float n, float target, float a) {
    if (n == target) return n;
    const float d = signOf(target - n);
    const float next = n + d * a * engine::Time::deltaTime();
    return signOf(target - next) == d ? next : target;
}

// The hero found at start, or by name when asked before that.
CharacterMove& PlayerInput::hero() const {
    if (CharacterMove* h = player.get()) return *h;
    if (CharacterMove* h = zStaticUtils::getPlayer()) return *h;
    throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
}

engine::CharacterController& PlayerInput::controller() const { return *_characterController.checked(); }

engine::CollisionFlags PlayerInput::flags() const { return controller().collisionFlags(); }

bool PlayerInput::isRightSideTouch() const { return engine::any(flags() & engine::CollisionFlags::Sides); }

bool PlayerInput::isAboveTouch() const { return engine::any(flags() & engine::CollisionFlags::Above); }

ENGINE_REGISTER_COMPONENT(PlayerInput, r) {
    // --- settings the level content sets ---
    r.field("isRunnerGame", &PlayerInput::isRunnerGame);
    r.field("gravity", &PlayerInput::gravity);
    r.field("runSpeed", &PlayerInput::runSpeed);
    r.field("runSpeed_back", &PlayerInput::runSpeed_back);
    r.field("acceleration", &PlayerInput::acceleration);
    r.field("rotSpeed", &PlayerInput::rotSpeed);
    r.field("speedeto", &PlayerInput::speedeto);
    r.field("target_Asse", &PlayerInput::target_Asse);
    r.field("isImpusleByAngle", &PlayerInput::isImpusleByAngle);
    r.field("speedRunner", &PlayerInput::speedRunner);
    r.field("isInLateralTerrain", &PlayerInput::isInLateralTerrain);
    r.field("isDisableHit", &PlayerInput::isDisableHit);
    r.field("isControlOxigen", &PlayerInput::isControlOxigen);
    r.field("developer_mode_autoFly", &PlayerInput::developer_mode_autoFly);
    // --- state others read (and queries show) ---
    r.field("currentSpeed", &PlayerInput::currentSpeed);
    r.field("horizontal", &PlayerInput::horizontal);
    r.field("amountToMove", &PlayerInput::amountToMove);
    r.field("distanceToGround", &PlayerInput::distanceToGround);
    r.field("JForce", &PlayerInput::JForce);
    r.field("isEnableVolatile", &PlayerInput::isEnableVolatile);
    r.field("textOxigen", &PlayerInput::textOxigen);

    // --- contact rules ---
    r.method("decrementaEnergiaAlPlayer", &PlayerInput::decrementaEnergiaAlPlayer);
    r.method("decrementaEnergiaAlPlayerNoForce", &PlayerInput::decrementaEnergiaAlPlayerNoForce);
    r.method("azionaDisableHiy", &PlayerInput::azionaDisableHiy);
    r.method("disableHit", &PlayerInput::disableHit);
    r.method("disabilitaDecrementaRUNNERONLY", &PlayerInput::disabilitaDecrementaRUNNERONLY);

    r.method("disableImulseByAngle", &PlayerInput::disableImulseByAngle);
    r.method("resettaJump", &PlayerInput::resettaJump);
    r.method("setJumpCountTo_value_one", &PlayerInput::setJumpCountTo_value_one);
    r.method("resttaCountRunner", &PlayerInput::resttaCountRunner);
    r.method("exitTY", &PlayerInput::exitTY);
    r.method("disableMovingPlatform", &PlayerInput::disableMovingPlatform);
    r.method("speedZero", &PlayerInput::speedZero);
    r.method("characterController_ripristina_afterPalla", &PlayerInput::characterController_ripristina_afterPalla);
    r.method("withDelay", &PlayerInput::withDelay);
    r.method("isCrashLateral", &PlayerInput::isCrashLateral);
    r.method("LeftRightSpeedRotation", &PlayerInput::LeftRightSpeedRotation);
    r.method("jumpForce", &PlayerInput::jumpForce);
    r.method("jumpPremutoC", &PlayerInput::jumpPremutoC);
    // --- jumping, ball and fireball ---
    r.field("isForceImpulsoDestro", &PlayerInput::isForceImpulsoDestro);
    r.field("isForceImpulsoSinistro", &PlayerInput::isForceImpulsoSinistro);
    r.field("runSpeedMaggiorato", &PlayerInput::runSpeedMaggiorato);
    r.method("isImpulsoDestro", &PlayerInput::isImpulsoDestro);
    r.method("isImpulsoSinistro", &PlayerInput::isImpulsoSinistro);
    r.method("fineImpulso", &PlayerInput::fineImpulso);
    r.method("ruotaPersonaggioConDelayADestra", &PlayerInput::ruotaPersonaggioConDelayADestra);
    r.method("ruotaPersonaggioConDelayASinitrra", &PlayerInput::ruotaPersonaggioConDelayASinitrra);
    r.method("sferaActionOnTasto", &PlayerInput::sferaActionOnTasto);
    r.method("addForceDown", &PlayerInput::addForceDown);
    r.field("up_or_down", &PlayerInput::up_or_down);
    r.field("graviti_force_Up_Down", &PlayerInput::graviti_force_Up_Down);
    r.field("isDisablePallettaCheck", &PlayerInput::isDisablePallettaCheck);
    r.field("jump_palletta_premuto", &PlayerInput::jump_palletta_premuto);
    r.field("ruota_speed_normal", &PlayerInput::ruota_speed_normal);
    r.field("isInTurbo", &PlayerInput::isInTurbo);
    r.field("ballsSpeed", &PlayerInput::ballsSpeed);
    r.field("speedOrigin", &PlayerInput::speedOrigin);
    r.field("isPallaInfuocataActive", &PlayerInput::isPallaInfuocataActive);
    r.field("barrier", &PlayerInput::barrier);
    r.method("enableWithDelayStartPalla", &PlayerInput::enableWithDelayStartPalla);
    r.method("delayStartPalla", &PlayerInput::delayStartPalla);
    r.method("setUpOrDownPalla", &PlayerInput::setUpOrDownPalla);
    r.method("settaSpriteGiocoPalla", &PlayerInput::settaSpriteGiocoPalla);
    r.method("characterController_enable_Palla", &PlayerInput::characterController_enable_Palla);
    r.method("isInCollisonSottoOSopra", &PlayerInput::isInCollisonSottoOSopra);
    r.method("disableCheckPallettaReset", &PlayerInput::disableCheckPallettaReset);
    r.method("isGiocoPallainAzione", &PlayerInput::isGiocoPallainAzione);
    r.method("getUpOrDown", &PlayerInput::getUpOrDown);
    r.method("ripristinaGravitaNormale", static_cast<void (PlayerInput::*)(float)>(&PlayerInput::ripristinaGravitaNormale));
    r.method("endTurbo", &PlayerInput::endTurbo);
    r.method("endPallaInfuocataActive", &PlayerInput::endPallaInfuocataActive);
    r.method("g_palla_isPallaInfuocata", &PlayerInput::g_palla_isPallaInfuocata);
    r.method("setPtenzaGiocoPalla", &PlayerInput::setPtenzaGiocoPalla);
    r.method("istanziaBarrier", &PlayerInput::istanziaBarrier);
    r.method("dedcrementaFieldView", &PlayerInput::dedcrementaFieldView);
    r.method("enableVolatile", &PlayerInput::enableVolatile);
    r.method("disableVolatile", &PlayerInput::disableVolatile);
    r.method("IsEnableVolatile", &PlayerInput::IsEnableVolatile);
    r.method("getRunSpeedBackStandard", &PlayerInput::getRunSpeedBackStandard);
    r.field("runSpeedBackStandard", &PlayerInput::runSpeedBackStandard);
    r.method("renterInRope", &PlayerInput::renterInRope);
    r.method("isSferaDiFuocoUnderWater", &PlayerInput::isSferaDiFuocoUnderWater);
    r.method("settaRadiousCharacterControllerUnderWater", &PlayerInput::settaRadiousCharacterControllerUnderWater);
    r.method("settaRadiousCharacterControllerOutWater", &PlayerInput::settaRadiousCharacterControllerOutWater);
    // --- death and restart ---
    r.method("restartPlayerByVideoSee", &PlayerInput::restartPlayerByVideoSee);
    r.method("settaDiamanti", &PlayerInput::settaDiamanti);
}
