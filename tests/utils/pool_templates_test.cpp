// What a pooled template brings along: its explosions, its shots and its pool events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "enemies/Animazione3d.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MultiEnemyBullet.h"
#include "shell/PrelodSounFx.h"
#include "utils/AnimatorBaseController.h"
#include "utils/AutoDestroyDelay.h"
#include "utils/Pool.h"
#include "utils/PoolableObject.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

#include "PoolScene.h"
#include "TempFolder.h"

using engine::Log;
using engine::SceneObject;
using namespace poolstest;

namespace {

// Counts what its pool tells it.
class PoolListener : public engine::Component, public PoolableObject {
public:
    int resurrects = 0, setPools = 0;
    Quarnel* pool = nullptr;
    bool state = false;
    // Keeps the order of the SetState calls, which the last value alone would hide.
    std::vector<bool> states;

    void Resurrect() override { ++resurrects; }
    void SetPool(Quarnel* Pool) override {
        ++setPools;
        pool = Pool;
    }
    void SetState(bool State) override {
        state = State;
        states.push_back(State);
    }
    bool GetState() override { return state; }
};

// An enemy bullet with a timed self-destruction to cancel.
class TimedBullet : public EnemyBullet {
public:
    void destroyMissile() { SceneObject::destroy(gameObject()); }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(TimedBullet, r) {
    r.inherits<EnemyBullet>();
    // invoke and isInvoking find the method by this string, so it must match the name used in the
    // tests.
    r.method("destroyMissile", &TimedBullet::destroyMissile);
}

// -------------------------------------------------------- what templates spawn

TEST_F(Pools, AProjectileIsPooledWithItsHitExplosion) {
    TempFolder dir;
    engine::Content::setDirectory(dir.path());
    for (const char* name : {"s0", "s1"})
        dir.write(std::string("resources/150euro/Scintille/") + name + ".json",
                  R"({"type": "template", "object": {"components": [
                        {"class": "AutoDestroyDelay"}, {"class": "AnimatorBaseController"}]}})");
    // The explosion list is held in static state, so it is reset once the directory is set and
    // before registration, to be read from this folder.
    zStaticUtils::resetAllStaticVariable();

    // The projectile's name selects its explosion; this one leads to the first entry of the list,
    // "s0".
    SceneObject* bullet = makeTemplate("laser_bullet_red");
    bullet->addComponent<CollisioneMissile>();
    registry->addPoolsFromGameoObject(bullet);
    engine::Content::setDirectory({});

    EXPECT_TRUE(bullet->getComponent<CollisioneMissile>()->isPooledFrom);
    Pool* shots = registry->ReturnPool("laser_bullet_red");
    ASSERT_NE(shots, nullptr);
    // The stock must carry the flag as well as the template, since the copies are what gets fired.
    for (const auto& copy : shots->PoolContents) EXPECT_TRUE(copy->getComponent<CollisioneMissile>()->isPooledFrom);

    SceneObject* exp = zStaticUtils::getListEsplosioni150Euro()->at(0).get();
    EXPECT_TRUE(near(exp->position(), Quarnel::kParkingPosition));
    EXPECT_TRUE(exp->getComponent<AutoDestroyDelay>()->isPoolerObj);
    EXPECT_TRUE(exp->getComponent<AnimatorBaseController>()->isFromPooler);
    Pool* blasts = registry->ReturnPool("s0");
    ASSERT_NE(blasts, nullptr);
    // The explosion pool starts with 15 copies, each already marked as pooled.
    ASSERT_EQ(blasts->PoolContents.size(), 15u);
    EXPECT_TRUE(blasts->PoolContents[0]->getComponent<AutoDestroyDelay>()->isPoolerObj);
    // Just the projectile and "s0" are registered; "s1" was available but doesn't belong to this
    // name.
    EXPECT_EQ(registry->MasterPool.size(), 2u);

    // A projectile whose name has no explosion gets its own pool only.
    SceneObject* plain = makeTemplate("rotate_bullet_poriect");
    plain->addComponent<CollisioneMissile>();
    registry->addPoolsFromGameoObject(plain);
    EXPECT_EQ(registry->MasterPool.size(), 3u);
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
}

