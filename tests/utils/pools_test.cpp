#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "enemies/Animazione3d.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MultiEnemyBullet.h"
#include "engine/temp_folder.h"
#include "shell/PrelodSounFx.h"
#include "utils/AnimatorBaseController.h"
#include "utils/AutoDestroyDelay.h"
#include "utils/AutoPool.h"
#include "utils/Pool.h"
#include "utils/PoolableObject.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"
#include "utils/Utility.h"
#include "utils/WaitForRealSeconds.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

using engine::Game;
using engine::Log;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Counts what its pool tells it.
class PoolListener : public engine::Component, public PoolableObject {
public:
    int resurrects = 0, setPools = 0;
    Quarnel* pool = nullptr;
    bool state = false;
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
    r.method("destroyMissile", &TimedBullet::destroyMissile);
}

namespace {

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        registry = game.createObject("--PoolerList")->addComponent<Quarnel>();
    }

    SceneObject* makeTemplate(const std::string& name, Vector3 at = {1, 2, 3}) {
        SceneObject* t = game.createTemplate(name);
        t->setPosition(at);
        return t;
    }
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }
    static int activeCount(const Pool::ObjectList& list) {
        int n = 0;
        for (const auto& o : list) n += o && o->activeSelf();
        return n;
    }

    Game game;
    Quarnel* registry = nullptr;
};

}  // namespace

// ------------------------------------------------------------ registration

TEST_F(Pools, RegisteringMakesFifteenParkedInactiveCopiesUnderAContainerOnce) {
    SceneObject* shot = makeTemplate("shot");
    registry->addToMasterPoolNoDuplicate(shot);

    EXPECT_TRUE(near(shot->position(), Quarnel::kParkingPosition));
    ASSERT_EQ(registry->MasterPool.size(), 1u);
    Pool* p = registry->ReturnPool("shot");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name, "shot");
    EXPECT_EQ(p->MaxSize, 100);
    EXPECT_EQ(p->DefaultSize, 15);
    EXPECT_TRUE(p->Initialised);
    EXPECT_EQ(p->getParent(), registry);
    ASSERT_TRUE(p->Container);
    EXPECT_EQ(p->Container->name(), "shot");
    EXPECT_EQ(p->Container->parent(), nullptr);
    ASSERT_EQ(p->PoolContents.size(), 15u);
    EXPECT_TRUE(p->ResurrectedPoolContents.empty());
    for (const auto& copy : p->PoolContents) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), p->Container.get());
        EXPECT_TRUE(near(copy->position(), {-8000, 0, 0}));
    }
    EXPECT_EQ(p->Container->childCount(), 15);

    const std::size_t objects = game.objectCount();
    registry->addToMasterPoolNoDuplicate(shot);
    registry->addPoolsFromGameoObject(shot);
    EXPECT_EQ(registry->MasterPool.size(), 1u);
    EXPECT_EQ(p->PoolContents.size(), 15u);
    EXPECT_EQ(game.objectCount(), objects);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(Pools, PoolLookUpIsExactAndCaseSensitive) {
    registry->addToMasterPoolNoDuplicate(makeTemplate("Shot"));
    EXPECT_NE(registry->ReturnPool("Shot"), nullptr);
    EXPECT_EQ(registry->ReturnPool("shot"), nullptr);
    EXPECT_EQ(registry->ReturnPool("Shot "), nullptr);
    EXPECT_EQ(registry->ReturnPool(""), nullptr);
}

TEST_F(Pools, CreatePoolTakesItsArgumentsAndTheRegistryNameByDefault) {
    auto named = registry->CreatePool(makeTemplate("a"), 7, 3, "custom");
    EXPECT_EQ(named->Name, "custom");
    EXPECT_EQ(named->MaxSize, 7);
    EXPECT_EQ(named->PoolContents.size(), 3u);
    EXPECT_EQ(named->Container->name(), "custom");
    auto unnamed = registry->CreatePool(makeTemplate("b"), 0, 2);
    EXPECT_EQ(unnamed->Name, "--PoolerList");
    EXPECT_EQ(registry->MasterPool.size(), 2u);
    EXPECT_EQ(registry->ReturnPool("custom"), named.get());
}

