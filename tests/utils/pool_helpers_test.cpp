// The helpers around pools: the timed return to the pool, and the game's pool look-ups.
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
#include "utils/AutoPool.h"
#include "utils/Pool.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"
#include "utils/Utility.h"
#include "utils/WaitForRealSeconds.h"
#include "utils/zStaticUtils.h"

#include "PoolScene.h"
#include "TempFolder.h"

using engine::Game;
using engine::Log;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using namespace poolstest;

// ------------------------------------------------------------- auto return

namespace {

// A pool of a template carrying AutoPool; the template's AutoPool learns the
// registry, and copies inherit it.
Pool* pooledWithAutoPool(Game& game, Quarnel& registry, float delay, bool scaled) {
    SceneObject* t = game.createTemplate("auto");
    auto* a = t->addComponent<AutoPool>();
    // The fields are set before registration because the pool makes its stock from this template,
    // and copies take over the values they find. Name has to match the pool the copy should return
    // to, here the template's own name.
    a->DeathTimer = delay;
    a->Name = "auto";
    a->ScaledTime = scaled;
    registry.addToMasterPoolNoDuplicate(t);
    // Registering the template also fills in its MasterPool reference, which nothing in this
    // function sets by hand.
    EXPECT_EQ(a->MasterPool.get(), &registry);
    Pool* p = registry.ReturnPool("auto");
    EXPECT_TRUE(p && p->hasAutoPool());
    return p;
}

// Adds nothing to Pools; it only gives these tests a suite name of their own.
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
    // Each wait is probed 0.05 s before and after its expected end, five steps of 0.01 s, so
    // rounding in the clock can't decide the result. At scale 1.25 the scaled 2 s last 2 / 1.25 =
    // 1.6 s, checked at 1.55 and 1.65. The unscaled rows end at 2 s whatever the scale, even at 0.
    const Case cases[] = {
        {true, 1.25f, 1.55f, 0.1f},  // 2 s of game time pass in 1.6 s
        {true, 1, 1.95f, 0.1f},
        {false, 1.25f, 1.95f, 0.1f},
        {false, 0, 1.95f, 0.1f},
        {true, 0, 10, -1},  // game time stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scaled " << c.scaled << " at " << c.timeScale);
        // A new Game for each row keeps the clock, time scale and pools of one case out of the
        // next.
        Game game;
        Log::clear();
        auto* registry = game.createObject("--PoolerList")->addComponent<Quarnel>();
        Pool* p = pooledWithAutoPool(game, *registry, 2, c.scaled);
        game.setTimeScale(c.timeScale);
        // Nothing here calls Initiate: taking the copy out of the pool is what starts its timer.
        SceneObject* copy = p->Resurrect();
        game.runFor(c.realBefore, 0.01f);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(p->ResurrectedPoolContents.size(), 1u);
        // Game time never advances in this row, so there is no return to check.
        if (c.realAfter < 0) continue;
        game.runFor(c.realAfter, 0.01f);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(p->ResurrectedPoolContents.size(), 0u);
        // The copy is reused, not destroyed: the same object goes to the end of the stock.
        EXPECT_EQ(p->PoolContents.back().get(), copy);
        EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
    }
}

TEST_F(AutoReturn, InitiatingAgainRestartsTheWait) {
    Pool* p = pooledWithAutoPool(game, *registry, 1, true);
    SceneObject* copy = p->Resurrect();
    game.runFor(0.8f, 0.01f);
    // The first wait would have ended at 1.0 s. Restarted at 0.8 s, it ends at 1.8 s, so the copy
    // is still out at 1.6 s and back at 1.9 s.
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
    // The call on an inactive object is dropped, not postponed: activating the object afterwards
    // doesn't start the timer either. The 1 s run is ten times the delay, so a started timer would
    // have ended.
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
    // Letting a second pass first shows that the end is counted from the moment of construction,
    // about 1.5 s here, and not from the start of the game.
    game.runFor(1, 0.1f);
    QNL::WaitForRealSeconds w(0.5f);
    EXPECT_NEAR(w._endTime, game.realtimeSinceStartup() + 0.5, 1e-6);
    EXPECT_TRUE(w.keepWaiting());
    // The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s limit, so neither depends
    // on rounding at the limit itself.
    game.runFor(0.45f, 0.05f);
    EXPECT_TRUE(w.keepWaiting());
    game.runFor(0.1f, 0.05f);
    EXPECT_FALSE(w.keepWaiting());
}

