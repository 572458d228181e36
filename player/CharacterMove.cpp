// The registration block: one group per concern, in the order of the
// header's sections.
#include "player/CharacterMove.h"

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "player/PlayerInput.h"

// Hands the registrar r one string and one pointer to member for each entry, fields through
// r.field and methods through r.method. A pointer to member names the member without an object, so
// nothing here reads a hero's field or runs his method. In each pair the string is the member's
// own spelling, capitals and unusual letters included. The compiler checks the pointer but not the
// string: after a rename in the class, the build stops at the pointer, while a string left as it
// was goes on offering the old name.
ENGINE_REGISTER_COMPONENT(CharacterMove, r) {
    // ---- startup (CharacterMove_startup.cpp)
    r.field("resoultionGame", &CharacterMove::resoultionGame);
    r.field("armaSelizionata", &CharacterMove::armaSelizionata);
    r.field("rb", &CharacterMove::rb);
    r.field("animator_walk", &CharacterMove::animator_walk);
    r.field("gameObjec_AnimatorInner", &CharacterMove::gameObjec_AnimatorInner);
    // This name and the next differ in the last digit alone. If a line is copied and only its
    // string changed, it still compiles, and the new string then leads to the old member. Change
    // both halves together.
    r.field("alaAnimator_1_1", &CharacterMove::alaAnimator_1_1);
    r.field("alaAnimator_1_2", &CharacterMove::alaAnimator_1_2);
    r.field("robot1_BOLLA_Animator", &CharacterMove::robot1_BOLLA_Animator);
    r.field("BollePlayer", &CharacterMove::BollePlayer);
    r.field("pInput", &CharacterMove::pInput);
    // Not to be confused with enablePlayerMove in the next group: this is a method, that is a
    // field.
    r.method("enableMove", &CharacterMove::enableMove);
    r.method("sgonfia", &CharacterMove::sgonfia);
    r.method("recuperaSprites", &CharacterMove::recuperaSprites);
    r.method("recuperaLisaAudioConDelay", &CharacterMove::recuperaLisaAudioConDelay);
    // Taking "Delay" off this name does not give the next one: here it is Controller, there
    // Control. The two need their full strings.
    r.method("recuperaPubControllerDelay", &CharacterMove::recuperaPubControllerDelay);
    r.method("recuperaPubControl", &CharacterMove::recuperaPubControl);

    // ---- controls (CharacterMove_controls.cpp)
    r.field("enablePlayerMove", &CharacterMove::enablePlayerMove);
    r.field("staRuotando", &CharacterMove::staRuotando);
    r.field("arrowLeftDown", &CharacterMove::arrowLeftDown);
    r.field("arrowRightDown", &CharacterMove::arrowRightDown);
    // The field and the method setDisableInput have separate entries. Writing the field stores a
    // value and runs no method, so anything the method does beyond storing happens only when the
    // method is called. The same goes for isAutoSwipe and setAutoSwipe.
    r.field("disableInput", &CharacterMove::disableInput);
    r.field("isAutoSwipe", &CharacterMove::isAutoSwipe);
    // ButtonCanvas registers a method under this same string in its own block, so the string has a
    // meaning only together with its component. The button's method keeps its own pressed flag and
    // calls Jump() on the hero at the second press; it does not call this one.
    r.method("jumpAndroid", &CharacterMove::jumpAndroid);
    r.method("jumpDOWN", &CharacterMove::jumpDOWN);
    r.method("jumpUP", &CharacterMove::jumpUP);
    r.method("onDownJumpPalletta", &CharacterMove::onDownJumpPalletta);
    r.method("delayJUP", &CharacterMove::delayJUP);
    r.method("delayJUP2", &CharacterMove::delayJUP2);
    // This and the next three entries cover two sides and two states, with the side before the
    // state: set_BUTTON_Left_down, set_BUTTON_Right_up. A name put together from parts has to keep
    // that order.
    r.method("set_BUTTON_Left_down", &CharacterMove::set_BUTTON_Left_down);
    r.method("set_BUTTON_Right_down", &CharacterMove::set_BUTTON_Right_down);
    r.method("set_BUTTON_Left_up", &CharacterMove::set_BUTTON_Left_up);
    r.method("set_BUTTON_Right_up", &CharacterMove::set_BUTTON_Right_up);
    r.method("fireDown", &CharacterMove::fireDown);
    r.method("fireUp", &CharacterMove::fireUp);
    r.method("nuotaRotateLeft", &CharacterMove::nuotaRotateLeft);
    r.method("nuotaRotateRight", &CharacterMove::nuotaRotateRight);
    r.method("doppioClickDestro", &CharacterMove::doppioClickDestro);
    // Sinstro here, but Sinistro in azioneSwipeSinistro two entries below, so the ending cannot be
    // carried over from one pair to the other.
    r.method("doppioClickSinstro", &CharacterMove::doppioClickSinstro);
    r.method("azioneSwipeDestro", &CharacterMove::azioneSwipeDestro);
    r.method("azioneSwipeSinistro", &CharacterMove::azioneSwipeSinistro);
    r.method("setDisableInput", &CharacterMove::setDisableInput);
    r.method("setAutoSwipe", &CharacterMove::setAutoSwipe);
    r.method("setButtonImageSwipeForce", &CharacterMove::setButtonImageSwipeForce);
    r.method("showSwipe", &CharacterMove::showSwipe);
    r.method("ruotaAPersonaggio", &CharacterMove::ruotaAPersonaggio);

    // ---- run (CharacterMove_run.cpp)
    r.field("speed", &CharacterMove::speed);
    r.field("speedMax", &CharacterMove::speedMax);
    r.field("haRuotato", &CharacterMove::haRuotato);
    r.field("isRobotActive", &CharacterMove::isRobotActive);
    r.field("ruotaPlayer", &CharacterMove::ruotaPlayer);
    r.field("corpoAnimal", &CharacterMove::corpoAnimal);
    r.field("testaPlayerUno", &CharacterMove::testaPlayerUno);
    r.field("speedMedium", &CharacterMove::speedMedium);
    r.field("superSpeedChangeGravity", &CharacterMove::superSpeedChangeGravity);
    // Written with a double c and a double l, while decelerate has single letters. Neither name
    // can be derived from the other by changing the beginning.
    r.method("accellerate", &CharacterMove::accellerate);
    r.method("decelerate", &CharacterMove::decelerate);
    r.method("invokeDecelerateRotate", &CharacterMove::invokeDecelerateRotate);
    r.method("ricalcolaSpeed", &CharacterMove::ricalcolaSpeed);
    r.method("sgommataDaSinistraAdestra", &CharacterMove::sgommataDaSinistraAdestra);
    r.method("sgommataDaDestraAsinistra", &CharacterMove::sgommataDaDestraAsinistra);
    // This entry and the next begin with a capital S, the two above with a small one. C++ names
    // are case-sensitive, and the strings keep the same capitals as the members.
    r.method("SgommataDecrementaVelictita", &CharacterMove::SgommataDecrementaVelictita);
    r.method("SgommataDecraseVeleocityNotJump", &CharacterMove::SgommataDecraseVeleocityNotJump);
    r.method("restartRun", &CharacterMove::restartRun);
    r.method("AnimazioneWalk", &CharacterMove::AnimazioneWalk);
    r.method("idleLumbAnim", &CharacterMove::idleLumbAnim);
    r.method("stopCamminata", &CharacterMove::stopCamminata);
    // The verb is nasocondi here and nascondi in nascondiBraccia below; a text search for one does
    // not find the other.
    r.method("x_nasocondi_personaggio", &CharacterMove::x_nasocondi_personaggio);
    r.method("x_visualizza_personaggio", &CharacterMove::x_visualizza_personaggio);
    r.method("visualizzaBraccia", &CharacterMove::visualizzaBraccia);
    r.method("nascondiBraccia", &CharacterMove::nascondiBraccia);
    r.method("x_sposta_personaggio_andata", &CharacterMove::x_sposta_personaggio_andata);
    r.method("x_sposta_personaggio_ritorno", &CharacterMove::x_sposta_personaggio_ritorno);
    r.method("enableCassaAnimazione", &CharacterMove::enableCassaAnimazione);
    r.method("changePositionHeadSpeed", &CharacterMove::changePositionHeadSpeed);
    r.method("starOcchioAnimation", &CharacterMove::starOcchioAnimation);

    // ---- death (CharacterMove_death.cpp)
    r.field("isImmortality", &CharacterMove::isImmortality);
    r.field("esplisioneGo", &CharacterMove::esplisioneGo);
    r.field("restartGamePanel", &CharacterMove::restartGamePanel);
    r.field("isPlayerDead", &CharacterMove::isPlayerDead);
    // This name is also the beginning of the next one, so only a comparison of the whole string
    // tells the two methods apart.
    r.method("DistruggiPlayer", &CharacterMove::DistruggiPlayer);
    r.method("DistruggiPlayerDiretto", &CharacterMove::DistruggiPlayerDiretto);
    r.method("outOfScreen", &CharacterMove::outOfScreen);
    r.method("salvaCoins", &CharacterMove::salvaCoins);
    r.method("playEsplosione", &CharacterMove::playEsplosione);
    r.method("playerInvisible_and_Esplosione", &CharacterMove::playerInvisible_and_Esplosione);
    r.method("timeScaleStop", &CharacterMove::timeScaleStop);
    r.method("showRestartPanel", &CharacterMove::showRestartPanel);
    r.method("restartTimeScale", &CharacterMove::restartTimeScale);
    r.method("disabilitaRuotaPlayer", &CharacterMove::disabilitaRuotaPlayer);
    // Spelled with a double s, unlike restartRun and restartTimeScale, and the string has to match
    // that.
    r.method("resstartWithDelay", &CharacterMove::resstartWithDelay);

    // ---- jump (CharacterMove_jump.cpp)
    r.field("jump", &CharacterMove::jump);
    // ButtonCanvas lets the charge grow only while this is 0. Setting it to another value
    // therefore halts the charge on a button that is being held, and setting it back to 0 lets the
    // charge go on from where it stopped.
    r.field("jumpCount", &CharacterMove::jumpCount);
    // The jump charge, in seconds of game time. ButtonCanvas adds the frame's time while its
    // button is pressed and sets it to 0 after the release: five updates of 0.1 seconds give 0.5.
    // That code sets no upper limit, so a button held for 2 seconds leaves about 2, not 1.
    r.field("_timeHeld", &CharacterMove::_timeHeld);
    // ButtonCanvas passes _timeHeld straight to this image as its fill, so a charge of 0.5 asks
    // for a fill of 0.5. It tests the reference first; a hero without a bar still charges and
    // jumps. The release step sets the charge to 0 but does not itself touch the fill.
    r.field("jumpBar", &CharacterMove::jumpBar);
    r.field("superJumpCamera", &CharacterMove::superJumpCamera);
    r.field("nojumpForSecond", &CharacterMove::nojumpForSecond);
    r.field("elevator", &CharacterMove::elevator);
    // The other two fields with this prefix, CHECKGROUND_transform and CHECKGROUND_radious, come
    // after fumoScalata, so the three are not one unbroken run.
    r.field("CHECKGROUND_whatIsGround", &CharacterMove::CHECKGROUND_whatIsGround);
    r.field("fumoScalata", &CharacterMove::fumoScalata);
    r.field("CHECKGROUND_transform", &CharacterMove::CHECKGROUND_transform);
    r.field("CHECKGROUND_radious", &CharacterMove::CHECKGROUND_radious);
    r.field("headParticelle", &CharacterMove::headParticelle);
    r.field("jj_isJumpAssisted", &CharacterMove::jj_isJumpAssisted);
    r.field("jj_jumpAssistedSubCount", &CharacterMove::jj_jumpAssistedSubCount);
    // This field and jumpRight share their endings with the methods eanbleJumpLeft,
    // eanbleJumpRight, resetJumpLeft and resetJumpRight below. When a side is added or renamed,
    // the field and both of its methods need the same change.
    r.field("jumpLeft", &CharacterMove::jumpLeft);
    r.field("jumpRight", &CharacterMove::jumpRight);
    r.field("pannello_jump_assisted", &CharacterMove::pannello_jump_assisted);
    // ButtonCanvas calls this method directly on the hero and then sets _timeHeld to 0 itself. A
    // caller that comes in through this name runs Jump() without that second step, so it must not
    // count on the button's code to clear the charge.
    r.method("Jump", &CharacterMove::Jump);
    r.method("jumpSpace", &CharacterMove::jumpSpace);
    r.method("jumpAnimation_Only", &CharacterMove::jumpAnimation_Only);
    r.method("azionaJump", &CharacterMove::azionaJump);
    r.method("resetJumpGravity", &CharacterMove::resetJumpGravity);
    r.method("jumpExitPointer", &CharacterMove::jumpExitPointer);
    r.method("setJumpPressed", &CharacterMove::setJumpPressed);
    r.method("miniJump", &CharacterMove::miniJump);
    r.method("jumpAnimation", &CharacterMove::jumpAnimation);
    // Begins with jumnp, so it does not sort or search together with jumpAnimation above or
    // jumpAnimation_Only.
    r.method("jumnpAnimazioneEBasta", &CharacterMove::jumnpAnimazioneEBasta);
    r.method("controllaJumpFurbetto", &CharacterMove::controllaJumpFurbetto);
    r.method("exitJump", &CharacterMove::exitJump);
    r.method("controlResetJump", &CharacterMove::controlResetJump);
    r.method("setJump", &CharacterMove::setJump);
    r.method("setJumpCount", &CharacterMove::setJumpCount);
    r.method("eanbleJumpLeft", &CharacterMove::eanbleJumpLeft);
    r.method("eanbleJumpRight", &CharacterMove::eanbleJumpRight);
    r.method("resetJumpLeft", &CharacterMove::resetJumpLeft);
    r.method("resetJumpRight", &CharacterMove::resetJumpRight);
    // An entry of its own beside the two one-sided ones. Its name begins with the whole of
    // resetJumpLeft, which again calls for comparing full strings.
    r.method("resetJumpLeftRight", &CharacterMove::resetJumpLeftRight);
    r.method("crashTerrainPlayStop", &CharacterMove::crashTerrainPlayStop);
    r.method("ruotaJumpLeftRight", &CharacterMove::ruotaJumpLeftRight);
    r.method("exitBlocco", &CharacterMove::exitBlocco);
    r.method("miniJumpReset", &CharacterMove::miniJumpReset);
    r.method("miniJumpFromRope", &CharacterMove::miniJumpFromRope);
    r.method("recuperaPannellJumpAssisted", &CharacterMove::recuperaPannellJumpAssisted);
    r.method("isGiocatoreAvvertitoJumpAssisted", &CharacterMove::isGiocatoreAvvertitoJumpAssisted);
    // The method has a double s near the end where the field jj_isJumpAssisted has one, so its
    // name is not simply the field's with set_ in front. For the next entry that rule does hold:
    // set_jj_jumpAssistedSubCount and jj_jumpAssistedSubCount.
    r.method("set_jj_isJumpAssissted", &CharacterMove::set_jj_isJumpAssissted);
    r.method("set_jj_jumpAssistedSubCount", &CharacterMove::set_jj_jumpAssistedSubCount);

    // ---- ball (CharacterMove_ball.cpp)
    r.field("sferaFuoco", &CharacterMove::sferaFuoco);
    r.field("gioco_palla_UpDown", &CharacterMove::gioco_palla_UpDown);
    r.field("sfera_di_fuoco", &CharacterMove::sfera_di_fuoco);
    r.field("sfera_di_fuoco_normal", &CharacterMove::sfera_di_fuoco_normal);
    r.field("firesSfera", &CharacterMove::firesSfera);
    // Here it is Difuoco and InAzione; the method cancelSferaDiFuocoInazione_XTASTO has the
    // capitals the other way round, DiFuoco and Inazione. Copying the middle of one name into the
    // other gives a string that matches neither.
    r.field("isSferaDifuocoInAzione_XTASTO", &CharacterMove::isSferaDifuocoInAzione_XTASTO);
    r.field("turbo_palla_sfera_di_fuoco", &CharacterMove::turbo_palla_sfera_di_fuoco);
    r.field("turbo_palla_sfera_di_fuocoInstance", &CharacterMove::turbo_palla_sfera_di_fuocoInstance);
    r.field("isInvicibilityPalletta", &CharacterMove::isInvicibilityPalletta);
    r.field("isInSoundFuoco", &CharacterMove::isInSoundFuoco);
    r.field("isChangeDirection", &CharacterMove::isChangeDirection);
    r.field("cambiaDirezione", &CharacterMove::cambiaDirezione);
    // The ending Value keeps this field apart from the method jumpPositivo below: a C++ class
    // cannot have a data member and a method of the same name. Dropping the ending would break the
    // build.
    r.field("jumpPositivoValue", &CharacterMove::jumpPositivoValue);
    r.field("jumpNegativoValue", &CharacterMove::jumpNegativoValue);
    r.method("SferaDiFuocoActionOn", &CharacterMove::SferaDiFuocoActionOn);
    // Two further names begin with this one, SferaDiFuocoActionOFFForce and
    // SferaDiFuocoActionOFF_Acqua. They are three methods with three pointers, so code that calls
    // by name has to pick one of them in full.
    r.method("SferaDiFuocoActionOFF", &CharacterMove::SferaDiFuocoActionOFF);
    r.method("jumpPremutoC", &CharacterMove::jumpPremutoC);
    r.method("jumpPremutoCMobile", &CharacterMove::jumpPremutoCMobile);
    r.method("SferaDiFuocoActionOFFForce", &CharacterMove::SferaDiFuocoActionOFFForce);
    r.method("SferaDiFuocoActionOFF_Acqua", &CharacterMove::SferaDiFuocoActionOFF_Acqua);
    r.method("enableFuocoSfera", &CharacterMove::enableFuocoSfera);
    r.method("fireActionOn", &CharacterMove::fireActionOn);
    r.method("sferaFuocoAltoBasso", &CharacterMove::sferaFuocoAltoBasso);
    r.method("cancelSferaDiFuocoInazione_XTASTO", &CharacterMove::cancelSferaDiFuocoInazione_XTASTO);
    r.method("resettaNonSoundFuoco", &CharacterMove::resettaNonSoundFuoco);
    r.method("getIsGiocoPalla", &CharacterMove::getIsGiocoPalla);
    r.method("get_isSferaXTASTO", &CharacterMove::get_isSferaXTASTO);
    r.method("getJumpPositivo", &CharacterMove::getJumpPositivo);
    r.method("getJumpNegativo", &CharacterMove::getJumpNegativo);
    r.method("playerChangeGravity", &CharacterMove::playerChangeGravity);
    r.method("ripristinaGravity", &CharacterMove::ripristinaGravity);
    r.method("jumpVeloce", &CharacterMove::jumpVeloce);
    r.method("jumpPositivo", &CharacterMove::jumpPositivo);
    // This name ends in an s that jumpNegativoValue and getJumpNegativo do not have.
    r.method("jumpVeloceNegativos", &CharacterMove::jumpVeloceNegativos);
    r.method("istantiateTurbo", &CharacterMove::istantiateTurbo);
    r.method("ruotaPersonaggioUPDOWN", &CharacterMove::ruotaPersonaggioUPDOWN);
    r.method("activeDelayCheckSferaDiFuoco", &CharacterMove::activeDelayCheckSferaDiFuoco);

    // ---- flight (CharacterMove_flight.cpp)
    r.field("isParacadute", &CharacterMove::isParacadute);
    r.field("Paracadute", &CharacterMove::Paracadute);
    r.field("ParacaduteFuocoJump", &CharacterMove::ParacaduteFuocoJump);
    // The leading underscore is part of the name, as it is in _timeHeld, and must stay in the
    // string.
    r.field("_ali_1", &CharacterMove::_ali_1);
    // A field, although it reads like a command: writing it starts nothing by itself. The methods
    // are stopFlyForSecond and restartFly below.
    r.field("stopFly", &CharacterMove::stopFly);
    r.field("traformato", &CharacterMove::traformato);
    r.method("resetStandardCamera", &CharacterMove::resetStandardCamera);
    r.method("getIsParacadute", &CharacterMove::getIsParacadute);
    r.method("playerChangeGravityParacadute", &CharacterMove::playerChangeGravityParacadute);
    r.method("fireAnimationParacadute", &CharacterMove::fireAnimationParacadute);
    r.method("jumpOnFly", &CharacterMove::jumpOnFly);
    r.method("stopFlyForSecond", &CharacterMove::stopFlyForSecond);
    r.method("restartFly", &CharacterMove::restartFly);
    r.method("trasformazione", &CharacterMove::trasformazione);

    // ---- rope (CharacterMove_rope.cpp)
    r.field("isInRope", &CharacterMove::isInRope);
    r.field("ropeFollow", &CharacterMove::ropeFollow);
    r.field("disableAggrappamentoRope", &CharacterMove::disableAggrappamentoRope);
    r.field("applicationForceLeft_from_aggrappamento", &CharacterMove::applicationForceLeft_from_aggrappamento);
    r.field("applicationForceRight_from_aggrappamento", &CharacterMove::applicationForceRight_from_aggrappamento);
    r.method("dd", &CharacterMove::dd);
    // A class member needs no entry here to be used from C++: AdaptorPlayer calls getRopeControl
    // on the hero directly, and this block does not list it. An entry matters only to code that
    // goes by the string.
    r.method("getIsInRope", &CharacterMove::getIsInRope);
    r.method("setIsInRope", &CharacterMove::setIsInRope);
    r.method("setDisableLeftRight", &CharacterMove::setDisableLeftRight);
    r.method("isDisableAggramentoRope", &CharacterMove::isDisableAggramentoRope);
    // Spelled with a double s, while the field disableAggrappamentoRope has one and
    // isDisableAggramentoRope shortens the middle. The names around this field have to be looked
    // up one by one.
    r.method("setDissableAggrappamentoRope", &CharacterMove::setDissableAggrappamentoRope);
    r.method("disableDisableAggrappamentoRopeDealy", &CharacterMove::disableDisableAggrappamentoRopeDealy);
    r.method("outOfTheRope", &CharacterMove::outOfTheRope);
    // AdaptorPlayer has a similar method, resetAggrappamento. That one goes to the hero's rope
    // control and sets both grip flags to false there; it does not itself call this method. A
    // change to how a grip is released has to consider both.
    r.method("resettaAggrappamento", &CharacterMove::resettaAggrappamento);
    r.method("isInAggrappamento", &CharacterMove::isInAggrappamento);
    r.method("isInAggrappamentoDestro", &CharacterMove::isInAggrappamentoDestro);
    r.method("isInAggrappamentoSinistro", &CharacterMove::isInAggrappamentoSinistro);

    // ---- weapons (CharacterMove_weapons.cpp)
    r.field("isStopFire", &CharacterMove::isStopFire);
    // The field proseguiFireColpoPesante, whose name is the rest of this one, is registered in the
    // fire group. They are two members, and storing a value in one does not change the other.
    r.field("disabilitaProseguiFireColpoPesante", &CharacterMove::disabilitaProseguiFireColpoPesante);
    r.field("bracciaAnimazione", &CharacterMove::bracciaAnimazione);
    r.field("btn_change_fire", &CharacterMove::btn_change_fire);
    r.field("bombaAMano", &CharacterMove::bombaAMano);
    r.field("controllerWater_Range", &CharacterMove::controllerWater_Range);
    r.field("directionWater", &CharacterMove::directionWater);
    r.method("ChangeFireOnClicl", &CharacterMove::ChangeFireOnClicl);
    r.method("cacciaPistola1", &CharacterMove::cacciaPistola1);
    r.method("rinfoderaPistola", &CharacterMove::rinfoderaPistola);

    // ---- lasers (CharacterMove_lasers.cpp)
    r.field("laserInUse", &CharacterMove::laserInUse);
    r.field("isLaserInExecute", &CharacterMove::isLaserInExecute);
    r.field("laserHit", &CharacterMove::laserHit);
    r.method("settaLaserInUse", &CharacterMove::settaLaserInUse);
    r.method("setIsLaserInExecute", &CharacterMove::setIsLaserInExecute);
    r.method("playSoundLaserConNome", &CharacterMove::playSoundLaserConNome);
    r.method("deattivaAllLaser", &CharacterMove::deattivaAllLaser);
    r.method("stopSoundLaser", &CharacterMove::stopSoundLaser);
    // Begins with sto, not stop, so a search for stopSound finds stopSoundLaser above but not
    // this.
    r.method("stoSoundWithDelay", &CharacterMove::stoSoundWithDelay);
    r.method("resettaLaser", &CharacterMove::resettaLaser);
    r.method("ripristinaFire", &CharacterMove::ripristinaFire);
    r.method("setLaserHit", &CharacterMove::setLaserHit);

    // ---- fire (CharacterMove_fire.cpp)
    r.field("proseguiFireColpoPesante", &CharacterMove::proseguiFireColpoPesante);
    r.field("fireBar", &CharacterMove::fireBar);
    r.method("attacco", &CharacterMove::attacco);
    r.method("sparaAramaDaFuoco", &CharacterMove::sparaAramaDaFuoco);
    r.method("sparaProiettilePistola1", &CharacterMove::sparaProiettilePistola1);
    r.method("lanciaLaBomba", &CharacterMove::lanciaLaBomba);
    r.method("fireDragonRunner", &CharacterMove::fireDragonRunner);
    r.method("valutaSuperAttacco", &CharacterMove::valutaSuperAttacco);
    r.method("resetFire", &CharacterMove::resetFire);
    r.method("setFireBarZero", &CharacterMove::setFireBarZero);
    r.method("resettaSuperAttacco", &CharacterMove::resettaSuperAttacco);

    // ---- placement (CharacterMove_placement.cpp)
    r.field("doubleFirePistol", &CharacterMove::doubleFirePistol);
    r.method("cambiaAnimazioneDouble", &CharacterMove::cambiaAnimazioneDouble);
    r.method("sparaColpo2_double_rfile_conRitardo", &CharacterMove::sparaColpo2_double_rfile_conRitardo);
    r.method("sparaColpo2Super_rfile_conRitardo", &CharacterMove::sparaColpo2Super_rfile_conRitardo);
    // The name is too long for one line, so the string and its pointer stand on two. The next
    // entry is laid out the same way and differs only in the middle, super_rifle against
    // rifle_double, which makes it easy to pair a string with the neighbour's pointer.
    r.method("super_super_proiettile_super_rifle_laser2_conRitardo",
             &CharacterMove::super_super_proiettile_super_rifle_laser2_conRitardo);
    r.method("super_super_proiettile_rifle_double_laser2_conRitardo",
             &CharacterMove::super_super_proiettile_rifle_double_laser2_conRitardo);

    // ---- boat (CharacterMove_boat.cpp)
    r.field("isMotoscafo", &CharacterMove::isMotoscafo);
    // The names in this group use three spellings: Motoscafo in most of them, moscafo in this
    // field and the next, and Motscafo in instantiateMotscafoBullet. To find the whole group by
    // search, look for all three.
    r.field("moscafoJ1", &CharacterMove::moscafoJ1);
    r.field("moscafoJ2", &CharacterMove::moscafoJ2);
    r.field("isStartLoopAmimMotoscafo", &CharacterMove::isStartLoopAmimMotoscafo);
    r.method("resetPositionMotoscafo", &CharacterMove::resetPositionMotoscafo);
    r.method("loopMotoscafo", &CharacterMove::loopMotoscafo);
    r.method("invokeLoopMotoscafoConDelay", &CharacterMove::invokeLoopMotoscafoConDelay);
    // Also the beginning of JumMotoscafoStop, the next entry; the shorter name must not be taken
    // as a match for the longer.
    r.method("JumMotoscafo", &CharacterMove::JumMotoscafo);
    r.method("JumMotoscafoStop", &CharacterMove::JumMotoscafoStop);
    r.method("schizzataMotoscafo", &CharacterMove::schizzataMotoscafo);
    r.method("instantiateMotscafoBullet", &CharacterMove::instantiateMotscafoBullet);

    // ---- sword (CharacterMove_sword.cpp)
    r.field("object_swordAnimator", &CharacterMove::object_swordAnimator);
    r.field("laserSword", &CharacterMove::laserSword);
    r.field("isSpada", &CharacterMove::isSpada);
    r.method("setTipoArmaSpada", &CharacterMove::setTipoArmaSpada);
    r.method("swordFight", &CharacterMove::swordFight);
    r.method("ripristinaFireSword", &CharacterMove::ripristinaFireSword);
    // Three fields follow methods here, so the rest of the block's habit of listing a group's
    // fields first is not a rule to rely on when looking for an entry.
    r.field("counterSwordFight", &CharacterMove::counterSwordFight);
    r.field("counterSwingSword", &CharacterMove::counterSwingSword);
    r.field("uccisoConSpada", &CharacterMove::uccisoConSpada);
    r.method("isInAttacoAction", &CharacterMove::isInAttacoAction);
    r.method("azioneShowSword", &CharacterMove::azioneShowSword);
    r.method("disableOnAttaccoCheck", &CharacterMove::disableOnAttaccoCheck);
    r.method("resettaIsInattaccoSword", &CharacterMove::resettaIsInattaccoSword);
    r.method("incrementaUccisoConSpada", &CharacterMove::incrementaUccisoConSpada);
    // The part before the underscore is shared with the next entry, and only the ending sets the
    // direction. Swapping the two pointers would leave both strings present but reverse what a
    // caller gets.
    r.method("resistenzaBar_decrementa", &CharacterMove::resistenzaBar_decrementa);
    r.method("resistenzaBar_incrementa", &CharacterMove::resistenzaBar_incrementa);
    r.method("clearAllFodera", &CharacterMove::clearAllFodera);
    r.method("rinfodera", &CharacterMove::rinfodera);
    r.method("invisibleFoderaSpada", &CharacterMove::invisibleFoderaSpada);

    // ---- sword chains (CharacterMove_swordchain.cpp)
    r.method("lanciaColpoSpada", &CharacterMove::lanciaColpoSpada);
    r.method("proiettile_axe_red_1", &CharacterMove::proiettile_axe_red_1);
    r.method("proiettile_axe_red_2", &CharacterMove::proiettile_axe_red_2);
    r.method("proiettile_axe_red_3", &CharacterMove::proiettile_axe_red_3);
    r.method("proiettile_axe_red_4", &CharacterMove::proiettile_axe_red_4);
    // The green series runs from 2 to 4, while the red one above runs from 1 to 4. Code that
    // builds a name from a number has to start at 2 here, because "super_proiettile_axe_green_1"
    // is not registered in this block.
    r.method("super_proiettile_axe_green_2", &CharacterMove::super_proiettile_axe_green_2);
    r.method("super_proiettile_axe_green_3", &CharacterMove::super_proiettile_axe_green_3);
    r.method("super_proiettile_axe_green_4", &CharacterMove::super_proiettile_axe_green_4);
    r.method("sword_fireBulletRed2", &CharacterMove::sword_fireBulletRed2);
    r.method("sword_fireBulletRed3", &CharacterMove::sword_fireBulletRed3);
    // The number stands in the middle of the name, not at the end as in the axe series. It runs
    // from 2 to 4 for samurai_sword, but the sword_dragon entry below exists for 2 alone.
    r.method("samurai_proiettile_2_samurai_sword", &CharacterMove::samurai_proiettile_2_samurai_sword);
    r.method("samurai_proiettile_3_samurai_sword", &CharacterMove::samurai_proiettile_3_samurai_sword);
    r.method("samurai_proiettile_4_samurai_sword", &CharacterMove::samurai_proiettile_4_samurai_sword);
    r.method("samurai_proiettile_2_sword_dragon", &CharacterMove::samurai_proiettile_2_sword_dragon);
    r.method("hammer_magic_launcher_granade1", &CharacterMove::hammer_magic_launcher_granade1);
    r.method("hammer_magic_launcher_granade2", &CharacterMove::hammer_magic_launcher_granade2);
    r.method("hammer_magic_launcher_granade3", &CharacterMove::hammer_magic_launcher_granade3);
    r.method("hammer_magic_launcher_granade4", &CharacterMove::hammer_magic_launcher_granade4);

    // ---- shield (CharacterMove_shield.cpp)
    r.field("isInShield", &CharacterMove::isInShield);
    r.method("showShield", &CharacterMove::showShield);
    r.method("shieldOff", &CharacterMove::shieldOff);
    r.method("BarrieraVerde", &CharacterMove::BarrieraVerde);
    r.method("BarrieraBlue", &CharacterMove::BarrieraBlue);

    // ---- hud (CharacterMove_hud.cpp)
    r.field("maxEnemyBattery", &CharacterMove::maxEnemyBattery);
    // The digit links this field to settaDiamante1 below, and likewise for 2 and 3. A fourth one
    // would need a new field entry and a new method entry, each with the digit changed in the
    // string and in the pointer.
    r.field("isDiamante1", &CharacterMove::isDiamante1);
    r.field("isDiamante2", &CharacterMove::isDiamante2);
    r.field("isDiamante3", &CharacterMove::isDiamante3);
    r.field("listaChiaviPrese", &CharacterMove::listaChiaviPrese);
    r.field("numeroBatteriaKillEnemy", &CharacterMove::numeroBatteriaKillEnemy);
    r.method("recuperaImageDiamanti", &CharacterMove::recuperaImageDiamanti);
    r.method("settaDiamante1", &CharacterMove::settaDiamante1);
    r.method("settaDiamante2", &CharacterMove::settaDiamante2);
    r.method("settaDiamante3", &CharacterMove::settaDiamante3);
    r.method("updateDiamanti", &CharacterMove::updateDiamanti);
    r.method("settaChiaviPrese", &CharacterMove::settaChiaviPrese);
    r.method("autoRetriveText", &CharacterMove::autoRetriveText);
    r.method("updateCoinsAutomatic", &CharacterMove::updateCoinsAutomatic);
    r.method("settaTextCoinsWhite", &CharacterMove::settaTextCoinsWhite);
    r.method("settaTextCoinsBlue", &CharacterMove::settaTextCoinsBlue);
    r.method("settaTextCoinsRed", &CharacterMove::settaTextCoinsRed);

    // ---- pause (CharacterMove_pause.cpp)
    r.field("onPausePanel", &CharacterMove::onPausePanel);
    r.field("panelSound", &CharacterMove::panelSound);
    r.field("btn_pause", &CharacterMove::btn_pause);
    r.field("isSoundInPlayFinish", &CharacterMove::isSoundInPlayFinish);
    r.method("actviePanelOnPause", &CharacterMove::actviePanelOnPause);
    r.method("onResume", &CharacterMove::onResume);
    r.method("endLevel", &CharacterMove::endLevel);
    r.method("recuperaESettaEnable", &CharacterMove::recuperaESettaEnable);
    r.method("playerInvisible", &CharacterMove::playerInvisible);
    // Registered as a method, although is begins the name of a field, isSoundInPlayFinish, in this
    // same group. The call, r.field or r.method, tells which kind an entry is; the prefix does
    // not.
    r.method("isStartMusic", &CharacterMove::isStartMusic);
    r.method("restartSound", &CharacterMove::restartSound);
    r.method("isStartSfx", &CharacterMove::isStartSfx);
    r.method("openPanelSound", &CharacterMove::openPanelSound);
    r.method("inizializzaNemiciInGioco", &CharacterMove::inizializzaNemiciInGioco);
    r.method("stopLoopSoundEnemy", &CharacterMove::stopLoopSoundEnemy);

    // ---- slowmotion (CharacterMove_slowmotion.cpp)
    r.field("rallentyLight", &CharacterMove::rallentyLight);
    r.field("motionBlur", &CharacterMove::motionBlur);
    r.field("btn_change_barrier_to_slow", &CharacterMove::btn_change_barrier_to_slow);
    r.field("btn_pressed_ralletny_barrier", &CharacterMove::btn_pressed_ralletny_barrier);
    r.field("slowOn", &CharacterMove::slowOn);
    r.field("text_slowMotion", &CharacterMove::text_slowMotion);
    r.field("currCountdownValue", &CharacterMove::currCountdownValue);
    r.field("nemiciUccisi", &CharacterMove::nemiciUccisi);
    r.method("slowMotionEffect", &CharacterMove::slowMotionEffect);
    // This name contains the one above it, though with a capital S in the middle:
    // stopSlowMotionEffect against slowMotionEffect. A search that ignores case finds both.
    r.method("stopSlowMotionEffect", &CharacterMove::stopSlowMotionEffect);
    r.method("isSlowMotionInAction", &CharacterMove::isSlowMotionInAction);
    r.method("startTimerSlowMotion", &CharacterMove::startTimerSlowMotion);
    r.method("stopTimerSlowMotion", &CharacterMove::stopTimerSlowMotion);
    r.method("incraseSlow", &CharacterMove::incraseSlow);
    r.method("setTextSlow", &CharacterMove::setTextSlow);
    r.method("enableDisableMotionBlur", &CharacterMove::enableDisableMotionBlur);
    r.method("esplosioneRallenty", &CharacterMove::esplosioneRallenty);

    // ---- swim (CharacterMove_swim.cpp)
    r.field("isNuota", &CharacterMove::isNuota);
    r.field("fondoPosition", &CharacterMove::fondoPosition);
    // The getter for this field is getFondoPositionUP, with a capital P at the end, while the
    // field ends in a small one. For fondoPosition the getter follows the field's spelling
    // exactly.
    r.field("fondoPositionUp", &CharacterMove::fondoPositionUp);
    r.field("counterSchzzi", &CharacterMove::counterSchzzi);
    r.method("ripristinaSpeed", &CharacterMove::ripristinaSpeed);
    r.method("getIsNuota", &CharacterMove::getIsNuota);
    r.method("settaAnimazioneNuotata", &CharacterMove::settaAnimazioneNuotata);
    r.method("setIsNuotaBraciaFinishAnimation", &CharacterMove::setIsNuotaBraciaFinishAnimation);
    r.method("setIsNuota", &CharacterMove::setIsNuota);
    r.method("setNuota3d", &CharacterMove::setNuota3d);
    r.method("nuotaFuretto", &CharacterMove::nuotaFuretto);
    r.method("speedUnderTheWater", &CharacterMove::speedUnderTheWater);
    // The field nojumpForSecond in the jump group has a small j where this method has a capital
    // one. Someone changing this pause has to look in both groups.
    r.method("azionaNoJumpForSecond", &CharacterMove::azionaNoJumpForSecond);
    // Begins with ripirsitina, while the entries around it begin with ripristina, so a search for
    // the common beginning passes over this one.
    r.method("ripirsitinaJump", &CharacterMove::ripirsitinaJump);
    r.method("ripristinaFuoriDallaNuotata", &CharacterMove::ripristinaFuoriDallaNuotata);
    r.method("ripristinaDalNuoto", &CharacterMove::ripristinaDalNuoto);
    r.method("ripristinaCountJumpTo1", &CharacterMove::ripristinaCountJumpTo1);
    r.method("watherUP", &CharacterMove::watherUP);
    r.method("schizzi", &CharacterMove::schizzi);
    r.method("getFondoPosition", &CharacterMove::getFondoPosition);
    r.method("getFondoPositionUP", &CharacterMove::getFondoPositionUP);
}