TEST_F(Pools, PopulateFollowsTheQuantityRule) {
    struct Case {
        const char* what;
        int maxSize;
        std::function<void(Quarnel&)> populate;
        std::size_t freeAfter;  // from 15 free copies
    };
    const Case cases[] = {
        {"Populate() sets to the default size", 100, [](Quarnel& q) { q.Populate("p"); }, 15},
        {"Set to 20 makes 5", 100, [](Quarnel& q) { q.Populate("p", 20); }, 20},
        {"Set below the free count makes none", 100, [](Quarnel& q) { q.Populate("p", 4); }, 15},
        {"Add 60 makes 40, the smaller of 60 and 100 - 60", 100,
         [](Quarnel& q) { q.Populate("p", 60, PopulateType::Add); }, 55},
        {"Add 30 makes 30", 100, [](Quarnel& q) { q.Populate("p", 30, PopulateType::Add); }, 45},
        {"Add beyond the cap makes none", 100, [](Quarnel& q) { q.Populate("p", 120, PopulateType::Add); }, 15},
        {"no cap: Add 60 makes 60", 0, [](Quarnel& q) { q.Populate("p", 60, PopulateType::Add); }, 75},
        {"another type makes none", 100, [](Quarnel& q) { q.Populate("p", 30, static_cast<PopulateType>(7)); }, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry->DestroyAllPools();
        registry->CreatePool(makeTemplate("t"), c.maxSize, 15, "p");
        c.populate(*registry);
        EXPECT_EQ(registry->ReturnPool("p")->PoolContents.size(), c.freeAfter);
    }
    // PopulateAll sets every pool back to its default size.
    registry->DestroyAllPools();
    auto a = registry->CreatePool(makeTemplate("a"), 100, 15, "a");
    auto b = registry->CreatePool(makeTemplate("b"), 100, 4, "b");
    for (int i = 0; i < 6; ++i) a->Resurrect(), b->Resurrect();
    registry->PopulateAll();
    EXPECT_EQ(a->PoolContents.size(), 15u);
    EXPECT_EQ(b->PoolContents.size(), 4u);
}

// --------------------------------------------------------------- requests

TEST_F(Pools, TheFirstFifteenRequestsUseTheStockAndTheSixteenthMakesACopy) {
    SceneObject* shot = makeTemplate("shot");
    registry->addToMasterPoolNoDuplicate(shot);
    Pool* p = registry->ReturnPool("shot");
    std::vector<SceneObject*> stock;
    for (const auto& o : p->PoolContents) stock.push_back(o.get());

    const std::size_t objects = game.objectCount();
    for (int i = 0; i < 15; ++i) {
        SceneObject* copy = registry->Resurrect("shot");
        EXPECT_EQ(copy, stock[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_TRUE(near(copy->position(), {-8000, 0, 0}));
    }
    EXPECT_EQ(game.objectCount(), objects);
    EXPECT_TRUE(p->PoolContents.empty());

    SceneObject* sixteenth = registry->Resurrect("shot");
    EXPECT_EQ(game.objectCount(), objects + 1);
    EXPECT_EQ(sixteenth->parent(), p->Container.get());
    EXPECT_TRUE(sixteenth->activeInHierarchy());
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 16u);
    EXPECT_EQ(activeCount(p->ResurrectedPoolContents), 16);
}

TEST_F(Pools, RequestsPlaceTheCopyAsAsked) {
    SceneObject* t = makeTemplate("t");
    auto p = registry->CreatePool(t, 100, 2, "t");
    t->setRotation(engine::Quaternion::euler(0, 0, 30));

    SceneObject* atTemplate = registry->Resurrect("t");
    EXPECT_TRUE(near(atTemplate->position(), {1, 2, 3}));
    EXPECT_NEAR(atTemplate->eulerAngles().z, 30, 1e-3);
    SceneObject* atPoint = registry->Resurrect("t", 4, 5, 6);
    EXPECT_TRUE(near(atPoint->position(), {4, 5, 6}));
    EXPECT_NEAR(atPoint->eulerAngles().z, 30, 1e-3);
    // The stock has run out: a new copy takes the asked placement too.
    engine::Quaternion q = engine::Quaternion::euler(0, 0, 90);
    SceneObject* turned = registry->Resurrect("t", -1, -2, -3, q.x, q.y, q.z, q.w);
    EXPECT_TRUE(near(turned->position(), {-1, -2, -3}));
    EXPECT_NEAR(turned->eulerAngles().z, 90, 1e-3);
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 3u);
}

TEST_F(Pools, SwitchedOffCopiesAreTakenBackBeforeANewOneIsMade) {
    registry->addToMasterPoolNoDuplicate(makeTemplate("shot"));
    Pool* p = registry->ReturnPool("shot");
    std::vector<SceneObject*> out;
    for (int i = 0; i < 15; ++i) out.push_back(registry->Resurrect("shot"));
    // Shots end by switching themselves off; one was destroyed outright.
    out[3]->setActive(false);
    out[9]->setActive(false);
    SceneObject::destroyImmediate(out[12]);

    SceneObject* container = p->Container.get();
    ASSERT_EQ(container->childCount(), 14);
    EXPECT_EQ(registry->Resurrect("shot"), out[3]);
    EXPECT_EQ(registry->Resurrect("shot"), out[9]);
    EXPECT_EQ(container->childCount(), 14);
    EXPECT_TRUE(out[3]->activeSelf());
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 14u);
    // None is switched off now: a new copy.
    SceneObject* fresh = registry->Resurrect("shot");
    EXPECT_EQ(container->childCount(), 15);
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 15u);
    EXPECT_EQ(p->ResurrectedPoolContents.back().get(), fresh);

    // A copy switched off in a later frame is found again then.
    game.step(0.02f);
    out[0]->setActive(false);
    EXPECT_EQ(registry->Resurrect("shot"), out[0]);
    EXPECT_EQ(container->childCount(), 15);
}

