/*
 * Plays an enemy model's clips by name, on a clip player or a state machine, and goes back to a
 * movement clip after an attack. A request enters through olt_startAnimation_without_colpo, which
 * remembers movement clips, lets the visibility gate refuse, hands the name to one of the two
 * players and pauses the listed movers for an attack. The restartAfterFire pair leads back through
 * restoreMovementClip and switches the weapon box off. Both directions share previoisAnimation and
 * isAttacco. The clip names must be set before start, which copies walk.
 */
#include "enemies/Animazione3d.h"

#include "enemies/EnemyFlipHorizontale.h"
#include "enemies/EnemyFollowPlayer.h"
#include "enemies/OnMeshVisibleRender.h"
#include "enemies/PauseMoveExtend.h"
#include "enemies/swallowed.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

// ---------------------------------------------------------------- set-up

void Animazione3d::start() {
    player = zStaticUtils::getPlayer();
    // Seeds the return clip, so an attack that ends before any movement clip was requested still
    // has walk to go back to.
    previoisAnimation = {walk, walk_speed};
    InitSequenzaColpi();
    if (engine::Animator* a = animazioneObjectAnimator.get()) {
        // These modes reach the state machine linked by this time; one that playOnStateMachine
        // finds later keeps its own.
        a->updateMode = engine::AnimatorUpdateMode::Normal;
        a->cullingMode = engine::AnimatorCullingMode::CullCompletely;
    }
    caricaColpiSound_preLoadSoundFx();
}

void Animazione3d::settaSeAnimazione_Animation_or_Animator(const engine::Ref<engine::SceneObject>& model) {
    engine::SceneObject* m = model.get();
    if (!m) return;
    // A model with neither component also ends up false, so a later clip request takes the state
    // machine route and throws there.
    is_type_animation_old_controller = m->getComponent<engine::Animation>() != nullptr;
    // A state machine wins over a clip player on the same model.
    if (m->getComponent<engine::Animator>()) is_type_animation_old_controller = false;
}

// ---------------------------------------------------------------- clips

bool Animazione3d::isMovementClip(const std::string& nome) const { return nome == walk || nome == run || nome == idle; }

AnimRif Animazione3d::setPreviousAnimation(const std::string& nome, float speed) {
    // An attack clip leaves the stored clip as it was. With walk stored at speed 1, a request for
    // fire at speed 2 still returns walk at 1, and that is what restoreMovementClip uses.
    if (isMovementClip(nome)) previoisAnimation = {nome, speed};
    return previoisAnimation;
}

// Skips the movement test, so a name outside walk, run and idle can become the return clip too.
void Animazione3d::setForcePreviousAnimation(const std::string& nome, float speed) { previoisAnimation = {nome, speed}; }

void Animazione3d::olt_startAnimation_without_colpo(float speedAnimation, const std::string& nomeAnimazione,
                                                   bool attacco) {
    engine::SceneObject* model = old_animation.get();
    if (!model) return;
    // Recorded before the visibility gate is asked, so a movement clip that the gate refuses is
    // still the one restored after the next attack.
    setPreviousAnimation(nomeAnimazione, speedAnimation);
    // The gate sits on the mesh of the brain on this same object; when brain, mesh or gate is
    // absent, the request goes on without that test.
    if (auto* brain = getComponent<z_enemyFollowPlayer>())
        if (engine::SceneObject* mesh = brain->meshRender.get())
            if (auto* gate = mesh->getComponent<OnMeshVisibleRender>())
                if (gate->verifica_se_idle_mode(nomeAnimazione)) return;
    // Minions are requested before playback is tried, so this happens even when the model has no
    // such clip. The word may stand anywhere in the name.
    if (isBoss && nomeAnimazione.find("creazione") != std::string::npos) isCreazioneNemiciAlternata();
    // A clip the model lacks changes nothing.
    enemy_steps::swallowed(*this, "clip '" + nomeAnimazione + "'", [&] {
        if (is_type_animation_old_controller) {
            // This return leaves the lambda early, so currentAnimationName and the movers stay as
            // they were, although previoisAnimation already holds walk at the requested speed.
            if (isBugOrcoAttaccoSeguitoImmediatamenteDa_WALK(nomeAnimazione)) return;
            playOnClipPlayer(*model, nomeAnimazione, speedAnimation, attacco);
        } else {
            playOnStateMachine(*model, nomeAnimazione, speedAnimation, attacco);
        }
        // Reached when the player did not throw. The pause that follows depends on isAttacco,
        // which the player has just set from attacco.
        currentAnimationName = nomeAnimazione;
        stopPauseMoveExtend();
    });
}

