// What pool operations do without their pool, failed creations, and pools listed in content.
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
#include "utils/Pool.h"
#include "utils/Quarnel.h"

#include "PoolScene.h"
#include "TempFolder.h"

using engine::Log;
using engine::LogLevel;
using engine::SceneObject;
using namespace poolstest;

// ---------------------------------------------------------------- failures

TEST_F(Pools, OperationsOnAMissingPoolLogTheirMessageAndChangeNothing) {
    // This pool is the control: it has one copy in stock, and each row below must leave both the
    // pool and its stock as they are.
    registry->CreatePool(makeTemplate("real"), 100, 1, "real");
    struct Case {
        const char* what;
        std::function<void(Quarnel&)> run;
        const char* error;
    };
    // The messages are compared in full, so each row carries its own text; KillAllInPool words its
    // error differently from the others.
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
        // Each row expects exactly one log entry, so entries from pool creation or from the
        // previous row have to go first.
        Log::clear();
        // The count is taken just before the call, so an object created or destroyed by the failed
        // operation shows up as a difference.
        const std::size_t objects = game.objectCount();
        c.run(*registry);
        // This is an ASSERT because the next checks read entry 0, which must exist.
        ASSERT_EQ(Log::entries().size(), 1u);
        EXPECT_EQ(Log::entries()[0].level, LogLevel::Error);
        EXPECT_EQ(Log::entries()[0].message, c.error);
        EXPECT_EQ(game.objectCount(), objects);
        EXPECT_EQ(registry->MasterPool.size(), 1u);
        EXPECT_EQ(registry->ReturnPool("real")->PoolContents.size(), 1u);
    }
}

TEST_F(Pools, ResurrectingFromAMissingPoolGivesANewEmptyObject) {
    // The three overloads take the name alone, the name with three numbers, and the name with
    // seven numbers; all must fail alike.
    const std::vector<std::function<SceneObject*(Quarnel&)>> forms = {
        [](Quarnel& q) { return q.Resurrect("ghost"); },
        [](Quarnel& q) { return q.Resurrect("ghost", 1, 2, 3); },
        [](Quarnel& q) { return q.Resurrect("ghost", 1, 2, 3, 0, 0, 0, 1); },
    };
    for (const auto& form : forms) {
        Log::clear();
        SceneObject* o = form(*registry);
        // The caller gets a usable object even on failure, so a null check won't reveal a missing
        // pool; the bare object and the log do.
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->components().empty());
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_TRUE(Log::contains("Resurrecting an object from the pool 'ghost' was unsuccessful. Are you sure the "
                                  "pool exists? An empty GameObject has been returned instead"));
    }
    // A pool whose template has gone fails the same way.
    SceneObject* t = makeTemplate("gone");
    // The default size of 0 leaves no stock, so Resurrect has to make a copy and therefore needs
    // the template that is destroyed next.
    registry->CreatePool(t, 100, 0, "gone");
    SceneObject::destroyImmediate(t);
    Log::clear();
    EXPECT_NE(registry->Resurrect("gone"), nullptr);
    EXPECT_TRUE(Log::contains("Resurrecting an object from the pool 'gone' was unsuccessful."));
}

TEST_F(Pools, AFailedCreationReturnsARecordThatIsNeitherInitialisedNorAdded) {
    auto p = registry->CreatePool(nullptr, 30, 4, "broken");
    ASSERT_NE(p, nullptr);
    // The returned pointer isn't null, so callers must test Initialised. The record keeps the
    // requested name and sizes but never enters the registry, which is why ReturnPool finds
    // nothing.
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
    // The holder is switched off before the component is added, so set-up waits until MasterPool
    // is filled. Activating it below starts that set-up.
    holder->setActive(false);
    auto* q = holder->addComponent<Quarnel>();
    // Builds a record as content would, with a name that differs from the template's, to show that
    // set-up replaces it.
    auto entry = [](SceneObject* t, int size) {
        auto p = std::make_shared<Pool>();
        p->PooledObject = t;
        p->DefaultSize = size;
        p->Name = "editor name";
        return p;
    };
    // The entry without a template sits in the middle, so removing it must not make the loop skip
    // "beta", which moves from index 2 to index 1.
    q->MasterPool = {entry(a, 2), entry(nullptr, 3), entry(b, 4)};
    holder->setActive(true);

    ASSERT_EQ(q->MasterPool.size(), 2u);
    EXPECT_EQ(q->MasterPool[0]->Name, "alpha");
    EXPECT_EQ(q->MasterPool[1]->Name, "beta");
    EXPECT_EQ(q->ReturnPool("alpha")->PoolContents.size(), 2u);
    EXPECT_EQ(q->ReturnPool("beta")->PoolContents.size(), 4u);
    // Pools listed in content are not parked.
    EXPECT_TRUE(near(a->position(), {1, 2, 3}));
    // With no template to take a name from, the broken entry is reported under the name it was
    // given.
    EXPECT_TRUE(Log::contains("Object pool 'editor name' was unsuccessfully initialised and removed"));
}

TEST_F(Pools, ContentListsPoolsAsRecords) {
    TempFolder dir;
    // The content directory is global, so it is reset right after the build and before the first
    // ASSERT, which could leave the test early.
    engine::Content::setDirectory(dir.path());
    dir.write("resources/shot.json", R"({"type": "template", "object": {}})");
    auto roots = engine::Content::buildScene(game, engine::Json::parse(R"({"objects": [{"name": "pools",
        "components": [{"class": "Quarnel", "fields": {"MasterPool": [
            {"MaxSize": 20, "DefaultSize": 3, "PooledObject": {"template": "shot"}}]}}]}]})"),
                                             "scenes/S.json");
    engine::Content::setDirectory({});
    ASSERT_EQ(roots.size(), 1u);
    // gtest evaluates the streamed text only when the check fails, so front() isn't called on an
    // empty log.
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
    auto* q = roots[0]->getComponent<Quarnel>();
    // Neither the pool record nor the template gives a name, so "shot" can only come from the
    // template's resource name.
    Pool* p = q->ReturnPool("shot");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->MaxSize, 20);
    EXPECT_EQ(p->PoolContents.size(), 3u);
}