TEST_F(Pools, ACopyMovedOutOfItsContainerComesBackUnderIt) {
    auto p = registry->CreatePool(makeTemplate("t"), 100, 1, "t");
    SceneObject* holder = game.createObject("holder");
    SceneObject* copy = p->Resurrect();
    copy->setParent(holder);
    copy->setActive(false);
    EXPECT_EQ(p->Resurrect(), copy);
    EXPECT_EQ(copy->parent(), p->Container.get());
}

// ----------------------------------------------------------------- returns

TEST_F(Pools, KillGivesACopyBackAndKillAllGoesFromTheLast) {
    auto p = registry->CreatePool(makeTemplate("t"), 100, 3, "t");
    SceneObject* a = p->Resurrect();
    SceneObject* b = p->Resurrect();
    SceneObject* c = p->Resurrect();
    EXPECT_TRUE(registry->Kill(b, "t"));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(p->PoolContents.size(), 1u);
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 2u);
    // A second return of a free copy does not list it twice.
    EXPECT_TRUE(p->Kill(b));
    EXPECT_EQ(p->PoolContents.size(), 1u);

    registry->KillAllInPool("t");
    ASSERT_EQ(p->PoolContents.size(), 3u);
    EXPECT_EQ(p->PoolContents[1].get(), c);
    EXPECT_EQ(p->PoolContents[2].get(), a);
    EXPECT_TRUE(p->ResurrectedPoolContents.empty());
    EXPECT_FALSE(p->Kill(nullptr));
    EXPECT_FALSE(registry->Kill(nullptr));

    p->Resurrect();
    auto other = registry->CreatePool(makeTemplate("u"), 100, 0, "u");
    other->Resurrect();
    registry->KillAllInAllPools();
    EXPECT_EQ(p->PoolContents.size(), 3u);
    EXPECT_EQ(other->PoolContents.size(), 1u);
}

