// Effects that end on a timer go back to their pool and live again, so a
// level's hits keep reusing the same few copies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "destruction/ExplosionThread.h"
#include "utils/AutoDestroyDelay.h"
#include "utils/Pool.h"

#include "ExplosionScene.h"

using namespace exptest;

namespace {

constexpr float kFrame = 0.02f;

class PooledEffects : public ExplosionScene {
protected:
    PooledEffects() {
        Lists lists;
        lists.components = R"([{"class": "AutoDestroyDelay", "fields": {"secondDelay": 0.5}}])";
        content(lists);
        hero = makeHero(false);
        registry = makeRegistry();
        hero->poolerList = &registry->object();
        poolEveryTemplate(*registry);
        sparks = registry->ReturnPool("s0");
    }
    void runFor(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) game.step(kFrame);
    }
    int copiesAlive() const {
        int n = 0;
        for (SceneObject* o : game.allObjects()) n += !o->isTemplate() && o->name() == "s0(Clone)";
        return n;
    }

    CharacterMove* hero = nullptr;
    Quarnel* registry = nullptr;
    Pool* sparks = nullptr;
};

}  // namespace

TEST_F(PooledEffects, AHundredHitsReuseTheStockOfSparks) {
    ASSERT_NE(sparks, nullptr);
    ExplosionThread catalogue(hero);
    std::set<SceneObject*> used;
    // A hit every 0.2 s; each spark lives 0.5 s, so three are out at a time.
    for (int hit = 0; hit < 100; ++hit) {
        for (SceneObject* copy : spawnedBy([&] { catalogue.exp_yellow({float(hit), 1, 0}, 0, 0); }))
            used.insert(copy);
        runFor(0.2f);
    }
    EXPECT_LE(used.size(), 15u) << "copies made over 100 hits";
    EXPECT_EQ(copiesAlive(), 15);
    EXPECT_EQ(sparks->PoolContents.size() + sparks->ResurrectedPoolContents.size(), 15u);
    runFor(0.6f);
    EXPECT_EQ(sparks->PoolContents.size(), 15u);  // every one handed back
    for (const auto& c : sparks->PoolContents) EXPECT_FALSE(c->activeSelf());
}

TEST_F(PooledEffects, ARevivedSparkLivesItsWholeTimeAgain) {
    ASSERT_NE(sparks, nullptr);
    SceneObject* copy = sparks->Resurrect();
    runFor(0.3f);
    // Handed back early by its animation's end (a hit explosion the registry
    // marked as pooled), then revived at once.
    auto* timer = copy->getComponent<AutoDestroyDelay>();
    timer->setIsPoolerObj(true);
    timer->autoStart();
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(sparks->PoolContents.back().get(), copy);
    sparks->PoolContents.pop_back();
    sparks->PoolContents.insert(sparks->PoolContents.begin(), copy);
    ASSERT_EQ(sparks->Resurrect(), copy);
    runFor(0.4f);  // past the first life's end: the old timer is gone
    EXPECT_TRUE(copy->activeSelf());
    runFor(0.14f);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copiesAlive(), 15);
}

TEST_F(PooledEffects, APlainCopyOfAPooledTemplateIsStillDestroyed) {
    SceneObject* plain = zStaticUtils::istanziaNoPooler(zStaticUtils::getListEsplosioni150Euro()->at(0));
    const engine::Ref<SceneObject> ref(plain);
    runFor(0.48f);
    EXPECT_TRUE(ref);
    runFor(0.06f);
    EXPECT_FALSE(ref);
}
