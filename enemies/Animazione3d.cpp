#include "enemies/Animazione3d.h"

#include "enemies/OnMeshVisibleRender.h"
#include "enemies/PauseMoveExtend.h"
#include "enemies/swallowed.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/scene_object.h"

namespace {

template <class T>
T at(const std::vector<T>& v, std::size_t i, T fallback = {}) {
    return i < v.size() ? v[i] : fallback;
}

}  // namespace

bool Animazione3d::isMovementClip(const std::string& nome) const { return nome == walk || nome == idle; }

void Animazione3d::InitSequenzaColpi() {
    for (std::size_t i = 0; i < colpiPrefabs.size(); ++i) {
        auto e = std::make_shared<SequenceFireEnemy>();
        e->sequenzaMax = at(quanteVolte, i);
        e->prefabColpoNemico = colpiPrefabs[i];
        e->nomeAnimazioneAssociata = at(nomiAnimazioni, i);
        e->speedAnimazioneAssociata = at(speedAnimazioni, i, 1.0f);
        e->tempoDiRipetizione = at(listatempoDiRipetizione, i);
        e->delayStartColpo = at(listaDelayStartColpo, i);
        e->effectStartColpo = at(listaEffettiStartColpo, i);
        e->posizionePartenzaColpo = at(listaPosizionePartenzeColpo, i);
        listaSequenza_->push_back(std::move(e));
    }
    container_ = std::make_unique<SequenceFireEnemyContainer>(listaSequenza_);
}

void Animazione3d::settaSeAnimazione_Animation_or_Animator(const engine::Ref<engine::SceneObject>& model) {
    if (engine::SceneObject* m = model.get()) usesClipPlayer_ = m->getComponent<engine::Animation>() != nullptr;
}

void Animazione3d::playOnModel(const std::string& nome, float speed) {
    engine::SceneObject& model = *old_animation;
    if (usesClipPlayer_) {
        engine::Animation* clips = model.getComponent<engine::Animation>();
        if (!clips) throw engine::MissingReferenceError("the model has no clip player");
        engine::Animation& player = *clips;
        if (engine::AnimationState* s = player.state(nome)) {
            s->speed = speed;
            // Movement clips loop; every other clip plays once.
            s->wrapMode = isMovementClip(nome) ? engine::WrapMode::Loop : engine::WrapMode::Once;
        }
        player.play(nome);
        return;
    }
    engine::Animator* animator = model.getComponent<engine::Animator>();
    if (!animator) throw engine::MissingReferenceError("the model has no state machine");
    animator->speed = speed;
    animator->play(nome, 0, 0.0f);
}

void Animazione3d::olt_startAnimation_without_colpo(float speed, const std::string& nome, bool attacco) {
    if (!old_animation) return;
    if (isMovementClip(nome)) restore_ = {nome, speed};
    if (auto* brain = getComponent<z_enemyFollowPlayer>())
        if (engine::SceneObject* mesh = brain->meshRender.get())
            if (auto* gate = mesh->getComponent<OnMeshVisibleRender>())
                if (gate->verifica_se_idle_mode(nome)) return;
    enemy_steps::swallowed(*this, "clip '" + nome + "'", [&] {
        playOnModel(nome, speed);
        isAttacco = attacco;
        current_ = nome;
        if (attacco) pauseMovers(true);
    });
}

void Animazione3d::pauseMovers(bool pausa) {
    for (const auto& ref : listaPauseMve)
        if (engine::SceneObject* o = ref.get())
            for (PauseMoveExtend* m : o->getComponents<PauseMoveExtend>()) {
                if (pausa)
                    m->IsPauseMove(true);
                else
                    m->restartPauseMove();
            }
}

void Animazione3d::restartAfterFire() {
    const bool eraAttacco = isAttacco;
    if (restore_.nome.empty()) restore_ = {walk, walk_speed};
    olt_startAnimation_without_colpo(restore_.speed, restore_.nome, false);
    if (auto* brain = getComponent<z_enemyFollowPlayer>()) brain->restartMove();
    if (eraAttacco) pauseMovers(false);
}

void Animazione3d::sparaColpoNemico() {
    if (container_) container_->getPrefabColpoDaSparare();
}

void Animazione3d::animazioneInizialeIncCasoDiAttivazioneForzata() {
    restore_ = {walk, walk_speed == 0 ? 1.0f : walk_speed};
    olt_startAnimation_without_colpo(restore_.speed, walk, false);
}

void Animazione3d::stopAnimazione() {
    if (!usesClipPlayer_) return;
    if (engine::SceneObject* m = old_animation.get())
        if (auto* player = m->getComponent<engine::Animation>()) player->stop();
}

ENGINE_REGISTER_COMPONENT(Animazione3d, r) {
    r.field("colpiPrefabs", &Animazione3d::colpiPrefabs);
    r.field("listaEffettiStartColpo", &Animazione3d::listaEffettiStartColpo);
    r.field("quanteVolte", &Animazione3d::quanteVolte);
    r.field("nomiAnimazioni", &Animazione3d::nomiAnimazioni);
    r.field("speedAnimazioni", &Animazione3d::speedAnimazioni);
    r.field("listatempoDiRipetizione", &Animazione3d::listatempoDiRipetizione);
    r.field("listaDelayStartColpo", &Animazione3d::listaDelayStartColpo);
    r.field("listaPosizionePartenzeColpo", &Animazione3d::listaPosizionePartenzeColpo);
    r.field("walk", &Animazione3d::walk);
    r.field("idle", &Animazione3d::idle);
    r.field("colpito", &Animazione3d::colpito);
    r.field("shield", &Animazione3d::shield);
    r.field("walk_speed", &Animazione3d::walk_speed);
    r.field("idle_speed", &Animazione3d::idle_speed);
    r.field("colpito_speed", &Animazione3d::colpito_speed);
    r.field("shiedl_speed", &Animazione3d::shiedl_speed);
    r.field("old_animation", &Animazione3d::old_animation);
    r.field("listaPauseMve", &Animazione3d::listaPauseMve);
    r.field("isAttacco", &Animazione3d::isAttacco);
    r.method("restartAfterFire", &Animazione3d::restartAfterFire);
    r.method("sparaColpoNemico", &Animazione3d::sparaColpoNemico);
    r.method("stopAnimazione", &Animazione3d::stopAnimazione);
    r.method("animazioneInizialeIncCasoDiAttivazioneForzata",
             &Animazione3d::animazioneInizialeIncCasoDiAttivazioneForzata);
}