TEST_F(Pools, KillIntoAFullPoolDestroysTheObject) {
    // The cap rule makes the smaller of 2 and 4 - 2: two copies.
    auto p = registry->CreatePool(makeTemplate("t"), 4, 2, "t");
    ASSERT_EQ(p->PoolContents.size(), 2u);
    SceneObject* taken = p->Resurrect();
    EXPECT_TRUE(p->Kill(taken));
    EXPECT_TRUE(registry->Kill(game.createObject("t")));
    EXPECT_TRUE(registry->Kill(game.createObject("t")));
    ASSERT_EQ(p->PoolContents.size(), 4u);

    SceneObject* extra = game.createObject("t");
    Ref<SceneObject> ref(extra);
    EXPECT_FALSE(registry->Kill(extra));
    EXPECT_TRUE(extra->isDestroying());
    EXPECT_EQ(p->PoolContents.size(), 4u);
    game.step(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Pools, KillWithoutAPoolMakesOneOfFiveCopiesWithAWarning) {
    SceneObject* stray = game.createObject("stray");
    stray->setPosition({7, 0, 0});
    EXPECT_TRUE(registry->Kill(stray));
    EXPECT_TRUE(Log::contains("The pool 'stray' did not exist so was created", LogLevel::Warning));
    Pool* p = registry->ReturnPool("stray");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MaxSize, 0);
    ASSERT_EQ(p->PoolContents.size(), 6u);
    EXPECT_EQ(p->PoolContents.back().get(), stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(stray->parent(), p->Container.get());
    // A killed object is not parked: the pool copies it where it stands.
    EXPECT_TRUE(near(p->PoolContents.front()->position(), {7, 0, 0}));

    Log::clear();
    std::vector<Ref<SceneObject>> list{game.createObject("pair"), game.createObject("pair")};
    registry->Kill(list, "pairs");
    EXPECT_TRUE(Log::contains("The pool 'pairs' did not exist so was created", LogLevel::Warning));
    EXPECT_EQ(registry->ReturnPool("pairs")->PoolContents.size(), 7u);
    Log::clear();
    registry->Kill(std::vector<Ref<SceneObject>>{game.createObject("pair")});
    EXPECT_TRUE(Log::contains("The pool 'pair' did not exist so was created", LogLevel::Warning));
    registry->Kill(std::vector<Ref<SceneObject>>{});
}

TEST_F(Pools, PurgeDestroysEveryCopyAndNeverHandsOneOutAgain) {
    auto p = registry->CreatePool(makeTemplate("t"), 100, 4, "t");
    Ref<SceneObject> out = p->Resurrect();
    Ref<SceneObject> free = p->PoolContents.front();
    registry->Purge("t");
    EXPECT_TRUE(out->isDestroying());
    EXPECT_TRUE(free->isDestroying());
    EXPECT_TRUE(p->PoolContents.empty());
    // In the same frame, before the destruction takes effect.
    SceneObject* next = p->Resurrect();
    EXPECT_FALSE(next->isDestroying());
    game.step(0.02f);
    EXPECT_FALSE(out);
    EXPECT_FALSE(free);
    EXPECT_EQ(registry->ReturnPool("t"), p.get());

    registry->DestroyPool("t");
    EXPECT_EQ(registry->ReturnPool("t"), nullptr);
    EXPECT_TRUE(next->isDestroying());

    registry->CreatePool(makeTemplate("a"), 100, 2, "a");
    registry->CreatePool(makeTemplate("b"), 100, 2, "b");
    Ref<SceneObject> fromA = registry->ReturnPool("a")->PoolContents.front();
    registry->PurgeAll();
    EXPECT_TRUE(fromA->isDestroying());
    registry->DestroyAllPools();
    EXPECT_TRUE(registry->MasterPool.empty());
    EXPECT_TRUE(Log::entries().empty());
}

// ---------------------------------------------------------------- failures

TEST_F(Pools, OperationsOnAMissingPoolLogTheirMessageAndChangeNothing) {
    registry->CreatePool(makeTemplate("real"), 100, 1, "real");
    struct Case {
        const char* what;
        std::function<void(Quarnel&)> run;
        const char* error;
    };
    const Case cases[] = {
        {"Populate", [](Quarnel& q) { q.Populate("ghost"); },
         "Populating the pool 'ghost' was unsuccessful. Are you sure the pool exists?"},
        {"Populate size", [](Quarnel& q) { q.Populate("ghost", 3); },
         "Populating the pool 'ghost' was unsuccessful. Are you sure the pool exists?"},
        {"Purge", [](Quarnel& q) { q.Purge("ghost"); },
         "Purging the pool 'ghost' was unsuccessful. Are you sure the pool exists?"},
        {"DestroyPool", [](Quarnel& q) { q.DestroyPool("ghost"); },
         "Destroying the pool 'ghost' was unsuccessful. Are you sure the pool exists?"},
        {"KillAllInPool", [](Quarnel& q) { q.KillAllInPool("ghost"); }, "The pool 'ghost' does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clear();
        const std::size_t objects = game.objectCount();
        c.run(*registry);
        ASSERT_EQ(Log::entries().size(), 1u);
        EXPECT_EQ(Log::entries()[0].level, LogLevel::Error);
        EXPECT_EQ(Log::entries()[0].message, c.error);
        EXPECT_EQ(game.objectCount(), objects);
        EXPECT_EQ(registry->MasterPool.size(), 1u);
        EXPECT_EQ(registry->ReturnPool("real")->PoolContents.size(), 1u);
    }
}

TEST_F(Pools, ResurrectingFromAMissingPoolGivesANewEmptyObject) {
    const std::vector<std::function<SceneObject*(Quarnel&)>> forms = {
        [](Quarnel& q) { return q.Resurrect("ghost"); },
        [](Quarnel& q) { return q.Resurrect("ghost", 1, 2, 3); },
        [](Quarnel& q) { return q.Resurrect("ghost", 1, 2, 3, 0, 0, 0, 1); },
    };
    for (const auto& form : forms) {
        Log::clear();
        SceneObject* o = form(*registry);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->components().empty());
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_TRUE(Log::contains("Resurrecting an object from the pool 'ghost' was unsuccessful. Are you sure the "
                                  "pool exists? An empty GameObject has been returned instead"));
    }
    // A pool whose template has gone fails the same way.
    SceneObject* t = makeTemplate("gone");
    registry->CreatePool(t, 100, 0, "gone");
    SceneObject::destroyImmediate(t);
    Log::clear();
    EXPECT_NE(registry->Resurrect("gone"), nullptr);
    EXPECT_TRUE(Log::contains("Resurrecting an object from the pool 'gone' was unsuccessful."));
}

TEST_F(Pools, AFailedCreationReturnsARecordThatIsNeitherInitialisedNorAdded) {
    auto p = registry->CreatePool(nullptr, 30, 4, "broken");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Initialised);
    EXPECT_EQ(p->Name, "broken");
    EXPECT_EQ(p->MaxSize, 30);
    EXPECT_EQ(p->DefaultSize, 4);
    EXPECT_TRUE(p->PoolContents.empty());
    EXPECT_EQ(registry->ReturnPool("broken"), nullptr);
    EXPECT_TRUE(Log::contains(
        "Creation of the pool 'broken' was unsuccessful. A non-initialised pool has been returned instead"));
}

