#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;
namespace engine {
class Collider;
class ParticleSystem;
}

// The component of enemy bullet templates. A copy is placed at a muzzle,
// aimed by the firing code and then flies by itself until a contact rule or
// the self-destruct check deactivates it; it never destroys its own object,
// so pooled copies can be handed out again.
class EnemyBullet : public engine::Component {
public:
    static constexpr const char* exp_gialla_big = "exp_gialla_big";
    static constexpr int tag_missile_torretta = 6;
    static constexpr int isDestra = 1;
    static constexpr int isSinistra = 2;
    // Bullet kinds of tag_chi_sono.
    static constexpr int kRedLaser = 2;
    static constexpr int kJumpBlockKind = 3;
    static constexpr int kBall = -100;

    // ---- state (EnemyBullet.cpp)
    bool isPlaySound = false;                        // (scene)
    std::string sound_start;                         // (scene)
    bool isMultiStopCorutine = false;                // (scene)
    bool MEB_is_rotationAngle = false;               // (scene)
    engine::Ref<engine::SceneObject> poolerList;
    bool isRaggiera = false;                         // (scene)
    engine::Ref<engine::SceneObject> enemyFPlayer;
    // An object carrying a MultiEnemyBullet; may be none. (scene)
    engine::Ref<engine::SceneObject> multiFireExplosion;
    bool isCapoMulti = false;                        // (scene)
    // Seconds from enabling to the first self-destruct check. (scene)
    float autoDestroyTime = 4;
    bool isNotAutodestroy = false;                   // (scene)
    std::shared_ptr<ExplosionThread> thredExp;
    std::string tipoEsplosione;                      // (scene)
    // World units per second; 0 on the template means 500. (scene)
    float speed = 0;
    int tag_chi_sono = 0;                            // (scene)
    int jCount = 1;
    // The ball's trail, switched off by its burst; may be none. (scene)
    engine::Ref<engine::ParticleSystem> scia;
    // Its explosion template; may be none. (scene)
    engine::Ref<engine::SceneObject> esplosioneSelezionata;
    bool isInExplosion = false;
    engine::Ref<engine::SceneObject> sprite;         // (scene)
    // The ball burst is shown only when this is set. (scene)
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> target_Asse;    // (scene)
    engine::Vector3 normalizeDirection_Asse{0, 0, 0};
    bool isEnemyBulletCheck = false;
    bool isPrecaricato = false;
    engine::Vector2 _direction{0, 0};
    bool isRedy = false;
    engine::Vector2 min{0, 0};
    engine::Vector2 max{0, 0};

    // ---- life and flight (EnemyBullet.cpp)
    void awake() override;
    // Every enabling starts a fresh life (see resetPerLife).
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

    void setDirection(float x, float y);
    void setDirectionWithEnemy(float x, float y, const engine::Ref<engine::SceneObject>& enem);
    void getSpeedByRotateEnemy(const engine::Ref<engine::SceneObject>& enemyFollowPlayer, float speed,
                               const engine::Ref<engine::SceneObject>& colpoDaSparare);
    void setRotation(float angleRotation);
    void setDirectionRotate(engine::Quaternion rotation);
    void setRotationWhitEnem(float angle, const engine::Ref<engine::SceneObject>& enem, float speedX);
    // The angle when the hero stands more than 5 units ahead of the enemy on
    // its facing side (mirrored when it faces left), otherwise 0.
    float getOppositAngleFromEnemy(const engine::Ref<engine::SceneObject>& enemyFollowPlayer, float speed,
                                   float angle);
    void setForceAngleAndStart(float angle, float speedX);

    // "destroyMissile" after autoDestroyTime seconds.
    void autodestroy();
    // Drops the pending delayed self-destruction, so that a template
    // registered as a pool is not destroyed.
    void canceInvokeAutodestroy();
    // The self-destruct check: off screen it ends the bullet, on screen it
    // looks again 4 s later.
    void destroyMissile();
    bool isOutOfScreen();
    // Ends the bullet when it lies outside the camera's view.
    void outOfScreen();
    void enableCheckEnemyBullet() { isEnemyBulletCheck = true; }
    void setjCount() { ++jCount; }
    int getjCount() const { return jCount; }

    // ---- sounds (EnemyBullet.cpp)
    // Registers sound_start with the sound manager, once per object.
    void precaricaSuonoStringaDaResources();
    // The brown enemy's guns sound "vemtrol"; other names play nothing.
    void playAudioInBaseAlNemico(const std::string& nomeNemico);

    // ---- explosions (EnemyBullet.cpp)
    void playEsplosioneOnly();
    void playEsplosione();
    // As playEsplosioneOnly without the multi-shot; a selected explosion
    // leaves the bullet active.
    void playEsplosioneOnlyFromSpada();
    void colliderExplosion();
    // Releases the multi-shot carrier of multiFireExplosion at the bullet.
    void multipleExpFinale();
    // The bullet hit the hero: one damage step of one point.
    void decreaseHelathPoints();
    void eseguiEsplosione();
    void particleStarExplosion();
    // A random enemy explosion a little above the bullet.
    void esplosioneNormale();

    // ---- contact rules (EnemyBullet_contacts.cpp)
    void onTriggerEnter(engine::Collider& other) override;
    bool standartCheckCollision(const engine::Collider& other) const;
    // A hero blade; an electric one counts a blade kill for the hero first.
    static bool isChangeDirection_SPD_LSR(engine::Collider& other, CharacterMove* player);
    // Stops the pending shots of a multi-shot carrier on this object.
    void stopAllCorutine();
    bool colliderLaserRosso(engine::Collider& other, int kind);
    bool colliderBall(engine::Collider& other, int tagInstance);

private:
    // What a life changes goes back to the template's values, so that a
    // pooled copy flies as a fresh one.
    void rememberTemplate();
    void resetPerLife();
    void playStartSound();
    void deactivate();
    bool templateKept_ = false;
    std::string templateTag_;
    engine::Vector3 templateScale_{1, 1, 1};
    float templateSpeed_ = 0;
};
