// The checkpoint registry: the points gathered by name at start and the
// choice of the nearest point the hero has reached.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/RespawnControl.h"

#include "HeroScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using herotest::HeroScene;

class Respawn : public HeroScene {
protected:
    struct Point {
        int number;  // 1 to 8
        Vector3 at;
    };
    // A fresh level per case: the hero, the numbered points, the registry, started.
    struct Level {
        // Comes first because the hero and the points are created in the level it sets up.
        LocalLevel level;
        RespawnControl* control = nullptr;
        // In the order of the case, not by number; expected is an index into this.
        std::vector<SceneObject*> points;
        Level(Respawn& t, const std::vector<Point>& at) : level(t, {}) {
            t.buildHero();
            for (const Point& p : at) {
                SceneObject* o = t.world->createObject("RespawnPoint" + std::to_string(p.number));
                o->setPosition(p.at);
                points.push_back(o);
            }
            control = t.world->createObject("RespawnControl")->addComponent<RespawnControl>();
            // The registry starts in this step and gathers the points by name, so they have to
            // exist by now.
            level.local.step(kFrame);
        }
    };
};

TEST_F(Respawn, TheNearestReachedPointIsChosen) {
    struct Case {
        const char* name;
        std::vector<Point> points;
        Vector3 hero;
        int expected;  // index into points, -1 for none
    } cases[] = {
        {"10, 50, 90 with the hero at 60: 50 (90 lies ahead)", {{1, {10, 0, 0}}, {2, {50, 0, 0}}, {3, {90, 0, 0}}}, {60, 0, 0}, 1},
        {"the hero at 5, the first point at 10: none", {{1, {10, 0, 0}}}, {5, 0, 0}, -1},
        {"level with the point counts as reached", {{1, {10, 0, 0}}}, {10, 0, 0}, 0},
        {"equal distances: the lower number", {{5, {50, 3, 0}}, {3, {50, -3, 0}}}, {60, 0, 0}, 1},
        {"only point 8, reached", {{8, {10, 0, 0}}}, {60, 0, 0}, 0},
        {"height counts: the point high above is farther", {{1, {45, 30, 0}}, {2, {30, 0, 0}}}, {60, 0, 0}, 1},
        {"no point at all", {}, {60, 0, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level l(*this, c.points);
        // There are eight slots however few points the case has.
        ASSERT_EQ(l.control->listaObj.size(), 8u);
        playerObject->setPosition(c.hero);
        // The choice also fills listaDistanze, so the call comes before the checks on it. With
        // points at 10, 50 and 90 and the hero at 60 the entries are 50, 10 and -1, and 10 wins.
        // In the height case the point at (45, 30) is about 33.5 away, so the one at distance 30
        // is chosen.
        SceneObject* chosen = l.control->getPosizionePiuVicina();
        EXPECT_EQ(chosen, c.expected < 0 ? nullptr : l.points[c.expected]);
        ASSERT_EQ(l.control->listaDistanze.size(), 8u);
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            // Point n sits in slot n - 1, so on equal distances number 3 in slot 2 comes before
            // number 5 in slot 4.
            const int slot = c.points[i].number - 1;
            EXPECT_EQ(l.control->listaObj[slot].get(), l.points[i]) << "aligned entry " << slot;
            const bool ahead = c.hero.x < c.points[i].at.x;
            // -1 marks a point still ahead; a hero level with the point, 10 against 10, has
            // reached it and gets 0.
            EXPECT_FLOAT_EQ(l.control->listaDistanze[slot], ahead ? -1 : Vector3::distance(c.points[i].at, c.hero));
        }
    }
}

TEST_F(Respawn, APointSetInTheSceneIsKeptAndTheOthersAreLookedUp) {
    LocalLevel level(*this, {});
    buildHero();
    SceneObject* checkpoint = world->createObject("Checkpoint_1");
    checkpoint->setPosition({-5, 0, 0});
    SceneObject* second = world->createObject("RespawnPoint2");
    second->setPosition({-2, 0, 0});
    auto* control = world->createObject("RespawnControl")->addComponent<RespawnControl>();
    // Set before the first step, so the start finds the slot filled and keeps it, although the
    // name is not RespawnPoint1.
    control->respawn1 = checkpoint;
    level.local.step(kFrame);
    EXPECT_EQ(control->listaObj[0].get(), checkpoint);
    EXPECT_EQ(control->listaObj[1].get(), second);
    playerObject->setPosition({0, 0, 0});
    // Both lie behind the hero, at distances 5 and 2.
    EXPECT_EQ(control->getPosizionePiuVicina(), second);
}

TEST_F(Respawn, WithoutAHeroNoPointIsChosen) {
    LocalLevel level(*this, {});
    // A point exists, so the empty result comes from the missing hero: buildHero is not called.
    world->createObject("RespawnPoint1")->setPosition({-5, 0, 0});
    auto* control = world->createObject("RespawnControl")->addComponent<RespawnControl>();
    level.local.step(kFrame);
    EXPECT_EQ(control->getPosizionePiuVicina(), nullptr);
    EXPECT_EQ(control->getPosizionePiuVicinaObj(), -1);
}

TEST_F(Respawn, ThePanelIsShownWhenThereIsOne) {
    for (bool withPanel : {true, false}) {
        SCOPED_TRACE(withPanel ? "with the panel" : "without a panel");
        LocalLevel level(*this, {});
        SceneObject* panel = withPanel ? world->createObject("PanelRestartPosition") : nullptr;
        auto* control = world->createObject("RespawnControl")->addComponent<RespawnControl>();
        level.local.step(kFrame);
        // Hidden after the start, so that finding it active proves the call showed it. Without a
        // panel the call still returns true.
        if (panel) panel->setActive(false);
        EXPECT_TRUE(control->isShowPanelRespawn());
        if (panel) {
            EXPECT_TRUE(panel->activeSelf());
        }
    }
}

}  // namespace