TEST_F(Pools, AnEnemyBulletIsPooledWithItsExplosionsAndMultiShot) {
    SceneObject* b1 = makeTemplate("b1");
    SceneObject* b2 = makeTemplate("b2");
    SceneObject* e1 = makeTemplate("e1");
    SceneObject* e2 = makeTemplate("e2");
    SceneObject* multi = makeTemplate("multi");
    auto* m = multi->addComponent<MultiEnemyBullet>();
    m->l_bullet = {b1, b2};
    m->l_exp = {e1, e2};
    SceneObject* boom = makeTemplate("boom");

    // A live bullet whose delayed self-destruction is pending.
    SceneObject* bulletObject = game.createObject("enemy_bullet");
    auto* bullet = bulletObject->addComponent<TimedBullet>();
    bullet->esplosioneSelezionata = boom;
    bullet->multiFireExplosion = multi;
    // The live bullet itself serves as the pool's template. If this call stayed pending, it would
    // destroy that template after 5 s, so registration has to cancel it.
    bullet->invoke("destroyMissile", 5);
    registry->addPoolsFromGameoObject(bulletObject);

    EXPECT_FALSE(bullet->isInvoking("destroyMissile"));
    std::vector<std::string> names;
    for (const auto& p : registry->MasterPool) names.push_back(p->Name);
    // The order shows the path: the bullet, its own explosion, then the multi-shot's explosions,
    // its first bullet and the multi-shot itself. "b2" is missing because only the first entry of
    // l_bullet is pooled.
    EXPECT_EQ(names, (std::vector<std::string>{"enemy_bullet", "boom", "e1", "e2", "b1", "multi"}));
    for (SceneObject* o : {bulletObject, boom, e1, b1, multi}) EXPECT_TRUE(near(o->position(), {-8000, 0, 0}));
    // An object that isn't pooled isn't parked either, so "b2" keeps its starting position.
    EXPECT_TRUE(near(b2->position(), {1, 2, 3}));

    // A multi-shot registered by itself pools its first bullet and its explosions.
    registry->DestroyAllPools();
    // Registered directly, the multi-shot comes first and its bullet precedes the explosions, the
    // reverse of the order reached through an enemy bullet.
    registry->addPoolsFromGameoObject(multi);
    names.clear();
    for (const auto& p : registry->MasterPool) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"multi", "b1", "e1", "e2"}));
}

TEST_F(Pools, SetUpPoolsTheShotsAndMuzzleEffectsOfListedEnemies) {
    SceneObject* shotA = makeTemplate("shotA");
    SceneObject* flash = makeTemplate("flash");
    flash->addComponent<PrelodSounFx>();
    SceneObject* enemy = game.createTemplate("boss");
    auto* anim = enemy->addComponent<Animazione3d>();
    // The null entry must be skipped, as must the enemy without Animazione3d and the null enemy
    // listed below.
    anim->colpiPrefabs = {shotA, nullptr};
    anim->listaEffettiStartColpo = {flash};
    SceneObject* noAnim = game.createTemplate("plain enemy");

    // Starts from full volume, so the 0 at the end can only come from the set-up.
    engine::SoundManager::setEffectsVolume(1);
    SceneObject* holder = game.createObject("pools");
    // Switched off until EnemyesAnalisi is filled, because set-up reads that list on activation.
    holder->setActive(false);
    auto* q = holder->addComponent<Quarnel>();
    q->EnemyesAnalisi = {enemy, noAnim, nullptr};
    holder->setActive(true);

    EXPECT_NE(q->ReturnPool("shotA"), nullptr);
    EXPECT_NE(q->ReturnPool("flash"), nullptr);
    // Only the shot and the muzzle effect get pools; the enemies themselves don't.
    EXPECT_EQ(q->MasterPool.size(), 2u);
    // The muzzle effect's sound was warmed up, which mutes the effects first.
    EXPECT_EQ(engine::SoundManager::effectsVolume(), 0);
}

TEST_F(Pools, PoolEventsReachAPoolableComponent) {
    SceneObject* t = makeTemplate("listening");
    t->addComponent<PoolListener>();
    auto p = registry->CreatePool(t, 100, 1, "listening");
    EXPECT_TRUE(p->hasPoolableComponent());
    auto* stock = p->PoolContents[0]->getComponent<PoolListener>();
    // A stock copy learns its registry when it is made, before anyone takes it out.
    EXPECT_EQ(stock->setPools, 1);
    EXPECT_EQ(stock->pool, registry);

    // Takes the only copy in stock, so the next call finds the pool empty and has to make a new
    // one.
    SceneObject* first = p->Resurrect();
    EXPECT_EQ(first->getComponent<PoolListener>()->resurrects, 1);
    SceneObject* made = p->Resurrect();
    auto* madeListener = made->getComponent<PoolListener>();
    EXPECT_EQ(madeListener->setPools, 1);
    // A copy made on demand is told its pool and its active state, but gets no Resurrect event.
    // Set-up that must run on first use can't rely on that event alone.
    EXPECT_EQ(madeListener->states, std::vector<bool>{true});
    // A copy that is in use is not told to come back again.
    EXPECT_EQ(madeListener->resurrects, 0);
    // Going back to the pool sends SetState(false) and makes this copy the only stock, since the
    // first one is still out. The next Resurrect therefore has to pick it and sends the event it
    // hadn't received so far.
    p->Kill(made);
    EXPECT_EQ(madeListener->states, (std::vector<bool>{true, false}));
    p->Resurrect();
    EXPECT_EQ(madeListener->resurrects, 1);
}

