#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
class Collider2D;
class Image;
class Material;
struct LightningArcHit;
}  // namespace engine
class CharacterMove;
class CLaserController;
class ExplosionThread;
class PlayerInput;
class Sound;

// The damage component of every enemy and boss: its energy (a hit counter
// against a maximum), what touched it by tag and object name, the damage it
// takes, its hit flash, the one shared energy bar of the heads-up display,
// the beams a super shot starts, and the hand-over to the death sequence.
//
// The groups below follow the sources: set-up (EnemyColpito.cpp), contact
// rules and super shots (EnemyColpito_contacts.cpp), damage, fire zones, bar
// and flash (EnemyColpito_damage.cpp), death and blade hits (the death
// sequence, EnemyColpito_death.cpp), blade hits and knock-backs
// (EnemyColpito_blade.cpp) and beam ticks (EnemyColpito_beam.cpp).
class EnemyColpito : public engine::Component {
public:
    // Shared by all enemies: the kill counter of the every-third-kill sound.
    static inline int counterYeah = 0;
    // Facing values of the enemy's brain (z_enemyFollowPlayer::getRotateLeft_or_right).
    static constexpr int girato_a_destra = 2;
    static constexpr int girato_a_sinistra = 1;
    struct Posizioni {
        engine::Vector3 pos1{0, 0, 0};
        engine::Vector3 pos2{0, 0, 0};
    };

    // ---- drops and effects (scene unless noted)
    float positionMoneyY = -1;  // -1: no extra coin height
    float posMonYSword = -1;
    engine::Ref<engine::SceneObject> blobShadow;  // no content sets it
    engine::Ref<engine::SceneObject> exploderObj;
    engine::Ref<engine::SceneObject> explosionExploder;  // the copy made at set-up
    bool isInvincibleSword = false;
    engine::Ref<engine::Image> enemyBar;  // the image of "enemyBarH", found at set-up
    bool isNoDiamante = false;
    // Gem templates; the enemy drops the one named by diamanteSelezionato.
    engine::Ref<engine::SceneObject> go_diamante_1;
    engine::Ref<engine::SceneObject> go_diamante_2;
    engine::Ref<engine::SceneObject> go_diamante_3;
    int diamanteSelezionato = 0;  // 0 none, else 1 to 3; a later gem replaces an earlier one
    engine::Ref<PlayerInput> pInput;  // taken 0.2 s after set-up
    bool isSpadaScintille = false;  // the lethal hit came from a blade
    float sonoroDeathDealy = 0;  // seconds
    std::string sonoroAnimazioneDeath;
    bool isLaserDaCnetrare = false;
    engine::Ref<engine::SceneObject> attachLaserCurve;
    engine::Ref<engine::SceneObject> bossBlobShadow;
    std::string deathBossAnimation;
    engine::Ref<engine::SceneObject> cameraSecurity;
    engine::Ref<engine::SceneObject> bossScorpCollider;
    engine::Ref<engine::SceneObject> chiave;
    engine::Ref<engine::SceneObject> child_boss;
    engine::Ref<engine::SceneObject> poolerList;  // found at set-up
    float tempoDiStorimentoRepeat = 3;  // seconds
    float zScintille = -4;
    std::vector<float> rgbColpito{0, 0, 0};  // red, green, blue added to the start colour while flashing
    engine::Ref<engine::SceneObject> meshEnemy;
    engine::Ref<engine::SceneObject> meshEnemy2;
    engine::Ref<engine::SceneObject> meshEnemy3;  // a switch: meshEnemy's second material flashes too
    std::shared_ptr<engine::Material> material2;
    bool isBoss = false;
    engine::Ref<engine::SceneObject> barriera;
    engine::Ref<engine::SceneObject> barrierPositionLimit;
    engine::Ref<engine::SceneObject> enemy3dFlipHorizontal;
    bool isWithSangue = true;
    engine::Ref<engine::SceneObject> old_anim;  // not used
    bool is_key_laser_blue = false;
    bool is_key_laser_red = false;
    engine::Ref<engine::SceneObject> key;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> spritesFlash;
    engine::Ref<engine::SceneObject> explosion_balck_crow_obj;  // loaded at set-up, not used
    std::shared_ptr<ExplosionThread> expThread;
    bool isVolatile = false;
    bool is_squalo_exp = false;
    int motosegaPoint = 3;  // not used