void Animazione3d::playOnClipPlayer(engine::SceneObject& model, const std::string& nome, float speed, bool attacco) {
    engine::Animation* clips = model.getComponent<engine::Animation>();
    if (!clips) throw engine::MissingReferenceError("the model has no clip player");
    engine::AnimationState* s = clips->state(nome);
    if (!s) throw engine::MissingReferenceError("the model has no clip of that name");
    // Both look-ups come before the stop, so a missing clip leaves the current one running.
    clips->stop();
    // Movement clips keep the wrap mode they already have, while other clips are made to play
    // through once.
    if (!isMovementClip(nome)) s->wrapMode = engine::WrapMode::Once;
    // Any clip other than the two fire clips switches the box off, so a fire clip that is cut
    // short by another does not leave it on.
    setArma3d(nome == fire || nome == fire_with_colpo);
    s->speed = speed;
    clips->play(nome);
    // Kept for isAllAnimationEnd, which asks this player what is running.
    animazioneObject = clips;
    isAttacco = attacco;
}

void Animazione3d::playOnStateMachine(engine::SceneObject& model, const std::string& nome, float speed, bool attacco) {
    engine::Animator* a = model.getComponent<engine::Animator>();
    if (!a) throw engine::MissingReferenceError("the model has no state machine");
    // Checked before anything is changed, so a missing state leaves the speed, the weapon box and
    // the attack flag alone.
    if (!a->hasState(0, nome)) throw engine::MissingReferenceError("the state machine has no state of that name");
    animazioneObjectAnimator = a;
    a->speed = speed;
    setArma3d(nome == fire || nome == fire_with_colpo);
    isAttacco = attacco;
    // The offset of 0 starts the state from its beginning, even when it is already playing.
    a->playInFixedTime(nome, 0, 0.0f);
}

bool Animazione3d::isBugOrcoAttaccoSeguitoImmediatamenteDa_WALK(const std::string& nome) {
    // Holds walk back for a short time after either of the first two listed attacks. A request for
    // the first attack sets the flag for 0.2 seconds: walk asked for after 0.1 seconds gives true
    // and is refused, while after 0.3 seconds it plays. With fewer than two listed attacks the
    // flag is not set here.
    if (nomiAnimazioni.size() > 1 &&
        (nome == engine::toLowerAscii(nomiAnimazioni[0]) || nome == engine::toLowerAscii(nomiAnimazioni[1]))) {
        isAttaccoOrco = true;
        // Cancelling first gives a second attack its full wait; otherwise the earlier pending call
        // would clear the flag too soon.
        cancelInvoke(kWalkGuardCall);
        invoke(kWalkGuardCall, kWalkGuardSeconds);
    }
    return nome == walk && isAttaccoOrco;
}

void Animazione3d::stopAnimazione() {
    // On the state machine route this call does nothing.
    if (!is_type_animation_old_controller) return;
    if (engine::SceneObject* m = old_animation.get())
        if (auto* clips = m->getComponent<engine::Animation>()) clips->stop();
}

