// Path followers with pauses, the laser loop and partners, and the target
// follower with its two offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "enemies/followPointWithStopDelay.h"
#include "enemies/followTarget.h"

using namespace enemytest;

namespace {

// Shared setup for the path follower and target follower tests. The hero is made at x 0 before
// anything else, which the target follower test relies on when it expects the half turn.
class Followers : public EnemyScene {
protected:
    Followers() { makeHero(0); }

    // A follower over points at x 0, 10, 20, ... (y 1) with the given pauses, 1 unit a step.
    followPointWithStopDelay* follower(const std::string& name, const std::vector<float>& pauses,
                                       void (*setup)(followPointWithStopDelay&) = nullptr) {
        // The object stays inactive until its lists are filled and setup has run. Activation makes
        // the follower jump to its first point, so a component activated earlier would find an
        // empty path.
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        auto* f = o->addComponent<followPointWithStopDelay>();
        // The three lists run in parallel: index i holds one point, its speed and its pause. Three
        // pauses give points at x 0, 10 and 20; an empty list gives no points at all.
        for (std::size_t i = 0; i < pauses.size(); ++i) {
            SceneObject* p = game.createObject(name + "_p" + std::to_string(i));
            p->setPosition({10.0f * static_cast<float>(i), 1, 0});
            f->followPath.push_back(p);
            f->speedList.push_back(1);
            f->pauseList.push_back(pauses[i]);
        }
        // Setup runs before activation, so flags such as isAzioneRun already hold on the first
        // frame. It is a plain function pointer, so the lambdas passed in cannot capture local
        // variables.
        if (setup) setup(*f);
        o->setActive(true);
        return f;
    }
    float x(const followPointWithStopDelay* f) const { return f->object().position().x; }
};

}  // namespace

// With points at 0, 10 and 20, the one-way follower rests at 10 although its target index has
// already moved on to 2. The 200 steps are far more than the travel needs, so this is a final
// state and not a moment on the way.
TEST_F(Followers, AOneWayFollowerStopsAtItsSecondToLastPoint) {
    auto* f = follower("andata", {0.1f, 0.1f, 0.1f});
    EXPECT_EQ(f->object().position(), (Vector3{0, 1, 0})) << "jumps to its first point";
    steps(200);
    EXPECT_FLOAT_EQ(x(f), 10);
    EXPECT_EQ(f->countPoints, 2);
    EXPECT_EQ(f->currentTarget, 2);
    EXPECT_FALSE(f->isPauseMove) << "the last index's pause still ends";
}

TEST_F(Followers, AReturningFollowerReachesTheEndAndComesBackOnePoint) {
    auto* f = follower("ritorno", {0.1f, 0.1f, 0.1f}, [](followPointWithStopDelay& g) { g.isOnlyAndata = false; });
    // Every step's x is kept because the far end is only passed through: the maximum shows that 20
    // was reached, while the last sample shows the follower resting at 10, one point back and not
    // at 0.
    std::vector<float> xs;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        xs.push_back(x(f));
    }
    EXPECT_FLOAT_EQ(*std::max_element(xs.begin(), xs.end()), 20);
    EXPECT_FLOAT_EQ(xs.back(), 10);
    EXPECT_FALSE(f->isAndata);
}

