#pragma once

#include <memory>
#include <string>
#include <vector>

#include "enemies/AnimRif.h"
#include "enemies/SequenceFireEnemyContainer.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine
class CharacterMove;

// The animation and fire-sequence controller of a 3D-modelled enemy or boss:
// it plays the enemy's named clips (on a clip player or a state machine),
// switches the 3D weapon's shape on during fire clips, pauses the 2D movers
// of its list while an attack clip plays, turns its parallel editor lists
// into the fire sequence and fires the shot of the playing clip after that
// attack's delay. A boss's "creazione" clips create minions.
//
// The groups below follow Animazione3d.cpp (clips and set-up),
// Animazione3d_fire.cpp (sequence and shots) and Animazione3d_minions.cpp.
class Animazione3d : public engine::Component {
public:
    // ---- editor settings (scene)
    // Close-range barrier holder: an AttivaDeattivaTime cycler whose first child is the barrier.
    engine::Ref<engine::SceneObject> colpoLittleDistance;
    bool isBoss = false;
    // The hero must stand strictly between own x - l and own x + r for a shot to leave.
    float x_f_distance_l = 60;
    float x_f_distance_r = 60;
    // Vertical window: goYpsilon y - down .. goYpsilon y + up once made absolute; up -1 switches it off.
    engine::Ref<engine::SceneObject> goYpsilon;
    float y_f_distan_down = -1;
    float y_f_distan_up = -1;
    // Folder the shot and muzzle templates are preloaded from, by name.
    std::string resourceUrl;
    engine::Ref<engine::SceneObject> listaPooler;
    std::vector<engine::Ref<engine::SceneObject>> listaPauseMve;
    // The enemy carrying the brain and the renderer used for visibility.
    engine::Ref<engine::SceneObject> enemyFollowPlayer;
    // When set, shots leave only while it is active.
    engine::Ref<engine::SceneObject> og_distance;
    // The brain's own object; its facing offsets muzzle effects.
    engine::Ref<engine::SceneObject> EnemyPoition;
    engine::Ref<engine::SceneObject> posizionePartenzaColpo;  // not read
    engine::Ref<engine::Animation> animazioneObject;
    engine::Ref<engine::Animator> animazioneObjectAnimator;
    // Its box shape is on during the fire clips.
    engine::Ref<engine::SceneObject> gObject_arma3d;

    // ---- clips (scene)
    std::string shield, walk, run, colpito, idle, fire, fire_with_colpo, die;
    float shiedl_speed = 0, walk_speed = 1, run_speed = 1, colpito_speed = 1, idle_speed = 1;
    float colpito_after_barriera = 1;
    float fire_speed = 1, fire_with_speed = 1, die_speed = 1;  // not read

    // ---- clip state
    bool isAttacco = false;
    bool is_type_animation_old_controller = false;  // clips go to a clip player, else a state machine
    engine::Ref<engine::SceneObject> old_animation;
    std::string currentAnimationName;
    bool isAttaccoOrco = false;
    bool isNemicoFire = false;  // not read

    // ---- attack lists (scene), parallel by index
    std::vector<engine::Ref<engine::SceneObject>> colpiPrefabs;
    std::vector<int> quanteVolte;
    std::vector<std::string> nomiAnimazioni;
    std::vector<float> speedAnimazioni;
    std::vector<float> listatempoDiRipetizione;
    std::vector<float> listaDelayStartColpo;
    std::vector<int> listaIscColpoFire;  // 0 or 1 per attack; copied into the entries
    std::vector<engine::Ref<engine::SceneObject>> listaEffettiStartColpo;
    std::vector<engine::Ref<engine::SceneObject>> listaPosizionePartenzeColpo;

    // ---- sequence state
    std::shared_ptr<SequenceFireEnemyContainer::List> listaSequenza = std::make_shared<SequenceFireEnemyContainer::List>();
    std::unique_ptr<SequenceFireEnemyContainer> sequenceContainer;
    // The last movement clip; the walk clip from start on.
    AnimRif previoisAnimation;
    engine::Ref<CharacterMove> player;
    bool isCalculateYDistance = false;
    // Shot and muzzle templates loaded from resourceUrl, kept for the run and shared by all.
    static inline std::vector<engine::Ref<engine::SceneObject>> listaColpiPrecaricati;
    static inline std::vector<engine::Ref<engine::SceneObject>> listaEsplosioniPrecaricate;

