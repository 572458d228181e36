#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;
class Sound;

// The component on every hero and dragon projectile. The firing code sets
// speed, place and heading; at start (and at every revival of a pooled copy)
// the projectile names itself after its kind, fixes its flight direction,
// schedules its own end and flies until a timer, the edge of the view or a
// contact ends it. What it shows on impact is chosen by its name.
class CollisioneMissile : public engine::Component {
public:
    // The folder prefix a started copy puts before its template's name;
    // enemies and breakables tell the weapon by the resulting name.
    static constexpr const char* kNamePrefix = "Proiettili/";

    // ---- shot state (CollisioneMissile.cpp)
    int valoreColpoSuperSPada = -1;
    // Mirrors the explosions' horizontal offsets when false.
    bool isStartPlayerGiratoADestra = true;
    bool isProiettileEsplosoSound = false;
    // Grenade explosion's horizontal offset; -1 means not set. (scene)
    float x_offset_su_proiect = -1;
    // Pool-owned: the projectile's end deactivates its object instead of destroying it.
    bool isPooledFrom = false;
    bool isProiettileBirds = false;  // (scene)
    bool isPoriettileDrago = false;  // (scene)
    bool isInTerrainMissile = false;
    bool isBubble = false;  // (scene)
    // Seconds to the timed end; 0 means 4. (scene)
    float timeAutodestroy = 0;
    engine::Ref<engine::SceneObject> blood;  // (scene)
    std::string chiSono;                     // (scene)
    // World units per second along the flight direction; set by the firing code.
    float speed = 0;
    engine::Ref<CharacterMove> player;
    std::string enemyTypeTrutle = "enemytypeturtle";
    std::string enemyTypeTrurret = "EnemyTypeturret";
    std::string enemyRobot = "RobotEnemy";
    bool isMissile = false;  // (scene)
    // Unit direction given by setDirection, and whether one was given; not read.
    engine::Vector2 direction{0, 0};
    bool isDirectionSet = false;
    std::string barrier = "barrier";
    // Damage enemies take from this shot; 0 or -1: the weapon in hand's.
    int potenzaColpo = 0;
    std::shared_ptr<ExplosionThread> expThread;
    // Seen from the projectile at start, gives the flight direction. (scene)
    engine::Ref<engine::SceneObject> target_Asse;
    engine::Vector3 normalizeDirection_Asse{0, 0, 0};
    std::shared_ptr<Sound> soundBUlletCrash;
    bool isEsplosoGia = false;
    // Shared by all projectiles from the game's start, never reset.
    static inline int counterExp_rifleDemolition = 0;
    static inline int counterExpMachineGun331 = 0;
    static inline int counterExpGranade = 0;
    bool isVisible = false;
    // ---- split shots (scene)
    bool isSdoppianti = false;
    engine::Ref<engine::SceneObject> positionPader;
    std::vector<engine::Ref<engine::SceneObject>> listaProiettili;
    std::vector<float> listaAngoli;
    std::vector<float> listaRitardi;
    bool isSdoppiantiContemporanei = false;
    bool isPlayerAvevaRuotato = false;
    bool isRuotatoOnfireStartAxeRed = false;
    bool isdestroyPadreAxeRed = false;