    // ---- energy and contacts
    // 0.1 s fire-zone ticks the enemy survives before it explodes.
    int laserHit = 0;
    // Above 0 every contact from the shield rule on is ignored; -1000 a shield just broken.
    int shieldEnemy = 0;
    bool isRobot = false;  // not used
    // When false, terrain, moving platforms and respawn volumes kill the enemy.
    bool iCanTouchTerrain = false;
    int counterBulletOneHit = 0;  // damage taken so far
    int laserArcPoint = 0;
    int laserArcMaxHit = 0;  // not used
    int maxHit = 0;  // the enemy dies when the counter reaches it
    engine::Ref<engine::SceneObject> headEnemy;
    float yOffset = 0;
    float xOffset = 0;
    std::string nameEnemy;  // "turret_1" marks a turret
    std::array<std::shared_ptr<Sound>, 12> soundBUlletCrash;  // not used
    std::vector<engine::Ref<engine::SceneObject>> lista;  // the blood list, not used further
    std::vector<engine::Ref<engine::SceneObject>> listaEsplosioniDiSangue;

    // ---- death
    bool keyEnterNoCoins = false;
    engine::Ref<engine::SceneObject> esplosione;
    bool isPlayEplosione = false;  // the death effect has run
    bool isBossMorto = false;  // the boss's death sequence has started
    engine::Ref<engine::SceneObject> distruggiPadre;

    // ---- blade hits and stun
    int scossa_count_decrease = 2;
    bool is_in_scossa = false;
    bool isStordimento = true;
    bool isShow = false;
    bool isHiSword = true;
    int countExplosionSwordSound = 0;
    bool isEnemyPuoEssereColpito = true;
    int counta = 0;  // not used
    engine::Color colorPartenza{0, 0, 0, 0};  // meshEnemy's colour at set-up

    // ---- beams
    bool isLaserStaDecrementando = false;
    bool isTimeLaserScaduto = false;
    bool isTimerCheckLaserInExecute = false;

    // ---- set-up (EnemyColpito.cpp)
    void awake() override;
    void onEnable() override;

    void setta_go_diamante_1(const engine::Ref<engine::SceneObject>& diamante);
    void setta_go_diamante_2(const engine::Ref<engine::SceneObject>& diamante);
    void setta_go_diamante_3(const engine::Ref<engine::SceneObject>& diamante);
    bool isKeyInNemico() const { return is_key_laser_blue || is_key_laser_red; }
    int getLaserArcPoint() const { return laserArcPoint; }
    void setLaserArcPoint(int pointLaser) { laserArcPoint = pointLaser; }
    void setShield(int setIntShield) { shieldEnemy = setIntShield; }
    void parametrizzaBlobShadow();
    void recuperPInput();
    bool isTurret() const { return !nameEnemy.empty() && nameEnemy == "turret_1"; }
    bool isMortoOk() const { return isBossMorto; }
    void crashProiettile() {}
    void stoppaSoundLoopSeEsistente();

    // ---- contact rules and super shots (EnemyColpito_contacts.cpp)
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    bool azionaShieldAnimazione3d();
    bool isBossAnimazioneNonColpibile() const;
    static bool isArmaScintille(const engine::Collider& collider);
    static bool isColliderFuoco(const engine::Collider& collider);
    static bool isColliderMotosega(const engine::Collider2D& collider);
    bool isArmaInMano(int armaSelezionata) const;
    bool colpitoDaUnLaser(int laserDaAttivare);
    void attachEnemyLASER(CLaserController* lsrColl);
    void resettaRipartenzaLaser();

    // ---- damage, fire zones, bar and flash (EnemyColpito_damage.cpp)
    static constexpr const char* kFireZoneTick = "decrementaLaserPoint";
    static constexpr const char* kBarCall = "settaEnemyBarDelay";
    static constexpr const char* kColourCall = "ripristinaColoreStandard";
    static int decrementaEnergy(const engine::Collider& collider);
    void colpitoDaProiettile(const engine::Collider& collider);
    // The hero's fireball hit the enemy: decrementa more damage, 50000 more in the ball game.
    void decrementaEnergiaSferaDiFuoco(int decrementa);
    void decrementaLaserPoint();
    void stopDecrementaLaserPoint();
    void settaEnemyBar();
    void settaEnemyBarDelay();
    void meshFilterColorColpito();
    void ripristinaColoreStandard();
    // The fill of the shared bar for a counter against a maximum.
    static float energyBarFill(int maxHit, int counterBulletOneHit);

    // ---- death, effects and drops (EnemyColpito_death.cpp)
    static constexpr const char* kDeathSoundCall = "startSonoroDeathDelay";
    // Set by the first death sequence; later calls do nothing, so that no
    // enemy drops its gem, key or coins twice.
    bool isMortoSequenza = false;
    void destroyWithCoins();
    void playEsplosione();
    void playParticleCoins();
    void azionaExploder();
    engine::SceneObject* istanziaMoneta(bool isArmaDaFuoco);
    engine::SceneObject* istanziaMonetaSpada();
    engine::SceneObject* istanziaMonetaForzataMondo2();
    void istanziaDiamante(const engine::Ref<engine::SceneObject>& diamante);
    void meshDiamants();
    void colpitoDaArmaDaFuocoMondo2Coins();
    void colpitoDaSpadaMondo2Coins();
    void settaOxygen(engine::Vector3 positionTrs);
    void invocaDistruzionePadre();
    void updateCameraSecurity();
    void startSonoroAnimazioneDeath();
    void startSonoroDeathDelay();
    void destroyWithCoinsCollider(const engine::Collider& collider);