void Animazione3d::animazioneInizialeIncCasoDiAttivazioneForzata() {
    engine::SceneObject* m = old_animation.get();
    engine::Animator* a = m ? m->getComponent<engine::Animator>() : nullptr;
    // Without a state machine, walk goes through the ordinary request, so the visibility gate can
    // still refuse it. A state machine is started directly below, past the gate and without
    // touching currentAnimationName or isAttacco.
    if (!a) {
        setForcePreviousAnimation(walk, walk_speed);
        olt_startAnimation_without_colpo(walk_speed, walk, false);
        return;
    }
    // A stored speed of 0 would freeze walk when it is restored after an attack.
    if (walk_speed == 0) walk_speed = 1;
    setForcePreviousAnimation(walk, walk_speed);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeed(walk, a, 1);
}

bool Animazione3d::isAnimazioneAttaccoContains(const std::string& nome) const {
    for (const std::string& n : nomiAnimazioni)
        if (n == nome) return true;
    return false;
}

bool Animazione3d::isAllAnimationEnd() const {
    engine::Animation* clips = animazioneObject.get();
    // Walk or idle playing is taken as the sign that the attack is over. Run does not count, and
    // the answer is false while no clip player has been stored.
    return clips && (clips->isPlaying(walk) || clips->isPlaying(idle));
}

// ---------------------------------------------------------------- the weapon shape