    // ---- set-up, flight and ends (CollisioneMissile.cpp)
    void start() override;
    // A pooled copy comes back with its per-shot flags at their defaults and
    // runs the set-up again: start runs once per component.
    void onEnable() override;
    // Pending timed ends must not fire into the copy's next life.
    void onDisable() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    void setIsPooledFrom(bool ispool) { isPooledFrom = ispool; }
    void setIsRuotatoOnfireStartAxeRed(bool setValue) { isRuotatoOnfireStartAxeRed = setValue; }
    void settaValoreColpoSuperSpada(int v) { valoreColpoSuperSPada = v; }
    int getValoreColpoSuperSpada() const { return valoreColpoSuperSPada; }
    engine::Vector3 NormalizeDirection_Asse() const { return normalizeDirection_Asse; }
    void NormalizeDirection_Asse(engine::Vector3 v) { normalizeDirection_Asse = v; }
    bool IsInTerrainMissile() const { return isInTerrainMissile; }
    // True when the lower-cased text contains "enemytipe" or "enemytype".
    static bool isStringContainsEnemyType(const std::string& text);
    // Keeps the normalised direction and turns the copy to atan2(y, x) degrees
    // about the depth axis.
    void setDirection(float x, float y);
    // Mirrors the heading to fly left: a depth-axis angle a becomes 180 - a
    // when positive, -(a + 180) otherwise.
    void roateBullet();
    // "destroyMissile" after timeAutodestroy seconds of game time (4 when 0).
    void autodestroy();
    void autodestroyWithParameter(float t);
    // The timed end.
    void destroyMissile();
    void esplosioneMissile();
    void esplosioneBubble();
    void esplosioneBlood();
    // Deactivates a pooled copy, destroys any other.
    void destroyCheckPooler();
    // The shot's own impact sound, at most once and only while on screen.
    void soundExplosionCorrelativa();
    void settaDirezioneConAutotarget();
    static void addToPooler(const engine::Ref<engine::SceneObject>& objectPool,
                            const engine::Ref<engine::SceneObject>& poolerList);
    bool playEsplosioneByPooler(const engine::Ref<engine::SceneObject>& expObj, engine::Vector3 position);
    void particleStarExplosion(engine::Collider2D& other) { (void)other; }

    // ---- contact rules (CollisioneMissile_contacts.cpp)
    void onTriggerEnter(engine::Collider& other) override;
    void isEsplosione(engine::Collider& other);
    // True for an enemy bullet while the hero is not on the motorboat.
    bool escludiProiettileCheHannoColliderManonDevonoEsplodere(engine::Collider& other) const;
    // Shows the explosion and destroys the object outright, pooled or not;
    // nothing at all once the projectile has exploded.
    void checkExplosionAndDestroy();

    // ---- explosion table (CollisioneMissile_explosions.cpp)
    // Chooses by name and shows the explosion, once per life.
    void checkExplosion();
    // The grenade rule; true when it matched (and ended the projectile).
    bool esplosioneProiettileLanciaGranate();
    void superExplosion();
    // +d started facing right, -d facing left, 0 with no hero.
    float calcolaOffest(float d) const;
    float specificaOffsetCorretto(float d) const;
    // The explosion template that goes with the projectile's name, read on a
    // template before any copy starts; nullptr for a name without one.
    engine::SceneObject* getEsplosioneCorrispettivaAlColpo() const;

    // ---- split shots and the red-axe chain (CollisioneMissile_split.cpp)
    void proiettiliSdpoppianti();
    void colpiConRitardo();
    void sdoppiaColpo1();
    void sdoppiaColpo2();
    void sdoppiaColpo3();
    // A plain copy of the template; a projectile copy never splits and sits
    // at the split point. None when this projectile does not split.
    engine::SceneObject* fireFromPadre(const engine::Ref<engine::SceneObject>& templ);
    void settaPoriettileAngoli(int positionInList, const engine::Ref<engine::SceneObject>& bullet);
    void esxplosionYellowWithDealy();
    void slowSpeed() { speed = 10; }
    // The red-axe start shot runs the whole chain, which ends it at the fifth axe.
    void esplosioneConcordata();
    void startExplosionAxeRed() { proiettile_axe_red_1(); }
    void proiettile_axe_red_1();
    void proiettile_axe_red_2();
    void proiettile_axe_red_3();
    void proiettile_axe_red_4();
    void proiettile_axe_red_5();
    void ruotaEInvertiVelocita(const engine::Ref<engine::SceneObject>& axe);
    void invokeDestroy();

private:
    // Set-up steps in their order.
    void resetPerShot();
    void setUp();
    void takeKindName();
    void findHero();
    engine::Routine fly();
    // The catalogue, made on first use for a shot asked to explode before it started.
    ExplosionThread& catalogue();
    engine::RoutineHandle flight_;

    // One row handler of the explosion table per kind; true when it matched.
    bool runExplosionRules();
    // A plain copy of a list item at (x, y) and the projectile's depth; none
    // when the item is missing.
    void sdoppiaColpo(int n);
    // Flash (list item of the projectile explosions, or none when < 0), axe, then the next step.
    void axeRedStep(int flash, float speed, float angle, const char* next);
    engine::SceneObject* copyAt(const std::shared_ptr<std::vector<engine::Ref<engine::SceneObject>>>& list,
                                std::size_t index, float x, float y);
};