    // ---- blade hits, stun and knock-backs (EnemyColpito_blade.cpp)
    static constexpr const char* kSparksCall = "riabilitaScintilla";
    static constexpr const char* kSwordGateCall = "riabilitaHitSword";
    static constexpr const char* kStunCall = "ripartiStordimento";
    void colpitoDaUnaSpada();
    void showExplosionSpada();
    bool isDaColpireSemiluna();
    void decrementaEneregia();
    void scintilleExplosionBos(float offestY);
    void scintilleExplosion(float offestY);
    void tipoScinitllaExp(float scostamento1, float scostamento2, float offestY);
    // The spark rows, one per blade family; true when the sword in the slot is theirs.
    bool scintillaBlue(float scostamento1, float scostamento2, float offestY);
    bool scinitillaRed(float scostamento1, float scostamento2, float offestY);
    bool scinitillaGreen(float scostamento1, float scostamento2, float offestY);
    bool scintillaSwordDragon(float scostamento1, float scostamento2, float offestY);
    bool scintilla_hammer_magic(float scostamento1, float scostamento2, float offestY);
    bool scintilla_samurai_sword(float scostamento1, float scostamento2, float offestY);
    using SparkEffect = void (ExplosionThread::*)(engine::Vector3, float, float);
    // The catalogue effect of a sword's sparks, by the rows in their order; none for any other blade.
    static SparkEffect sparkEffectOf(int swordName1);
    // Where sparks start: the head's x and y when there is one, else the enemy's; z = zScintille.
    engine::Vector3 getPosizione() const;
    void colpitoConStordimentoRipartenzaBOSS();
    void ripartiStordimento() { isStordimento = true; }
    void riabilitaScintilla() { isShow = false; }
    void riabilitaHitSword() { isHiSword = true; }
    void enemy3dColpitoForceSpeed(float speedColpito, const engine::Collider* collider);
    void enemyEnemy3dColpitoForceSpeedEnable() { isEnemyPuoEssereColpito = true; }
    void forceZero();
    // The hero ran into the enemy: unless he swims, he loses a point and is
    // knocked away from the enemy (20 across, 30 up).
    void applicazioneForzaContrariaAlNemicoUP();
    // Knock-backs away from the enemy: 15 across, 65 across, and the blade's 19.
    void applicazioneForzaContrariaAlNemicoLight();
    void applicazioneForzaContrariaAlNemico();
    void applicazioneForzaContrariaAlNemicoSword();
    void scossa_Decrease_launch_Health();
    void scossa_decrease_effettivo();

    // ---- beam ticks (EnemyColpito_beam.cpp)
    static constexpr const char* kBeamTickCall = "riattivaLaserInterno";
    static constexpr const char* kBeamTimeCall = "maxTimeLaserScaduto";
    // One beam damage tick; hit may be missing (the beam controller sends none).
    void VolmarnHit(const engine::LightningArcHit* hit);
    // The lightning arc's hit message by name; the record is not read.
    void VolmarnHit(const engine::LightningArcHit& hit) { VolmarnHit(&hit); }
    void decrementaEnergiaLaser();
    void decrementaEneregiaConLaser(int dec);
    void riattivaLaserInterno() { isLaserStaDecrementando = false; }
    void maxTimeLaserScaduto();
    void explosionLegataAlLaserCorrente(const engine::Ref<engine::SceneObject>& explosionLaserCorrente);
    // The impact effect of the beam in use, by its laser number; none for other numbers.
    void explosioneByLaser();

    // ---- small reactions (EnemyColpito_effects.cpp)
    static constexpr const char* kFlashOffCall = "OffEffectSHader";
    // A sprite flash of 0.2 s on spritesFlash, when the given object carries a tint.
    void enableDisableShaderColpito(const engine::Ref<engine::SceneObject>& objectColpitoSPrite);
    void OffEffectSHader();
    bool isNemicoGiratoADetra() const;
    bool isNemicoGiratoASinistra() const;
    // "" for an empty name; else without "_sprite" and with spaces for "_".
    static std::string changeCharacterFromName(const std::string& name);
    // The hero's fireball crashed into the enemy.
    void destryoEnemy();

private:
    // The rules from the shield rule on; the super-shot table may skip to them.
    void applyRulesFromShield(engine::Collider& other, CharacterMove& hero);
    // True when a super shot handled the contact.
    bool superShot(const std::string& name, CharacterMove& hero);
    void addDamage(int damage);
    // The death steps after the key: coins, blood, the blade kill's sound and rows.
    void dropCoins();
    void bossDeath();
    engine::Vector3 circularDeathPoint() const;
    std::vector<engine::Material*> flashMaterials();
};