// --------------------------------------------------- the helpers' pool side

TEST_F(Pools, ThePoolerListIsTheObjectWithItsTag) {
    EXPECT_EQ(zStaticUtils::getPoolerList(), nullptr);  // the tag is not declared
    game.settings().declareTag(PoolerList::tag_pooler);
    // Declaring the tag isn't enough; the look-up gives null until an object carries it. Both null
    // cases must be handled by callers.
    EXPECT_EQ(zStaticUtils::getPoolerList(), nullptr);
    // The object's name differs from the tag, so it can only be found by tag.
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
        // One expected result for each operation; the operations below pick their column through a
        // pointer to member.
        Result onePooler, explosion2, explosion;
    };
    // The three helpers differ in one row: given a pooler object without a Quarnel, the first
    // throws while both explosion forms fall back to a plain copy.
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
            // Returns the copies taken by the previous step, so the pool has stock again. The
            // count is read after this, and the check below compares the difference.
            p->KillAll();
            const std::size_t handedOut = p->ResurrectedPoolContents.size();
            const Result expected = c.*(ops[i].second);
            if (expected == Result::Throws) {
                EXPECT_THROW(ops[i].first(c.pooler), engine::MissingReferenceError);
                continue;
            }
            SceneObject* copy = ops[i].first(c.pooler);
            ASSERT_NE(copy, nullptr);
            // The bool adds 1 for a pooled copy and 0 for a plain one, which must leave the pool
            // untouched.
            EXPECT_EQ(p->ResurrectedPoolContents.size(), handedOut + (expected == Result::Pooled));
            // Pooled copies stay under the pool's container, so the parent shows where a copy came
            // from.
            EXPECT_EQ(copy->parent() == p->Container.get(), expected == Result::Pooled);
            // Only a plain copy of the positioned form is moved.
            Vector3 at = (i == 2 && expected == Result::Plain) ? Vector3{5, 6, 7} : Vector3{1, 1, 0};
            EXPECT_TRUE(near(copy->position(), at));
        }
    }
    // This form ignores the pool "shot" even though it exists, and the copy has no parent.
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
    // Two objects share a name to show that the first match in list order wins.
    SceneObject* x2 = game.createObject("x");
    SceneObject* fallback = game.createObject("fallback");
    Ref<SceneObject> gone = game.createObject("gone");
    SceneObject::destroyImmediate(gone.raw());
    // The destroyed object comes first, so each search has to step over a dead entry before it can
    // reach "x".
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
    // The type is spelled out because it can't be deduced from nullptr.
    EXPECT_TRUE(Utility::IsNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_FALSE(Utility::IsNullOrEmpty(&numbers));
    EXPECT_TRUE(Utility::IsNullOrEmpty(&points));
    // Entries are counted, not inspected: a list with a destroyed object in it still isn't empty.
    EXPECT_FALSE(Utility::IsNullOrEmpty(&list));
}

TEST_F(Pools, ResourcesAreAddedForNamesTheSecondListLacks) {
    TempFolder dir;
    engine::Content::setDirectory(dir.path());
    for (const char* name : {"a", "b"}) dir.write(std::string("resources/Fx/") + name + ".json", R"({"type": "template", "object": {}})");
    // "a" is listed twice and "missing" has no resource file. Only one entry may be added: "b" is
    // already there, the second "a" finds the first one in the list, and "missing" can't be
    // loaded.
    const zStaticUtils::ObjectList wanted{game.createObject("a"), game.createObject("b"), game.createObject("a"),
                                          game.createObject("missing")};
    zStaticUtils::ObjectList have{game.createObject("b")};
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD("", &wanted, &have);
    EXPECT_EQ(have.size(), 1u);
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD("Fx", &wanted, &have);
    ASSERT_EQ(have.size(), 2u);
    // The list receives the loaded template, not the scene object "a" that supplied the name. The
    // pointers match because loading the same path again gives the same template.
    EXPECT_EQ(have[1].get(), engine::Resources::loadTemplate("Fx/a"));
    engine::Content::setDirectory({});
}