void Animazione3d::setArma3d(bool on) {
    // Switches the collider and not the weapon object, whose own active state stays as it was.
    if (engine::SceneObject* arma = gObject_arma3d.get())
        if (auto* box = arma->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

void Animazione3d::enableArma3d() { setArma3d(true); }
void Animazione3d::disableArma3d() { setArma3d(false); }

// ---------------------------------------------------------------- after a shot

void Animazione3d::restoreMovementClip(bool force) {
    engine::SceneObject* model = old_animation.get();
    if (!model) return;
    // The state machine is driven directly here, so the visibility gate is not asked and isAttacco
    // keeps its value for restartPauseMoveExtend below. The force flag does not change which clip
    // is restored on this route.
    if (!is_type_animation_old_controller) {
        if (engine::Animator* a = model->getComponent<engine::Animator>()) {
            a->stopPlayback();
            currentAnimationName = previoisAnimation.nome;
            enemy_steps::swallowed(*this, "movement clip", [&] {
                a->speed = previoisAnimation.speed;
                if (!a->hasState(0, previoisAnimation.nome)) return;
                a->playInFixedTime(previoisAnimation.nome, 0, 0.0f);
            });
        }
    } else if (force) {
        currentAnimationName = walk;
        // A forced restart on a clip player plays the first listed attack clip, at speed 1 when no
        // speeds are listed. The walk name set above remains if the list is empty or the request
        // is refused.
        if (!nomiAnimazioni.empty())
            olt_startAnimation_without_colpo(speedAnimazioni.empty() ? 1.0f : speedAnimazioni[0], nomiAnimazioni[0],
                                             false);
    } else if (!previoisAnimation.nome.empty()) {
        currentAnimationName = previoisAnimation.nome;
        // This is an ordinary request, so the gate, or the walk guard within its 0.2 seconds, can
        // still refuse the clip.
        olt_startAnimation_without_colpo(previoisAnimation.speed, previoisAnimation.nome, false);
    }
    if (auto* brain = getComponent<z_enemyFollowPlayer>()) {
        // Comes before restartPauseMoveExtend, which can pause the brain again through
        // enemFolPlayStopMove; in the other order the restart would follow that pause.
        brain->restartMove();
        if (force) brain->CancelnvokeRepeatFire();
    }
    restartPauseMoveExtend();
}

void Animazione3d::restartAfterFire() {
    restoreMovementClip(false);
    // On a state machine restoreMovementClip does not touch the box, so it has to be switched off
    // here.
    disableArma3d();
}

void Animazione3d::restartAfterFireForce() {
    // On a state machine this restores the same clip as restartAfterFire; the difference there is
    // the extra CancelnvokeRepeatFire call on the brain.
    restoreMovementClip(true);
    disableArma3d();
}

// ---------------------------------------------------------------- pausing the movers

void Animazione3d::stopAllScriptExtendsPauseMveOn(const engine::Ref<engine::SceneObject>& o, bool pausa) {
    engine::SceneObject* obj = o.get();
    // An empty slot in listaPauseMve is skipped.
    if (!obj) return;
    // Every pausable mover (follow target, flip part, older follower) derives from PauseMoveExtend.
    for (PauseMoveExtend* m : obj->getComponents<PauseMoveExtend>()) m->IsPauseMove(pausa);
}

void Animazione3d::stopAllScriptExtendsPauseMveOff(const engine::Ref<engine::SceneObject>& o) {
    if (engine::SceneObject* obj = o.get())
        for (PauseMoveExtend* m : obj->getComponents<PauseMoveExtend>()) m->restartPauseMove();
    // Runs even for an empty slot, and once per entry: a list of three pauses the brain three
    // times.
    enemFolPlayStopMove();
}

// The brain is paused again on purpose: the clip-end event resumes it.
void Animazione3d::enemFolPlayStopMove() {
    // This brain comes from the enemyFollowPlayer link, while the clip methods look for one on
    // their own object.
    if (engine::SceneObject* e = enemyFollowPlayer.get())
        if (auto* brain = e->getComponent<z_enemyFollowPlayer>()) brain->settaPauseMove(true);
}

void Animazione3d::stopPauseMoveExtend() {
    // Movement clips come through here too, and this test keeps them from pausing the movers.
    if (!isAttacco) return;
    for (const auto& o : listaPauseMve) stopAllScriptExtendsPauseMveOn(o, true);
}

void Animazione3d::restartPauseMoveExtend() {
    // Reads the flag left by the last clip started, so movers are released here only if that clip
    // was started as an attack.
    if (!isAttacco) return;
    for (const auto& o : listaPauseMve) stopAllScriptExtendsPauseMveOff(o);
}

// The strings are the names by which content and delayed calls reach these members, so changing
// one cuts off whatever still uses the old name.
ENGINE_REGISTER_COMPONENT(Animazione3d, r) {
    // ---- editor settings
    r.field("colpoLittleDistance", &Animazione3d::colpoLittleDistance);
    r.field("isBoss", &Animazione3d::isBoss);
    r.field("x_f_distance_l", &Animazione3d::x_f_distance_l);
    r.field("x_f_distance_r", &Animazione3d::x_f_distance_r);
    r.field("goYpsilon", &Animazione3d::goYpsilon);
    r.field("y_f_distan_down", &Animazione3d::y_f_distan_down);
    r.field("y_f_distan_up", &Animazione3d::y_f_distan_up);
    r.field("resourceUrl", &Animazione3d::resourceUrl);
    r.field("listaPooler", &Animazione3d::listaPooler);
    r.field("listaPauseMve", &Animazione3d::listaPauseMve);
    r.field("enemyFollowPlayer", &Animazione3d::enemyFollowPlayer);
    r.field("og_distance", &Animazione3d::og_distance);
    r.field("EnemyPoition", &Animazione3d::EnemyPoition);
    r.field("posizionePartenzaColpo", &Animazione3d::posizionePartenzaColpo);
    r.field("gObject_arma3d", &Animazione3d::gObject_arma3d);
    // ---- clips
    r.field("shield", &Animazione3d::shield);
    r.field("shiedl_speed", &Animazione3d::shiedl_speed);
    r.field("walk", &Animazione3d::walk);
    r.field("walk_speed", &Animazione3d::walk_speed);
    r.field("run", &Animazione3d::run);
    r.field("run_speed", &Animazione3d::run_speed);
    r.field("colpito", &Animazione3d::colpito);
    r.field("colpito_speed", &Animazione3d::colpito_speed);
    r.field("colpito_after_barriera", &Animazione3d::colpito_after_barriera);
    r.field("idle", &Animazione3d::idle);
    r.field("idle_speed", &Animazione3d::idle_speed);
    r.field("fire", &Animazione3d::fire);
    r.field("fire_speed", &Animazione3d::fire_speed);
    r.field("fire_with_colpo", &Animazione3d::fire_with_colpo);
    r.field("fire_with_speed", &Animazione3d::fire_with_speed);
    r.field("die", &Animazione3d::die);
    r.field("die_speed", &Animazione3d::die_speed);
    // ---- clip state
    r.field("isAttacco", &Animazione3d::isAttacco);
    r.field("is_type_animation_old_controller", &Animazione3d::is_type_animation_old_controller);
    r.field("old_animation", &Animazione3d::old_animation);
    r.field("currentAnimationName", &Animazione3d::currentAnimationName);
    r.field("isAttaccoOrco", &Animazione3d::isAttaccoOrco);
    r.field("isNemicoFire", &Animazione3d::isNemicoFire);
    // ---- attack lists
    r.field("colpiPrefabs", &Animazione3d::colpiPrefabs);
    r.field("quanteVolte", &Animazione3d::quanteVolte);
    r.field("nomiAnimazioni", &Animazione3d::nomiAnimazioni);
    r.field("speedAnimazioni", &Animazione3d::speedAnimazioni);
    r.field("listatempoDiRipetizione", &Animazione3d::listatempoDiRipetizione);
    r.field("listaDelayStartColpo", &Animazione3d::listaDelayStartColpo);
    r.field("listaIscColpoFire", &Animazione3d::listaIscColpoFire);
    r.field("listaEffettiStartColpo", &Animazione3d::listaEffettiStartColpo);
    r.field("listaPosizionePartenzeColpo", &Animazione3d::listaPosizionePartenzeColpo);
    r.field("isCalculateYDistance", &Animazione3d::isCalculateYDistance);
    // ---- minions
    r.field("counterStopCreazione", &Animazione3d::counterStopCreazione);
    r.field("expCreazioneNemico", &Animazione3d::expCreazioneNemico);
    r.field("listaNemici", &Animazione3d::listaNemici);
    r.field("listaNemici2", &Animazione3d::listaNemici2);
    r.field("listaPosizioneNemici", &Animazione3d::listaPosizioneNemici);
    r.field("listaNemiciAttivi", &Animazione3d::listaNemiciAttivi);
    r.field("contantoreListaNemiciCreati", &Animazione3d::contantoreListaNemiciCreati);
    r.field("creazioneEffettuata", &Animazione3d::creazioneEffettuata);
    r.field("barriera", &Animazione3d::barriera);
    // ---- entry points for animation events and delayed calls
    r.method("restartAfterFire", &Animazione3d::restartAfterFire);
    r.method("restartAfterFireForce", &Animazione3d::restartAfterFireForce);
    r.method("sparaColpoNemico", &Animazione3d::sparaColpoNemico);
    r.method(Animazione3d::kShotCall, &Animazione3d::sparoStartAfterIpoteticoDelay);
    r.method("expEffettivaStartColpo", &Animazione3d::expEffettivaStartColpo);
    r.method("InitSequenzaColpi", &Animazione3d::InitSequenzaColpi);
    r.method("stopAnimazione", &Animazione3d::stopAnimazione);
    r.method("enableArma3d", &Animazione3d::enableArma3d);
    r.method("disableArma3d", &Animazione3d::disableArma3d);
    r.method("animazioneInizialeIncCasoDiAttivazioneForzata",
             &Animazione3d::animazioneInizialeIncCasoDiAttivazioneForzata);
    // Registered through the same constant that invoke and cancelInvoke use, so the timer finds
    // the method that clears isAttaccoOrco.
    r.method(Animazione3d::kWalkGuardCall, &Animazione3d::isAttaccoBugOrco);
    r.method("azionaColpoLittleDistance", &Animazione3d::azionaColpoLittleDistance);
    r.method("disattivaBarriera", &Animazione3d::disattivaBarriera);
    r.method("stopPauseMoveExtend", &Animazione3d::stopPauseMoveExtend);
    r.method("restartPauseMoveExtend", &Animazione3d::restartPauseMoveExtend);
    r.method("enemFolPlayStopMove", &Animazione3d::enemFolPlayStopMove);
}