TEST_F(Followers, ExplodingAtAPointsPauseEndRemovesLaserAndParent) {
    struct Case {
        const char* name;
        int esplosioneCount;
        // The path has indices 0 to 2. A count of 2 matches the last one and explodes, 10 matches
        // none, and 0 does not explode although index 0 exists.
        bool explodes;
    } cases[] = {{"at the last index", 2, true}, {"0 never explodes", 0, false}, {"beyond the path", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = game.createObject(std::string("padre_") + c.name);
        SceneObject* laser = game.createObject("raggio", parent);
        SceneObject* blast = game.createTemplate("scoppio_percorso");
        auto* f = follower(std::string("esplosivo_") + c.name, {0.1f, 0.1f, 0.1f});
        // These fields are set after activation, but no frame runs in between, so they are in
        // place before the first 0.1 s pause can end.
        f->esplosioneCount = c.esplosioneCount;
        f->esplosione = blast;
        f->laserObjectOrColpo = laser;
        f->PadreDaDistruggere = parent;
        // The references test as empty once their objects are destroyed. The raw pointers would
        // dangle, so after the run the checks use only these.
        const engine::Ref<SceneObject> parentRef = parent, laserRef = laser;
        runUntil(game.time() + 3);
        EXPECT_EQ(!parentRef, c.explodes);
        EXPECT_EQ(!laserRef, c.explodes);
        int blasts = 0;
        // Blasts are counted and removed in the same pass, so that the next case starts its count
        // from zero.
        for (SceneObject* o : game.allObjects())
            if (o->name() == "scoppio_percorso(Clone)") ++blasts, SceneObject::destroyImmediate(o);
        EXPECT_EQ(blasts, c.explodes ? 1 : 0);
        // After an explosion the parent is already gone, so it is destroyed here only in the cases
        // that leave it standing.
        if (!c.explodes) SceneObject::destroyImmediate(parent);
    }
}

// Two followers work together: the first has isAzioneRun off and stays at point 0, though its
// pause timer and pause-end event still run. The second holds the first in AzionaLaserOpen and
// sets that flag as it moves along its own path.
TEST_F(Followers, AWaitingFollowerKeepsItsPausesUntilItsPartnerStartsIt) {
    auto* waiting = follower("attesa", {0.2f, 0.2f, 0.2f}, [](followPointWithStopDelay& g) {
        g.isAzioneRun = false;
        g.offLaserCount = 0;
    });
    SceneObject* laser = game.createObject("raggio_attesa");
    waiting->laserObjectOrColpo = laser;
    // The laser is switched on explicitly, so finding it inactive later can only come from the
    // event at index 0, chosen by offLaserCount.
    laser->setActive(true);
    steps(50);
    EXPECT_FLOAT_EQ(x(waiting), 0);
    EXPECT_FALSE(waiting->isPauseMove) << "its first pause ran out";
    EXPECT_FALSE(laser->activeSelf()) << "and its pause-end event ran";
    auto* starter = follower("avvio", {0.1f, 0.1f, 0.1f}, [](followPointWithStopDelay& g) { g.openLaserCount = 1; });
    starter->AzionaLaserOpen = &waiting->object();
    steps(20);
    EXPECT_TRUE(waiting->isAzioneRun);
    // Once started, the waiting follower behaves like any one-way follower and ends at the second
    // to last point, x 10.
    steps(100);
    EXPECT_FLOAT_EQ(x(waiting), 10);
}

TEST_F(Followers, TheLaserIsOnForItsBurstAndOffBetween) {
    SceneObject* laser = game.createObject("raggio_loop");
    auto* f = follower("laser", {0.5f, 0.5f, 0.5f}, [](followPointWithStopDelay& g) {
        g.OnLaserCount = 1;
        // The laser is looked up by name because this lambda cannot capture it, so it has to be
        // created before the follower.
        g.laserObjectOrColpo = SceneObject::find("raggio_loop");
    });
    EXPECT_FALSE(laser->activeSelf()) << "hidden at creation";
    const double t0 = game.time();
    runUntil(t0 + 0.5 + kStep * 1.5);  // first pause over, arrival at point 0 starts the loop
    ASSERT_TRUE(f->Laser_is_start_loop);
    // Sample times count from here, not from creation, so the first pause does not shift them.
    const double loop = game.time();
    struct Sample {
        double at;
        // The samples lie 0.1 s either side of each switch, which leaves room for a frame of
        // delay. They describe 2 s on and 3 s off: on from 0 to 2, off from 2 to 5, on again from
        // 5 to 7.
        bool on;
    } samples[] = {{0.1, true}, {1.9, true}, {2.1, false}, {4.9, false}, {5.1, true}, {6.9, true}, {7.1, false}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        runUntil(loop + s.at);
        EXPECT_EQ(laser->activeSelf(), s.on);
    }
}

TEST_F(Followers, SpeedAndForceOfAFollower) {
    auto* f = follower("forza", {0.1f});
    struct Case {
        float speed;
        // Not every speed is passed through: 0.02 and 0.5 come back unchanged, while 0.03 gives 0.
        // The force is 1200 times the result, so 0.5 gives 600 and 0.03 gives no force.
        float conceptual;
    } cases[] = {{0.02f, 0.02f}, {0.5f, 0.5f}, {0.03f, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        f->speedList = {c.speed};
        EXPECT_FLOAT_EQ(f->getConceptualSpeed(), c.conceptual);
        EXPECT_FLOAT_EQ(f->getForceCorrispective().x, c.conceptual * 1200);
    }
    // With no speeds the getter must return 0 instead of reading a first entry that does not
    // exist.
    f->speedList.clear();
    EXPECT_FLOAT_EQ(f->getConceptualSpeed(), 0);
}

TEST_F(Followers, AFollowerWithoutAPathIsAnError) {
    auto* f = follower("vuoto", {});
    steps(5);
    // countPoints is 2 here as it is after the three-point path, so it cannot be read as the
    // number of points.
    EXPECT_EQ(f->countPoints, 2);
    EXPECT_TRUE(logHasErrors());
}

TEST_F(Followers, ATargetFollowerStartsHalfTurnedAndTakesTheOffsetOfItsTurn) {
    SceneObject* platform = game.createObject("piattaforma");
    platform->setPosition({10, 3, 0});
    SceneObject* o = game.createObject("seguace");
    o->setActive(false);
    o->setPosition({0, -2, 5});
    auto* t = o->addComponent<followTarget>();
    t->target = platform;
    t->xOffset = 2;
    t->xOffset2 = -2;
    t->yOffset = 1;
    o->setActive(true);
    // The hero at 0 is left of the target at 10, so activation alone turns the follower. The
    // absolute value accepts both 180 and -180, which are the same turn.
    EXPECT_NEAR(std::fabs(o->eulerAngles().y), 180, 1e-3f);
    EXPECT_TRUE(t->haRuotato);
    EXPECT_EQ(t->player.get(), hero);
    steps(1);
    // Half turned, it uses xOffset2: 10 - 2 = 8. Height is 3 + 1 = 4, and z keeps the follower's
    // own 5.
    EXPECT_EQ(o->position(), (Vector3{8, 4, 5}));

    heroTo(20);  // the hero crosses the target: the follower turns and takes xOffset
    t->ruotaPersonaggio180();
    EXPECT_TRUE(t->isRotate);
    EXPECT_NEAR(o->eulerAngles().y, 0, 1e-3f);
    steps(1);
    EXPECT_FLOAT_EQ(o->position().x, 12);
    t->ruotaPersonaggio180();
    EXPECT_TRUE(t->isRotate) << "no turn while the hero stays on that side";

    // With iSonlyX set, only x follows: 30 + 2 = 32, while y stays at 4 instead of rising to 9 + 1
    // = 10.
    t->iSonlyX = true;
    platform->setPosition({30, 9, 0});
    steps(1);
    EXPECT_EQ(o->position(), (Vector3{32, 4, 5}));
    // While paused, the follower ignores the platform's move to 40, which would otherwise have
    // taken it to 42.
    t->IsPauseMove(true);
    platform->setPosition({40, 9, 0});
    steps(1);
    EXPECT_FLOAT_EQ(o->position().x, 32);
}