TEST_F(Pools, PoolsListedInContentAreNamedAndSetUpAndBrokenOnesRemoved) {
    SceneObject* a = makeTemplate("alpha");
    SceneObject* b = makeTemplate("beta");
    SceneObject* holder = game.createObject("pools");
    holder->setActive(false);
    auto* q = holder->addComponent<Quarnel>();
    auto entry = [](SceneObject* t, int size) {
        auto p = std::make_shared<Pool>();
        p->PooledObject = t;
        p->DefaultSize = size;
        p->Name = "editor name";
        return p;
    };
    q->MasterPool = {entry(a, 2), entry(nullptr, 3), entry(b, 4)};
    holder->setActive(true);

    ASSERT_EQ(q->MasterPool.size(), 2u);
    EXPECT_EQ(q->MasterPool[0]->Name, "alpha");
    EXPECT_EQ(q->MasterPool[1]->Name, "beta");
    EXPECT_EQ(q->ReturnPool("alpha")->PoolContents.size(), 2u);
    EXPECT_EQ(q->ReturnPool("beta")->PoolContents.size(), 4u);
    // Pools listed in content are not parked.
    EXPECT_TRUE(near(a->position(), {1, 2, 3}));
    EXPECT_TRUE(Log::contains("Object pool 'editor name' was unsuccessfully initialised and removed"));
}

TEST_F(Pools, ContentListsPoolsAsRecords) {
    TempFolder dir;
    engine::Content::setDirectory(dir.path());
    dir.write("resources/shot.json", R"({"type": "template", "object": {}})");
    auto roots = engine::Content::buildScene(game, engine::Json::parse(R"({"objects": [{"name": "pools",
        "components": [{"class": "Quarnel", "fields": {"MasterPool": [
            {"MaxSize": 20, "DefaultSize": 3, "PooledObject": {"template": "shot"}}]}}]}]})"),
                                             "scenes/S.json");
    engine::Content::setDirectory({});
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
    auto* q = roots[0]->getComponent<Quarnel>();
    Pool* p = q->ReturnPool("shot");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MaxSize, 20);
    EXPECT_EQ(p->PoolContents.size(), 3u);
}

// -------------------------------------------------------- what templates spawn

