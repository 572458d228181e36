/*
 * Checks the pools that create their copies at start and hand them out in rotation, and the
 * PoolerList that finds a pool by its object's name. The started() helper configures a pooler,
 * runs one frame so that it fills, and returns it; requests are then compared with the entries of
 * its own copy list. The first copy is never handed out, so 20 copies give a cycle of 19. Names
 * and each kind's current pointer are set by the poolers themselves, which makes creation order
 * matter in the later tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/ObjectPoller.h"
#include "utils/ObjectPooler.h"
#include "utils/PoolerList.h"

using engine::Game;
using engine::Log;
using engine::SceneObject;

namespace {

class CyclicPoolers : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // The log is shared by the whole process, so entries from an earlier test would spoil the
        // checks for an empty log.
        Log::clear();
        spark = game.createTemplate("spark");
    }
    // A pooler on a new object, started by one frame.
    template <class P>
    P* started(const std::string& name, SceneObject* parent = nullptr, int amount = 20, bool withTemplate = true) {
        SceneObject* o = game.createObject(name, parent);
        // Kept inactive until the amount and template are set, so the component cannot come alive
        // with its default values. The copies exist only after the frame below.
        o->setActive(false);
        P* p = o->addComponent<P>();
        p->pulledAmount = amount;
        if (withTemplate) p->pooledObject = spark;
        o->setActive(true);
        game.step(0.01f);
        return p;
    }

    Game game;
    SceneObject* spark = nullptr;
};

}  // namespace

TEST_F(CyclicPoolers, RequestsCycleFromTheSecondCopyAndNeverHandOutTheFirst) {
    auto* p = started<ObjectPoller1>("p1");
    ASSERT_TRUE(p->listPooledObject);
    const auto& copies = *p->listPooledObject;
    ASSERT_EQ(copies.size(), 20u);
    for (const auto& c : copies) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->name(), "spark(Clone)");
    }
    // Requests 1 to 19 return copies 1 to 19, and request 20 wraps to copy 1 and not to copy 0.
    for (std::size_t i = 1; i <= 19; ++i) {
        SCOPED_TRACE(i);
        SceneObject* got = p->getPooledObject();
        EXPECT_EQ(got, copies[i].get());
        EXPECT_FALSE(got->activeSelf());  // neither activated nor moved
    }
    EXPECT_EQ(p->getPooledObject(), copies[1].get());
    EXPECT_EQ(p->getPooledObject(), copies[2].get());
}

TEST_F(CyclicPoolers, AllThreeKindsHandOutNineteenCopiesInTurn) {
    struct Case {
        const char* kind;
        std::function<SceneObject*()> next;
    };
    // The three kinds are called through std::function so that one loop can check them all.
    auto* pooler = started<ObjectPooler>("pooler");
    auto* p2 = started<ObjectPoller2>("p2");
    auto* p3 = started<ObjectPoller3>("p3");
    const Case cases[] = {{"ObjectPooler", [&] { return pooler->getPooledObject(); }},
                          {"ObjectPoller2", [&] { return p2->getPooledObject(); }},
                          {"ObjectPoller3", [&] { return p3->getPooledObject(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::vector<SceneObject*> round;
        for (int i = 0; i < 19; ++i) round.push_back(c.next());
        EXPECT_EQ(std::set<SceneObject*>(round.begin(), round.end()).size(), 19u);
        // A single null would still count as a distinct entry in the set, so nulls are ruled out
        // separately.
        EXPECT_EQ(std::count(round.begin(), round.end(), nullptr), 0);
        EXPECT_EQ(c.next(), round[0]);
    }
}

TEST_F(CyclicPoolers, PoolersWithoutTemplateOrTooFewCopiesHandOutNothing) {
    struct Case {
        const char* what;
        int amount;
        bool withTemplate;
        std::size_t copies;
    };
    // With one copy there is just index 0, which is never handed out, so the result is the same as
    // with an empty pool. The list itself exists in all three cases.
    for (const Case& c : {Case{"no template", 20, false, 0}, Case{"one copy", 1, true, 1},
                          Case{"no copies", 0, true, 0}}) {
        SCOPED_TRACE(c.what);
        auto* p = started<ObjectPoller1>(c.what, nullptr, c.amount, c.withTemplate);
        ASSERT_TRUE(p->listPooledObject);
        EXPECT_EQ(p->listPooledObject->size(), c.copies);
        EXPECT_EQ(p->getPooledObject(), nullptr);
        // Asked twice, because a request that found nothing must not make the next one answer.
        EXPECT_EQ(p->getPooledObject(), nullptr);
    }
    // Two copies: the second one, every time.
    auto* two = started<ObjectPoller1>("two", nullptr, 2);
    EXPECT_EQ(two->getPooledObject(), (*two->listPooledObject)[1].get());
    EXPECT_EQ(two->getPooledObject(), (*two->listPooledObject)[1].get());
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(CyclicPoolers, NothingIsHandedOutBeforeStart) {
    SceneObject* o = game.createObject("early");
    auto* p1 = o->addComponent<ObjectPoller1>();
    auto* pooler = o->addComponent<ObjectPooler>();
    // This pooler has its template, so the missing start alone explains the null answers.
    p1->pooledObject = spark;
    EXPECT_FALSE(p1->listPooledObject);
    EXPECT_EQ(p1->getPooledObject(), nullptr);
    EXPECT_EQ(pooler->getPooledObject(), nullptr);
}

// A pooler's object loses its own name when it takes the template's, so code that looks for it
// afterwards must use the template's name. Each kind's current is the last one started, even if it
// has no template, as with unnamed below.
TEST_F(CyclicPoolers, PollersOneAndTwoTakeTheTemplatesNameAndEachKindKnowsItsLast) {
    auto* a = started<ObjectPoller1>("first");
    auto* b = started<ObjectPoller1>("second");
    auto* c = started<ObjectPoller2>("third");
    auto* plain = started<ObjectPooler>("fourth");
    EXPECT_EQ(a->gameObject()->name(), "spark");
    EXPECT_EQ(c->gameObject()->name(), "spark");
    EXPECT_EQ(plain->gameObject()->name(), "fourth");
    auto* unnamed = started<ObjectPoller2>("keeps its name", nullptr, 20, false);
    EXPECT_EQ(unnamed->gameObject()->name(), "keeps its name");

    EXPECT_EQ(ObjectPoller1::current.get(), b);
    EXPECT_EQ(ObjectPoller2::current.get(), unnamed);
    EXPECT_EQ(ObjectPooler::current.get(), plain);
    // The numbered poolers are ObjectPoolers.
    auto* ten = started<ObjectPoller10>("tenth");
    EXPECT_EQ(ObjectPooler::current.get(), ten);
    EXPECT_EQ(ten->pulledAmount, 20);
    EXPECT_TRUE(ten->willGrow);
}

TEST_F(CyclicPoolers, ThePoolerListFindsTheChildPoolerThatMatched) {
    SceneObject* list = game.createObject("--PoolerList");
    // Inactive while the children are set up, so the poolers below it do not start before they
    // have their templates.
    list->setActive(false);
    auto* pl = list->addComponent<PoolerList>();
    auto* sparks = game.createObject("sparks", list)->addComponent<ObjectPoller1>();
    sparks->pooledObject = spark;
    // A child that will bear the second pooler's name, without a pooler, comes first.
    game.createObject("smoke", list);
    auto* smoke = game.createObject("smoke pooler", list)->addComponent<ObjectPoller2>();
    smoke->pooledObject = game.createTemplate("smoke");
    list->setActive(true);
    game.step(0.001f);

    // Nothing until 0.01 s after the list's start.
    EXPECT_FALSE(pl->isUpdateName);
    EXPECT_EQ(pl->getPoolObject("spark"), nullptr);
    game.runFor(0.05f, 0.005f);
    ASSERT_TRUE(pl->isUpdateName);
    // The list holds every child, including the one without a pooler.
    EXPECT_EQ(pl->listaPooler.size(), 3u);

    // Both poolers are named after their templates by now; the last
    // ObjectPoller1 created is elsewhere.
    started<ObjectPoller1>("elsewhere");
    EXPECT_EQ(pl->getPoolObject("spark"), (*sparks->listPooledObject)[1].get());
    EXPECT_EQ(pl->getPoolObject("smoke"), (*smoke->listPooledObject)[1].get());
    // The name the child had before its pooler renamed it no longer finds anything.
    EXPECT_EQ(pl->getPoolObject("smoke pooler"), nullptr);
    EXPECT_EQ(pl->getPoolObject(""), nullptr);
    EXPECT_EQ(pl->getPoolObject("absent"), nullptr);
}

TEST_F(CyclicPoolers, APoolerListWithoutChildrenNeverAnswers) {
    auto* pl = game.createObject("--PoolerList")->addComponent<PoolerList>();
    // Ten times the 0.01 s delay, so the flag is false for want of children and not for want of
    // time.
    game.runFor(0.1f, 0.01f);
    EXPECT_FALSE(pl->isUpdateName);
    EXPECT_TRUE(pl->listaPooler.empty());
    EXPECT_EQ(pl->getPoolObject("spark"), nullptr);
    EXPECT_EQ(PoolerList::tag_pooler, "--PoolerList");
}
