#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/AnimRif.h"
#include "enemies/SequenceFireEnemyContainer.h"
#include "engine/component.h"
#include "engine/object_ref.h"

// The animation and fire-sequence controller of a 3D-modelled enemy or boss:
// its clips, its parallel editor lists of shots, and the fire sequence built
// from them.
class Animazione3d : public engine::Component {
public:
    // ---- editor lists, parallel by index
    std::vector<engine::Ref<engine::SceneObject>> colpiPrefabs;
    std::vector<engine::Ref<engine::SceneObject>> listaEffettiStartColpo;
    std::vector<int> quanteVolte;
    std::vector<std::string> nomiAnimazioni;
    std::vector<float> speedAnimazioni;
    std::vector<float> listatempoDiRipetizione;
    std::vector<float> listaDelayStartColpo;
    std::vector<engine::Ref<engine::SceneObject>> listaPosizionePartenzeColpo;

    // ---- clips
    std::string walk, idle, colpito, shield;
    float walk_speed = 1, idle_speed = 1, colpito_speed = 1, shiedl_speed = 1;
    // The model that carries the clip player or state machine.
    engine::Ref<engine::SceneObject> old_animation;
    // Objects whose pausable movers an attack clip pauses.
    std::vector<engine::Ref<engine::SceneObject>> listaPauseMve;
    bool isAttacco = false;
    // The enemy whose facing offsets the muzzle effects.
    engine::Ref<engine::SceneObject> EnemyPoition;

    // Still to come: the start that builds the sequence itself; here one entry per shot template.
    void InitSequenzaColpi();
    // Still to come: nothing more; null until InitSequenzaColpi.
    SequenceFireEnemyContainer* getSequenceContainer() const { return container_.get(); }
    // Still to come: nothing more; a clip player (Animation) or else a state machine.
    void settaSeAnimazione_Animation_or_Animator(const engine::Ref<engine::SceneObject>& model);
    // Still to come: loading the shot templates from the resource folder.
    void riempiListaColpiNemiciDelQuadro() {}
    // Still to come: pooling the shots; here only kept.
    void settaListaPooler(const engine::Ref<engine::SceneObject>& pooler) { poolerList_ = pooler; }
    // Still to come: hit and barrier states; here the clip, the visibility gate and the pause list.
    void olt_startAnimation_without_colpo(float speed, const std::string& nome, bool attacco);
    // Still to come: nothing more; empty before the first clip.
    const std::string& getCurrentAnimation() const { return current_; }
    // Still to come: the weapon volume; here the clip restore, the brain and the pause list.
    void restartAfterFire();
    // Still to come: the delayed shot and its window; here the draw that counts one use.
    void sparaColpoNemico();
    // Still to come: the clip player's path; here the walk clip on the model.
    void animazioneInizialeIncCasoDiAttivazioneForzata();
    // Still to come: nothing more; a state machine is left playing.
    void stopAnimazione();

private:
    bool isMovementClip(const std::string& nome) const;
    void playOnModel(const std::string& nome, float speed);
    void pauseMovers(bool pausa);
    std::shared_ptr<SequenceFireEnemyContainer::List> listaSequenza_ = std::make_shared<SequenceFireEnemyContainer::List>();
    std::unique_ptr<SequenceFireEnemyContainer> container_;
    engine::Ref<engine::SceneObject> poolerList_;
    AnimRif restore_;
    std::string current_;
    bool usesClipPlayer_ = false;
};