TEST_F(Pools, AProjectileIsPooledWithItsHitExplosion) {
    TempFolder dir;
    engine::Content::setDirectory(dir.path());
    for (const char* name : {"s0", "s1"})
        dir.write(std::string("resources/150euro/Scintille/") + name + ".json",
                  R"({"type": "template", "object": {"components": [
                        {"class": "AutoDestroyDelay"}, {"class": "AnimatorBaseController"}]}})");
    zStaticUtils::resetAllStaticVariable();

    SceneObject* bullet = makeTemplate("laser_bullet_red");
    bullet->addComponent<CollisioneMissile>();
    registry->addPoolsFromGameoObject(bullet);
    engine::Content::setDirectory({});

    EXPECT_TRUE(bullet->getComponent<CollisioneMissile>()->isPooledFrom);
    Pool* shots = registry->ReturnPool("laser_bullet_red");
    ASSERT_NE(shots, nullptr);
    for (const auto& copy : shots->PoolContents) EXPECT_TRUE(copy->getComponent<CollisioneMissile>()->isPooledFrom);

    SceneObject* exp = zStaticUtils::getListEsplosioni150Euro()->at(0).get();
    EXPECT_TRUE(near(exp->position(), Quarnel::kParkingPosition));
    EXPECT_TRUE(exp->getComponent<AutoDestroyDelay>()->isPoolerObj);
    EXPECT_TRUE(exp->getComponent<AnimatorBaseController>()->isFromPooler);
    Pool* blasts = registry->ReturnPool("s0");
    ASSERT_NE(blasts, nullptr);
    ASSERT_EQ(blasts->PoolContents.size(), 15u);
    EXPECT_TRUE(blasts->PoolContents[0]->getComponent<AutoDestroyDelay>()->isPoolerObj);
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
    bullet->invoke("destroyMissile", 5);
    registry->addPoolsFromGameoObject(bulletObject);

    EXPECT_FALSE(bullet->isInvoking("destroyMissile"));
    std::vector<std::string> names;
    for (const auto& p : registry->MasterPool) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"enemy_bullet", "boom", "e1", "e2", "b1", "multi"}));
    for (SceneObject* o : {bulletObject, boom, e1, b1, multi}) EXPECT_TRUE(near(o->position(), {-8000, 0, 0}));
    EXPECT_TRUE(near(b2->position(), {1, 2, 3}));

    // A multi-shot registered by itself pools its first bullet and its explosions.
    registry->DestroyAllPools();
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
    anim->colpiPrefabs = {shotA, nullptr};
    anim->listaEffettiStartColpo = {flash};
    SceneObject* noAnim = game.createTemplate("plain enemy");

    engine::SoundManager::setEffectsVolume(1);
    SceneObject* holder = game.createObject("pools");
    holder->setActive(false);
    auto* q = holder->addComponent<Quarnel>();
    q->EnemyesAnalisi = {enemy, noAnim, nullptr};
    holder->setActive(true);

    EXPECT_NE(q->ReturnPool("shotA"), nullptr);
    EXPECT_NE(q->ReturnPool("flash"), nullptr);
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
    EXPECT_EQ(stock->setPools, 1);
    EXPECT_EQ(stock->pool, registry);

    SceneObject* first = p->Resurrect();
    EXPECT_EQ(first->getComponent<PoolListener>()->resurrects, 1);
    SceneObject* made = p->Resurrect();
    auto* madeListener = made->getComponent<PoolListener>();
    EXPECT_EQ(madeListener->setPools, 1);
    EXPECT_EQ(madeListener->states, std::vector<bool>{true});
    // A copy that is in use is not told to come back again.
    EXPECT_EQ(madeListener->resurrects, 0);
    p->Kill(made);
    EXPECT_EQ(madeListener->states, (std::vector<bool>{true, false}));
    p->Resurrect();
    EXPECT_EQ(madeListener->resurrects, 1);
}

// ------------------------------------------------------------- auto return

namespace {

// A pool of a template carrying AutoPool; the template's AutoPool learns the
// registry, and copies inherit it.
Pool* pooledWithAutoPool(Game& game, Quarnel& registry, float delay, bool scaled) {
    SceneObject* t = game.createTemplate("auto");
    auto* a = t->addComponent<AutoPool>();
    a->DeathTimer = delay;
    a->Name = "auto";
    a->ScaledTime = scaled;
    registry.addToMasterPoolNoDuplicate(t);
    EXPECT_EQ(a->MasterPool.get(), &registry);
    Pool* p = registry.ReturnPool("auto");
    EXPECT_TRUE(p && p->hasAutoPool());
    return p;
}

class AutoReturn : public Pools {};

}  // namespace

