#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;
class SequenceContainerAnimator2dLista;
struct SeqenceContainerAnimator2d;
namespace engine {
class Animator;
}

// A sprite enemy's gun, or a gun standing in a level: it walks a fire
// sequence built from parallel editor lists (shot kind, animation, muzzle,
// rhythm), optionally alternates firing and pause phases of equal length,
// fires only inside a horizontal and an optional vertical window, and can
// follow an angled shot with up to five delayed, angled copies.
class EnemyGun : public engine::Component {
public:
    // ---- settings (scene)
    float x_f_distance_l = 60;
    float x_f_distance_r = 60;
    // -1 switches the vertical window off.
    float rangeYUp = -1;
    float rangeYDown = -1;
    // Seconds of each pause and each firing phase; 0 or less: no pauses.
    float pausa_ripartenza_fuoco = -1;
    bool isUnderWater = false;
    // x: angle in degrees added to the gun's own, y: delay in seconds; five at most.
    std::vector<engine::Vector2> lista_x_angle__y_dealy;
    // The inactive copy each delayed copy of the current volley is made from.
    std::vector<engine::Ref<engine::SceneObject>> lista_colpi_angle;
    bool isRotateByAngle = false;
    engine::Ref<engine::SceneObject> og_distance;
    bool isExternControlFire = false;
    engine::Ref<engine::SceneObject> animatiorFire;
    float speed = 0;
    engine::Ref<engine::SceneObject> EnemyBulletGo;
    engine::Ref<engine::SceneObject> spriteArms;
    std::string nameAnimation;
    engine::Ref<engine::SceneObject> enemyRefernce;
    engine::Ref<engine::SceneObject> positionFire;
    std::string nomeNemico;
    bool fire_indipendentemente_dall_dstanzaz = false;
    std::vector<std::string> lista_Nomi_Animazioni;
    std::vector<float> lista_speed_Animazioni;
    std::vector<engine::Ref<engine::SceneObject>> lista_Colpi;
    std::vector<engine::Ref<engine::SceneObject>> lista_Posizione_Partenza_Colpo;
    std::vector<int> lista_Max_Ripetizioni;
    std::vector<float> lista_Tempi_Di_Ripartenza_animazioni;
    std::vector<float> lista_speed_colpo;
    std::vector<engine::Ref<engine::SceneObject>> lista_tipo_fumo_start;
    int distanza_NemicoFuoco = 18;

    // ---- life and aiming (EnemyGun.cpp)
    void start() override;
    void fixedUpdate() override;
    void setDirectionGameOBject();

    // ---- fire sequence and timers (EnemyGun.cpp)
    void initListaAnimazioni2d();
    void iniaziaSequenza_New_Animation_indipendente();
    void aggiungiColpiAlPooler();
    void sparaColpo();
    void tempoRipartenzaColpi();
    void restartStopColpi();
    void reimpostaInizio();

    // ---- windows (EnemyGun.cpp)
    bool is_IN_RANGE_X() const;
    bool isInRangeUp();
    bool isCehckColpoFire() const;
    bool isVicini() const;

    // ---- shots (EnemyGun_shots.cpp)
    void newFireEnemyBullet();
    void istanziaColpo(int numerColpo);
    void colpoConRitardo1() { istanziaColpo(0); }
    void colpoConRitardo2() { istanziaColpo(1); }
    void colpoConRitardo3() { istanziaColpo(2); }
    void colpoConRitardo4() { istanziaColpo(3); }
    void colpoConRitardo5() { istanziaColpo(4); }
    void oldFireEnemyBullet();
    void playAnimation();
    void stopAnimation();
    void playAudioInBaseAlNemico(const engine::Ref<engine::SceneObject>& bullet);

    // For tests and content checks.
    const std::shared_ptr<SequenceContainerAnimator2dLista>& sequence() const { return seq_container2d; }
    bool inPausePhase() const { return isRipartenzaStop; }
    engine::SceneObject* volleyCopy() const { return bulletCopy.get(); }

private:
    // The volley's delayed copies; at most this many elements are used.
    static constexpr int kVolleyMax = 5;
    void startVolley(engine::SceneObject& shot);
    void endVolley();
    void playFireAnimation(const SeqenceContainerAnimator2d& entry);

    engine::Ref<CharacterMove> plr;
    engine::Ref<engine::SceneObject> poolerList;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::Animator> animatiorFire_anim;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<SequenceContainerAnimator2dLista> seq_container2d;
    bool isFirstCheck = false;
    bool isRipartenzaStop = false;
    engine::Ref<engine::SceneObject> bulletCopy;
};
