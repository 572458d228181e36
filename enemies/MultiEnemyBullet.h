#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

class CharacterMove;
class EnemyBullet;

// A burst: a list of enemy bullets, each released after its own delay with
// its own start effect, speed and optional angle. Fired as a shot, the burst
// starts from its own place each time its object comes to life; as a final
// burst (isExplosionFinaleMultipla) it waits for a bullet that explodes to
// release it 2 units above the explosion.
class MultiEnemyBullet : public engine::Component {
public:
    // The marker of a bullet without an angle.
    static constexpr float noAngle = -100000;

    // ---- settings (scene)
    bool isExplosionFinaleMultipla = false;
    // Bullets start from this object's own bullet position, not the start point.
    bool isStart1ProiectPos = false;
    // The enemy that fired; set by whoever fires or releases the burst.
    engine::Ref<engine::SceneObject> enemyAnim3dSet;
    std::vector<engine::Ref<engine::SceneObject>> l_bullet;
    std::vector<float> l_delay_start;
    std::vector<engine::Ref<engine::SceneObject>> l_exp;
    std::vector<float> l_speed_bullet;
    // Empty: no bullet has an angle.
    std::vector<float> l_angle_rotation;

    // ---- state
    std::vector<engine::RoutineHandle> listaCorutine;
    engine::Ref<engine::SceneObject> poolerList;
    // Where the burst's bullets start, and who released it.
    engine::Vector3 posizioneDiPartenza{0, 0, 0};
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> padreFather;

    void start() override;
    // A revived shot burst bursts again; see fixedUpdate.
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;

    // A burst released by a bullet that ended at `posizionamento`: it starts 2 above.
    void lanciaColpiAfterEsplosione(engine::Vector3 posizionamento, const engine::Ref<engine::SceneObject>& padre);
    void istanziaColpi();
    engine::Routine sparaColpo1WithDelay(engine::Ref<engine::SceneObject> gObject, float delayTime,
                                         engine::Ref<engine::SceneObject> expStartColpo, float speedBullet,
                                         float angle);
    void afterWaitSecond(const engine::Ref<engine::SceneObject>& gObject,
                         const engine::Ref<engine::SceneObject>& expStartColpo, float speedBullet);
    void afterWaitSecondWithAngle(const engine::Ref<engine::SceneObject>& gObject,
                                  const engine::Ref<engine::SceneObject>& expStartColpo, float speedBullet,
                                  float angleS);
    // A copy of the template, revived from the pool of its name when there is
    // one; nothing for a missing template.
    engine::SceneObject* getPoolObject(const engine::Ref<engine::SceneObject>& gObjectSeNonLoTrovo);
    void stopAllCorutine();

private:
    void beginShotBurst();
    // A copy of the burst's bullet: nothing without a shooter or a hero, or
    // (logged) when the copy carries no EnemyBullet.
    EnemyBullet* burstBullet(const engine::Ref<engine::SceneObject>& gObject);
    // Set when a revival is waiting to burst from where its firer puts it.
    bool burstPending_ = false;
};