TEST(AutoReturnClock, ACopyGoesBackAfterItsDelayInGameOrRealTime) {
    Log::setEcho(false);
    struct Case {
        bool scaled;
        float timeScale;
        float realBefore;  // still out after this much real time
        float realAfter;   // back after this much more; below 0: never
    };
    const Case cases[] = {
        {true, 1.25f, 1.55f, 0.1f},  // 2 s of game time pass in 1.6 s
        {true, 1, 1.95f, 0.1f},
        {false, 1.25f, 1.95f, 0.1f},
        {false, 0, 1.95f, 0.1f},
        {true, 0, 10, -1},  // game time stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scaled " << c.scaled << " at " << c.timeScale);
        Game game;
        Log::clear();
        auto* registry = game.createObject("--PoolerList")->addComponent<Quarnel>();
        Pool* p = pooledWithAutoPool(game, *registry, 2, c.scaled);
        game.setTimeScale(c.timeScale);
        SceneObject* copy = p->Resurrect();
        game.runFor(c.realBefore, 0.01f);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(p->ResurrectedPoolContents.size(), 1u);
        if (c.realAfter < 0) continue;
        game.runFor(c.realAfter, 0.01f);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(p->ResurrectedPoolContents.size(), 0u);
        EXPECT_EQ(p->PoolContents.back().get(), copy);
        EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
    }
}

TEST_F(AutoReturn, InitiatingAgainRestartsTheWait) {
    Pool* p = pooledWithAutoPool(game, *registry, 1, true);
    SceneObject* copy = p->Resurrect();
    game.runFor(0.8f, 0.01f);
    copy->getComponent<AutoPool>()->Initiate();
    game.runFor(0.8f, 0.01f);
    EXPECT_TRUE(copy->activeSelf());
    game.runFor(0.3f, 0.01f);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(AutoReturn, AnInactiveObjectStartsNoTimer) {
    SceneObject* o = game.createObject("sleeper");
    auto* a = o->addComponent<AutoPool>();
    a->MasterPool = registry;
    a->Name = "sleeper";
    o->setActive(false);
    a->Initiate(0.1f, false);
    o->setActive(true);
    game.runFor(1, 0.01f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(registry->ReturnPool("sleeper"), nullptr);
    EXPECT_TRUE(Log::entries().empty());
}

TEST(WaitForRealSecondsTest, EndsAfterRealSecondsWhateverTheTimeScale) {
    Game game;
    game.setTimeScale(0);
    game.runFor(1, 0.1f);
    QNL::WaitForRealSeconds w(0.5f);
    EXPECT_NEAR(w._endTime, game.realtimeSinceStartup() + 0.5, 1e-6);
    EXPECT_TRUE(w.keepWaiting());
    game.runFor(0.45f, 0.05f);
    EXPECT_TRUE(w.keepWaiting());
    game.runFor(0.1f, 0.05f);
    EXPECT_FALSE(w.keepWaiting());
}

// --------------------------------------------------- the helpers' pool side

TEST_F(Pools, ThePoolerListIsTheObjectWithItsTag) {
    EXPECT_EQ(zStaticUtils::getPoolerList(), nullptr);  // the tag is not declared
    game.settings().declareTag(PoolerList::tag_pooler);
    EXPECT_EQ(zStaticUtils::getPoolerList(), nullptr);
    SceneObject* o = game.createObject("pools");
    o->setTag("--PoolerList");
    EXPECT_EQ(zStaticUtils::getPoolerList(), o);
}

TEST_F(Pools, CopiesComeFromAPoolWhenThereIsOneAndArePlainOtherwise) {
    SceneObject* t = makeTemplate("shot", {1, 1, 0});
    registry->CreatePool(t, 100, 1, "shot");
    SceneObject* pooled = registry->gameObject();
    SceneObject* bare = game.createObject("no registry");
    auto* empty = game.createObject("empty registry")->addComponent<Quarnel>();

    enum class Result { Pooled, Plain, Throws };
    struct Case {
        const char* what;
        SceneObject* pooler;
        Result onePooler, explosion2, explosion;
    };
    const Case cases[] = {
        {"no pooler", nullptr, Result::Plain, Result::Plain, Result::Plain},
        {"a pooler without a registry", bare, Result::Throws, Result::Plain, Result::Plain},
        {"a registry without that pool", empty->gameObject(), Result::Plain, Result::Plain, Result::Plain},
        {"a registry with that pool", pooled, Result::Pooled, Result::Pooled, Result::Pooled},
    };
    using Op = std::function<SceneObject*(SceneObject*)>;
    const std::vector<std::pair<Op, Result Case::*>> ops = {
        {[&](SceneObject* pl) { return zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(t, pl); },
         &Case::onePooler},
        {[&](SceneObject* pl) { return zStaticUtils::istanziaDaPooler_EXPLOSIONE2(t, pl); }, &Case::explosion2},
        {[&](SceneObject* pl) { return zStaticUtils::istanziaDaPooler_EXPLOSIONE(t, pl, 5, 6, 7); }, &Case::explosion},
    };
    Pool* p = registry->ReturnPool("shot");
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < ops.size(); ++i) {
            SCOPED_TRACE(testing::Message() << c.what << ", operation " << i);
            p->KillAll();
            const std::size_t handedOut = p->ResurrectedPoolContents.size();
            const Result expected = c.*(ops[i].second);
            if (expected == Result::Throws) {
                EXPECT_THROW(ops[i].first(c.pooler), engine::MissingReferenceError);
                continue;
            }
            SceneObject* copy = ops[i].first(c.pooler);
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(p->ResurrectedPoolContents.size(), handedOut + (expected == Result::Pooled));
            EXPECT_EQ(copy->parent() == p->Container.get(), expected == Result::Pooled);
            // Only a plain copy of the positioned form is moved.
            Vector3 at = (i == 2 && expected == Result::Plain) ? Vector3{5, 6, 7} : Vector3{1, 1, 0};
            EXPECT_TRUE(near(copy->position(), at));
        }
    }
    SceneObject* plain = zStaticUtils::istanziaNoPooler(t);
    EXPECT_EQ(plain->name(), "shot(Clone)");
    EXPECT_EQ(plain->parent(), nullptr);
}

