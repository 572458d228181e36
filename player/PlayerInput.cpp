// The registration block: one group per concern, in the order of the
// header's sections.
#include "player/PlayerInput.h"

#include "engine/character_controller.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"

// Binds each listed member under a string equal to its own name. Mots schedules its second barrel
// through such a string, so renaming a member here also means updating the string and whatever
// calls it by name. State that the code finds for itself, such as player, is not bound.
ENGINE_REGISTER_COMPONENT(PlayerInput, r) {
    // ---- move (PlayerInput_move.cpp)
    r.field("isRunnerGame", &PlayerInput::isRunnerGame);
    r.field("gravity", &PlayerInput::gravity);
    // Fractions are lost in the target speed: 12.7 still gives -12 or 12.
    r.field("runSpeed", &PlayerInput::runSpeed);
    r.field("runSpeed_back", &PlayerInput::runSpeed_back);
    // At the default values, going from rest to a speed of 12 takes 12 / 30 = 0.4 s.
    r.field("acceleration", &PlayerInput::acceleration);
    r.field("isImpusleByAngle", &PlayerInput::isImpusleByAngle);
    r.field("isInLateralTerrain", &PlayerInput::isInLateralTerrain);
    r.field("currentSpeed", &PlayerInput::currentSpeed);
    r.field("horizontal", &PlayerInput::horizontal);
    // getVelocity returns only the y part, and setAmountMoveY overwrites only that part, leaving x
    // and z alone.
    r.field("amountToMove", &PlayerInput::amountToMove);
    r.field("distanceToGround", &PlayerInput::distanceToGround);
    r.field("JForce", &PlayerInput::JForce);
    r.method("disableImulseByAngle", &PlayerInput::disableImulseByAngle);
    r.method("resettaJump", &PlayerInput::resettaJump);
    r.method("setJumpCountTo_value_one", &PlayerInput::setJumpCountTo_value_one);
    r.method("resttaCountRunner", &PlayerInput::resttaCountRunner);
    r.method("exitTY", &PlayerInput::exitTY);
    r.method("disableMovingPlatform", &PlayerInput::disableMovingPlatform);
    // Sets isSpeedZeroPlayerIsKill to true. The flag itself is not bound, and no method defined in
    // the header sets it back.
    r.method("speedZero", &PlayerInput::speedZero);
    r.method("characterController_ripristina_afterPalla", &PlayerInput::characterController_ripristina_afterPalla);
    r.method("withDelay", &PlayerInput::withDelay);
    // The body is empty, so a call by this name resolves and does nothing.
    r.method("isCrashLateral", &PlayerInput::isCrashLateral);
    r.method("LeftRightSpeedRotation", &PlayerInput::LeftRightSpeedRotation);

    // ---- contacts (PlayerInput_contacts.cpp)
    r.field("isDisableHit", &PlayerInput::isDisableHit);
    r.method("decrementaEnergiaAlPlayer", &PlayerInput::decrementaEnergiaAlPlayer);
    r.method("decrementaEnergiaAlPlayerNoForce", &PlayerInput::decrementaEnergiaAlPlayerNoForce);
    r.method("azionaDisableHiy", &PlayerInput::azionaDisableHiy);
    // In spite of its name this sets isDisableHit to false: it ends the immunity and lets contacts
    // count again.
    r.method("disableHit", &PlayerInput::disableHit);
    r.method("disabilitaDecrementaRUNNERONLY", &PlayerInput::disabilitaDecrementaRUNNERONLY);

    // ---- jump (PlayerInput_jump.cpp)
    r.field("isForceImpulsoDestro", &PlayerInput::isForceImpulsoDestro);
    r.field("isForceImpulsoSinistro", &PlayerInput::isForceImpulsoSinistro);
    r.field("runSpeedMaggiorato", &PlayerInput::runSpeedMaggiorato);
    r.method("jumpForce", &PlayerInput::jumpForce);
    // An action, not a query: it returns void and starts the push-off. The state is read through
    // getIsImpulsoDestro, which is not bound. The left side works the same way.
    r.method("isImpulsoDestro", &PlayerInput::isImpulsoDestro);
    r.method("isImpulsoSinistro", &PlayerInput::isImpulsoSinistro);
    r.method("fineImpulso", &PlayerInput::fineImpulso);
    r.method("ruotaPersonaggioConDelayADestra", &PlayerInput::ruotaPersonaggioConDelayADestra);
    r.method("ruotaPersonaggioConDelayASinitrra", &PlayerInput::ruotaPersonaggioConDelayASinitrra);

    // ---- ball (PlayerInput_ball.cpp)
    r.field("up_or_down", &PlayerInput::up_or_down);
    // setPtenzaGiocoPalla overwrites this value directly, so a level's own setting lasts only
    // until that call.
    r.field("graviti_force_Up_Down", &PlayerInput::graviti_force_Up_Down);
    r.field("isDisablePallettaCheck", &PlayerInput::isDisablePallettaCheck);
    r.field("jump_palletta_premuto", &PlayerInput::jump_palletta_premuto);
    r.field("ruota_speed_normal", &PlayerInput::ruota_speed_normal);
    r.field("isInTurbo", &PlayerInput::isInTurbo);
    r.field("ballsSpeed", &PlayerInput::ballsSpeed);
    r.field("speedOrigin", &PlayerInput::speedOrigin);
    r.field("isPallaInfuocataActive", &PlayerInput::isPallaInfuocataActive);
    r.field("barrier", &PlayerInput::barrier);
    r.method("jumpPremutoC", &PlayerInput::jumpPremutoC);
    r.method("sferaActionOnTasto", &PlayerInput::sferaActionOnTasto);
    r.method("addForceDown", &PlayerInput::addForceDown);
    r.method("enableWithDelayStartPalla", &PlayerInput::enableWithDelayStartPalla);
    r.method("delayStartPalla", &PlayerInput::delayStartPalla);
    r.method("setUpOrDownPalla", &PlayerInput::setUpOrDownPalla);
    r.method("settaSpriteGiocoPalla", &PlayerInput::settaSpriteGiocoPalla);
    r.method("characterController_enable_Palla", &PlayerInput::characterController_enable_Palla);
    // Not a pure test: besides its bool result it sets the wheel spin, so an extra call can have a
    // visible effect.
    r.method("isInCollisonSottoOSopra", &PlayerInput::isInCollisonSottoOSopra);
    // Clears isDisablePallettaCheck, which turns the check back on.
    r.method("disableCheckPallettaReset", &PlayerInput::disableCheckPallettaReset);
    // Returns void in spite of its question-like name; use getUpOrDown to learn the state of the
    // ball.
    r.method("isGiocoPallainAzione", &PlayerInput::isGiocoPallainAzione);
    // Compare the result with the named constants. Up is 1, down is 2 and flight is 3, so a test
    // for a positive number cannot tell them apart; only normal gravity, -1, is negative.
    r.method("getUpOrDown", &PlayerInput::getUpOrDown);
    // The method has two overloads, so its bare address is ambiguous. The cast selects the form
    // with one float; the form with the extra bool is not bound.
    r.method("ripristinaGravitaNormale", static_cast<void (PlayerInput::*)(float)>(&PlayerInput::ripristinaGravitaNormale));
    r.method("endTurbo", &PlayerInput::endTurbo);
    r.method("endPallaInfuocataActive", &PlayerInput::endPallaInfuocataActive);
    r.method("g_palla_isPallaInfuocata", &PlayerInput::g_palla_isPallaInfuocata);
    r.method("setPtenzaGiocoPalla", &PlayerInput::setPtenzaGiocoPalla);
    r.method("istanziaBarrier", &PlayerInput::istanziaBarrier);
    r.method("dedcrementaFieldView", &PlayerInput::dedcrementaFieldView);

    // ---- flight (PlayerInput_flight.cpp)
    r.field("speedRunner", &PlayerInput::speedRunner);
    r.field("developer_mode_autoFly", &PlayerInput::developer_mode_autoFly);
    r.field("isEnableVolatile", &PlayerInput::isEnableVolatile);
    // Starts at 28, the same default as speedRunner, but is a separate field: changing one does
    // not change the other.
    r.field("runSpeedBackStandard", &PlayerInput::runSpeedBackStandard);
    r.method("enableVolatile", &PlayerInput::enableVolatile);
    r.method("disableVolatile", &PlayerInput::disableVolatile);
    // Differs from the field isEnableVolatile only in its first letter. Both are bound, so the
    // case of the string decides whether the getter or the flag is meant.
    r.method("IsEnableVolatile", &PlayerInput::IsEnableVolatile);
    r.method("getRunSpeedBackStandard", &PlayerInput::getRunSpeedBackStandard);

    // ---- rope (PlayerInput_rope.cpp)
    r.field("offsetY", &PlayerInput::offsetY);
    r.field("firstEnterInRope", &PlayerInput::firstEnterInRope);
    r.field("notEnterInRope", &PlayerInput::notEnterInRope);
    r.method("renterInRope", &PlayerInput::renterInRope);
    r.method("gestioneRope", &PlayerInput::gestioneRope);
    r.method("fineSlato", &PlayerInput::fineSlato);
    r.method("applicaFineSaltoForce", &PlayerInput::applicaFineSaltoForce);
    r.method("setFirstEnterInrope", &PlayerInput::setFirstEnterInrope);

    // ---- swim (PlayerInput_swim.cpp)
    r.field("rotSpeed", &PlayerInput::rotSpeed);
    r.field("speedeto", &PlayerInput::speedeto);
    r.field("target_Asse", &PlayerInput::target_Asse);
    r.field("isControlOxigen", &PlayerInput::isControlOxigen);
    // This is the counter as a float, not the text on screen; the text object is text_oxigen,
    // which is not bound.
    r.field("textOxigen", &PlayerInput::textOxigen);
    // Holds whole seconds and starts at 25 like textOxigen, so the two agree at the outset.
    r.field("oldOxigenTime", &PlayerInput::oldOxigenTime);
    r.field("sppedUnderWaterDeltaTime", &PlayerInput::sppedUnderWaterDeltaTime);
    r.method("isSferaDiFuocoUnderWater", &PlayerInput::isSferaDiFuocoUnderWater);
    r.method("settaRadiousCharacterControllerUnderWater", &PlayerInput::settaRadiousCharacterControllerUnderWater);
    r.method("settaRadiousCharacterControllerOutWater", &PlayerInput::settaRadiousCharacterControllerOutWater);
    r.method("scattoSottoAcqua", &PlayerInput::scattoSottoAcqua);
    r.method("resetUnderWaterGirata", &PlayerInput::resetUnderWaterGirata);
    // Only stores the flag, and getIsControlWater only reads it; neither starts or stops swimming
    // by itself.
    r.method("setIsControlWater", &PlayerInput::setIsControlWater);
    r.method("getIsControlWater", &PlayerInput::getIsControlWater);
    r.method("settaOxygen", &PlayerInput::settaOxygen);
    r.method("addOxigen", &PlayerInput::addOxigen);
    // Reads the displayed text instead of textOxigen, so the fraction is missing, and 0 can also
    // mean that there is no counter to read.
    r.method("getOssigeno", &PlayerInput::getOssigeno);

    // ---- restart (PlayerInput_restart.cpp)
    r.method("restartPlayerByVideoSee", &PlayerInput::restartPlayerByVideoSee);
    // Belongs to the checkpoint restart: it gives back what was already collected, so it is not a
    // general way to award gems.
    r.method("settaDiamanti", &PlayerInput::settaDiamanti);
}