    // ---- minions (scene, then state)
    int counterStopCreazione = -1;
    engine::Ref<engine::SceneObject> expCreazioneNemico;
    std::vector<engine::Ref<engine::SceneObject>> listaNemici;
    std::vector<engine::Ref<engine::SceneObject>> listaNemici2;
    std::vector<engine::Ref<engine::SceneObject>> listaPosizioneNemici;
    std::vector<engine::Ref<engine::SceneObject>> listaNemiciAttivi;
    int contantoreListaNemiciCreati = 0;
    int creazioneEffettuata = 0;
    engine::Ref<engine::SceneObject> barriera;

    static constexpr const char* kShotCall = "sparoStartAfterIpoteticoDelay";
    static constexpr const char* kWalkGuardCall = "isAttaccoBugOrco";
    static constexpr float kWalkGuardSeconds = 0.2f;

    // ---- clips and set-up (Animazione3d.cpp)
    void start() override;
    void olt_startAnimation_without_colpo(float speedAnimation, const std::string& nomeAnimazione, bool attacco);
    const std::string& getCurrentAnimation() const { return currentAnimationName; }
    bool isInAttacco3d() const { return isAttacco; }
    void restartAfterFire();
    void restartAfterFireForce();
    void stopAnimazione();
    void settaSeAnimazione_Animation_or_Animator(const engine::Ref<engine::SceneObject>& model);
    void enableArma3d();
    void disableArma3d();
    AnimRif setPreviousAnimation(const std::string& nome, float speed);
    void setForcePreviousAnimation(const std::string& nome, float speed);
    void animazioneInizialeIncCasoDiAttivazioneForzata();
    bool isAnimazioneAttaccoContains(const std::string& nome) const;
    bool isAllAnimationEnd() const;
    bool isBugOrcoAttaccoSeguitoImmediatamenteDa_WALK(const std::string& nome);
    void isAttaccoBugOrco() { isAttaccoOrco = false; }
    void stopPauseMoveExtend();
    void restartPauseMoveExtend();
    void stopAllScriptExtendsPauseMveOn(const engine::Ref<engine::SceneObject>& o, bool pausa);
    void stopAllScriptExtendsPauseMveOff(const engine::Ref<engine::SceneObject>& o);
    void enemFolPlayStopMove();
    engine::SceneObject* getListaPooler() const { return listaPooler.get(); }
    void settaListaPooler(const engine::Ref<engine::SceneObject>& pooler) { listaPooler = pooler; }

    // ---- sequence and shots (Animazione3d_fire.cpp)
    // Builds the sequence afresh from the editor lists.
    void InitSequenzaColpi();
    SequenceFireEnemyContainer* getSequenceContainer() const { return sequenceContainer.get(); }
    void sparaColpoNemico();
    void sparoStartAfterIpoteticoDelay();
    void expEffettivaStartColpo();
    void riempiListaColpiNemiciDelQuadro();
    void caricaColpiSound_preLoadSoundFx();
    void azionaColpoLittleDistance();
    void disattivaBarriera();

    // ---- minions (Animazione3d_minions.cpp)
    void isCreazioneNemiciAlternata();

private:
    bool isMovementClip(const std::string& nome) const;
    void playOnClipPlayer(engine::SceneObject& model, const std::string& nome, float speed, bool attacco);
    void playOnStateMachine(engine::SceneObject& model, const std::string& nome, float speed, bool attacco);
    void setArma3d(bool on);
    void restoreMovementClip(bool force);
    // The hero's x and y window test of a shot attempt.
    bool heroInFireWindow() const;
    engine::SceneObject* makeShotCopy(engine::SceneObject& shotTemplate) const;
    void launchBullet(engine::SceneObject& copy, const SequenceFireEnemy& entry, engine::SceneObject& shotTemplate);
    void createRound(const std::vector<engine::Ref<engine::SceneObject>>& templates);
};