TEST_F(Pools, ListHelpersMatchExactNames) {
    registry->CreatePool(makeTemplate("a"), 100, 0, "a");
    EXPECT_TRUE(zStaticUtils::isListaPoolContainsName(&registry->MasterPool, "a"));
    EXPECT_FALSE(zStaticUtils::isListaPoolContainsName(&registry->MasterPool, "A"));
    EXPECT_FALSE(zStaticUtils::isListaPoolContainsName(nullptr, "a"));
    Quarnel::PoolList none;
    EXPECT_FALSE(zStaticUtils::isListaPoolContainsName(&none, "a"));

    SceneObject* x = game.createObject("x");
    SceneObject* x2 = game.createObject("x");
    SceneObject* fallback = game.createObject("fallback");
    Ref<SceneObject> gone = game.createObject("gone");
    SceneObject::destroyImmediate(gone.raw());
    const zStaticUtils::ObjectList list{gone, x, x2};
    EXPECT_TRUE(zStaticUtils::NMC_IS_LISTA_CONTAINS_NAME(&list, "x"));
    EXPECT_FALSE(zStaticUtils::NMC_IS_LISTA_CONTAINS_NAME(&list, "gone"));
    EXPECT_FALSE(zStaticUtils::NMC_IS_LISTA_CONTAINS_NAME(nullptr, "x"));
    EXPECT_EQ(zStaticUtils::NMC_GET_GOBJECT_FROM_LIST(&list, "x"), x);
    EXPECT_EQ(zStaticUtils::NMC_GET_GOBJECT_FROM_LIST(&list, "y"), nullptr);
    EXPECT_EQ(zStaticUtils::NMC_GET_GOBJECT_FROM_LIST_OR_RETURN_GO(&list, "x", fallback), x);
    EXPECT_EQ(zStaticUtils::NMC_GET_GOBJECT_FROM_LIST_OR_RETURN_GO(&list, "y", fallback), fallback);

    const std::vector<int> numbers{1};
    const std::vector<engine::Vector2> points;
    EXPECT_TRUE(Utility::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_FALSE(Utility::IsNullOrEmpty(&numbers));
    EXPECT_TRUE(Utility::IsNullOrEmpty(&points));
    EXPECT_FALSE(Utility::IsNullOrEmpty(&list));
}

TEST_F(Pools, ResourcesAreAddedForNamesTheSecondListLacks) {
    TempFolder dir;
    engine::Content::setDirectory(dir.path());
    for (const char* name : {"a", "b"}) dir.write(std::string("resources/Fx/") + name + ".json", R"({"type": "template", "object": {}})");
    const zStaticUtils::ObjectList wanted{game.createObject("a"), game.createObject("b"), game.createObject("a"),
                                          game.createObject("missing")};
    zStaticUtils::ObjectList have{game.createObject("b")};
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD("", &wanted, &have);
    EXPECT_EQ(have.size(), 1u);
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD("Fx", &wanted, &have);
    ASSERT_EQ(have.size(), 2u);
    EXPECT_EQ(have[1].get(), engine::Resources::loadTemplate("Fx/a"));
    engine::Content::setDirectory({});
}
