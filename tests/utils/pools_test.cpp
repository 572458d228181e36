// A pool's registration, its requests and its returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "utils/Pool.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"

#include "PoolScene.h"

using engine::Log;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using namespace poolstest;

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

    // The object count is taken between the two registrations, so an equal count afterwards shows
    // that the repeated calls made neither copies nor a second container. Both entry points find
    // the pool by the template's name and leave it alone, without logging.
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
    // Without a fourth argument the pool is named after the registry and not after the template
    // "b". The maximum of 0 means no cap, so the two copies are still made.
    auto unnamed = registry->CreatePool(makeTemplate("b"), 0, 2);
    EXPECT_EQ(unnamed->Name, "--PoolerList");
    EXPECT_EQ(registry->MasterPool.size(), 2u);
    // CreatePool has already listed the pool in the registry, and its return value refers to that
    // same pool, so changes through either are seen by both.
    EXPECT_EQ(registry->ReturnPool("custom"), named.get());
}

TEST_F(Pools, PopulateFollowsTheQuantityRule) {
    struct Case {
        const char* what;
        int maxSize;
        std::function<void(Quarnel&)> populate;
        std::size_t freeAfter;  // from 15 free copies
    };
    // Set tops the free list up to the number, so 20 with 15 free makes 5. Add with a cap makes
    // the smaller of the number and the cap minus the number: 60 gives min(60, 40) = 40 and 55
    // free, while 120 gives -20 and so none. The free copies don't enter the Add rule; counting
    // them would leave 100 - 15 = 85 and let all 60 through.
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
        // Each case needs 15 free copies to start from, so the pool "p" of the case before has to
        // leave the registry before its name is used again.
        registry->DestroyAllPools();
        registry->CreatePool(makeTemplate("t"), c.maxSize, 15, "p");
        c.populate(*registry);
        EXPECT_EQ(registry->ReturnPool("p")->PoolContents.size(), c.freeAfter);
    }
    // PopulateAll sets every pool back to its default size.
    registry->DestroyAllPools();
    auto a = registry->CreatePool(makeTemplate("a"), 100, 15, "a");
    auto b = registry->CreatePool(makeTemplate("b"), 100, 4, "b");
    // Six requests leave 9 free in a and none in b, whose stock of 4 runs out and is followed by
    // two new copies. The refill counts free copies only: a gets 6 more and b gets 4, whatever is
    // still handed out.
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
    // Handing out a copy removes it from PoolContents, so the order of the stock has to be noted
    // before the first request.
    std::vector<SceneObject*> stock;
    for (const auto& o : p->PoolContents) stock.push_back(o.get());

    const std::size_t objects = game.objectCount();
    for (int i = 0; i < 15; ++i) {
        SceneObject* copy = registry->Resurrect("shot");
        // Copies leave from the front of the free list, so request i gets the copy that stood at
        // index i.
        EXPECT_EQ(copy, stock[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(copy->activeInHierarchy());
        EXPECT_TRUE(near(copy->position(), {-8000, 0, 0}));
    }
    EXPECT_EQ(game.objectCount(), objects);
    EXPECT_TRUE(p->PoolContents.empty());

    SceneObject* sixteenth = registry->Resurrect("shot");
    // An empty free list with no copy switched off makes exactly one copy, not a batch. It goes
    // straight to the handed-out list, already active, and never passes through the free list.
    EXPECT_EQ(game.objectCount(), objects + 1);
    EXPECT_EQ(sixteenth->parent(), p->Container.get());
    EXPECT_TRUE(sixteenth->activeInHierarchy());
    EXPECT_EQ(p->ResurrectedPoolContents.size(), 16u);
    EXPECT_EQ(activeCount(p->ResurrectedPoolContents), 16);
}

TEST_F(Pools, RequestsPlaceTheCopyAsAsked) {
    SceneObject* t = makeTemplate("t");
    auto p = registry->CreatePool(t, 100, 2, "t");
    // The template is turned after the two copies were made. A copy that comes out at 30 degrees
    // therefore shows that a request reads the template's placement at that moment, not at the
    // time of copying.
    t->setRotation(engine::Quaternion::euler(0, 0, 30));

    SceneObject* atTemplate = registry->Resurrect("t");
    // CreatePool does not park the template, unlike registration, so a request without a position
    // puts the copy where the template stands.
    EXPECT_TRUE(near(atTemplate->position(), {1, 2, 3}));
    EXPECT_NEAR(atTemplate->eulerAngles().z, 30, 1e-3);
    // Three numbers replace the position only; the rotation still comes from the template.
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
    // All fifteen have to be out, because a request uses the free list before it looks for copies
    // that were switched off.
    for (int i = 0; i < 15; ++i) out.push_back(registry->Resurrect("shot"));
    // Shots end by switching themselves off; one was destroyed outright.
    out[3]->setActive(false);
    out[9]->setActive(false);
    // An immediate destruction removes the child at once, so the container drops to 14 without a
    // frame passing. The handed-out list still has an entry for it, which the later size of 14
    // shows to have been dropped by the requests.
    SceneObject::destroyImmediate(out[12]);

    SceneObject* container = p->Container.get();
    ASSERT_EQ(container->childCount(), 14);
    // The handed-out list is searched from its start, so index 3 comes back before index 9. Both
    // stay counted as handed out, and nothing is created.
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
    // The pool knows its copies by its own lists and not by the container's children, so a copy
    // moved elsewhere is still found once it is off. With a stock of one, the second request has
    // no other copy to reuse.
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

    // The free list holds b, and the handed-out list holds a then c. Working from the last entry
    // appends c before a, giving b, c, a.
    registry->KillAllInPool("t");
    ASSERT_EQ(p->PoolContents.size(), 3u);
    EXPECT_EQ(p->PoolContents[1].get(), c);
    EXPECT_EQ(p->PoolContents[2].get(), a);
    EXPECT_TRUE(p->ResurrectedPoolContents.empty());
    EXPECT_FALSE(p->Kill(nullptr));
    EXPECT_FALSE(registry->Kill(nullptr));

    p->Resurrect();
    // A pool may start with no copies. Its first request makes one, and the return leaves that one
    // in the free list.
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
    // These objects were never copies of this pool. Killed without a pool name, they are matched
    // by their own name "t" and adopted, which takes the free list from 2 to its cap of 4.
    EXPECT_TRUE(registry->Kill(game.createObject("t")));
    EXPECT_TRUE(registry->Kill(game.createObject("t")));
    ASSERT_EQ(p->PoolContents.size(), 4u);

    SceneObject* extra = game.createObject("t");
    // Destruction is only marked here and takes effect with the next step. After that step the raw
    // pointer must not be used, while the Ref can still be tested and reads as empty.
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
    // Five copies are made from the stray object, then the object itself is added last: 5 + 1 = 6.
    // The new pool has no cap, so there is room for it.
    ASSERT_EQ(p->PoolContents.size(), 6u);
    EXPECT_EQ(p->PoolContents.back().get(), stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(stray->parent(), p->Container.get());
    // A killed object is not parked: the pool copies it where it stands.
    EXPECT_TRUE(near(p->PoolContents.front()->position(), {7, 0, 0}));

    Log::clear();
    // A list shares one pool under the given name: five copies and the two objects make 7. The
    // later call without a name uses the object's own name "pair", which doesn't match "pairs", so
    // another pool is made.
    std::vector<Ref<SceneObject>> list{game.createObject("pair"), game.createObject("pair")};
    registry->Kill(list, "pairs");
    EXPECT_TRUE(Log::contains("The pool 'pairs' did not exist so was created", LogLevel::Warning));
    EXPECT_EQ(registry->ReturnPool("pairs")->PoolContents.size(), 7u);
    Log::clear();
    registry->Kill(std::vector<Ref<SceneObject>>{game.createObject("pair")});
    EXPECT_TRUE(Log::contains("The pool 'pair' did not exist so was created", LogLevel::Warning));
    // An empty list has no first object to take a pool name from, so the call has to return
    // without reading one.
    registry->Kill(std::vector<Ref<SceneObject>>{});
}

TEST_F(Pools, PurgeDestroysEveryCopyAndNeverHandsOneOutAgain) {
    auto p = registry->CreatePool(makeTemplate("t"), 100, 4, "t");
    // One handed-out copy and one free copy are watched, since Purge has to reach both lists. Refs
    // are used because the objects are gone after the step below.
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

    // Purge empties a pool but leaves it registered and usable, whereas DestroyPool also takes it
    // out of the registry. Copies still handed out are destroyed with it.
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

