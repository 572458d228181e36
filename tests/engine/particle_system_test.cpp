// Particles as the drawer reads them: where they fly, how they fall, grow,
// fade and step through a texture sheet, in which space they live, and the
// pool that drops its oldest particles when an emission finds it full.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    // A system that emits one burst of n particles when played, and nothing else.
    ParticleSystem* burst(const char* name, int n) {
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 1;
        ps->rateOverTime = 0;
        ps->burstCount = n;
        ps->startLifetime = 1;
        o->setActive(true);
        return ps;
    }
    Game game;
};

TEST_F(ParticleSystemTest, ParticlesFlyOutAtTheStartSpeedWithinTheSpread) {
    ParticleSystem* ps = burst("sparks", 50);
    ps->startSpeed = 4;
    ps->spreadAngle = 90;  // within 45 degrees of up
    ps->object().setPosition({10, 2, 0});
    ps->play();
    game.step(0.02f);  // emitted at the end of the step
    game.step(0.25f);
    ASSERT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        Vector3 d = ps->worldPosition(p) - Vector3{10, 2, 0};
        EXPECT_NEAR(d.magnitude(), 1.0f, 1e-3f);  // 4 units a second for a quarter second
        EXPECT_GE(d.y, std::fabs(d.x) - 1e-3f) << "outside the spread: " << d.x << ", " << d.y;
    }
    // The bounds hold every particle.
    std::optional<Bounds> b = ps->worldBounds();
    ASSERT_TRUE(b);
    for (const Particle& p : ps->particles()) EXPECT_TRUE(b->contains(ps->worldPosition(p)));
}

TEST_F(ParticleSystemTest, GravitySizeColourAndSheetFollowTheLife) {
    ParticleSystem* ps = burst("smoke", 1);
    ps->startSpeed = 0;
    ps->gravityModifier = 0.5f;
    ps->startSize = 2;
    ps->sizeAtStart = 1;
    ps->sizeAtEnd = 0;
    ps->startColor = {1, 0.5f, 0, 1};
    ps->colorAtEnd = {1, 1, 1, 0};
    ps->sheetTilesX = 2;
    ps->sheetTilesY = 2;
    ps->play();
    game.step(0.02f);
    for (int i = 0; i < 30; ++i) game.step(0.02f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.life(), 0.6f, 1e-3f);
    EXPECT_LT(ps->worldPosition(p).y, -0.8f);  // half of -9.81 for 0.6 s: about -0.9
    EXPECT_NEAR(ps->sizeOf(p), 0.8f, 1e-3f);
    Color c = ps->colorOf(p);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.4f, 1e-3f);
    EXPECT_EQ(ps->sheetFrameOf(p), 2);  // four tiles over the life: the third
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStay) {
    struct Case {
        const char* name;
        ParticleSpace space;
        float expectedX;
    };
    const Case cases[] = {{"local", ParticleSpace::Local, 5}, {"world", ParticleSpace::World, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = burst(c.name, 3);
        ps->startSpeed = 0;
        ps->simulationSpace = c.space;
        ps->play();
        game.step(0.02f);
        ps->object().setPosition({5, 0, 0});
        game.step(0.02f);
        ASSERT_EQ(ps->particleCount(), 3);
        for (const Particle& p : ps->particles()) EXPECT_NEAR(ps->worldPosition(p).x, c.expectedX, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, AFullPoolDropsItsOldestParticles) {
    ParticleSystem* ps = burst("fountain", 0);
    ps->maxParticles = 10;
    ps->rateOverTime = 50;  // one particle a frame of 0.02 s
    ps->startLifetime = 10;
    ps->loop = true;
    ps->play();
    game.runFor(0.4f, 0.02f);  // twenty emitted
    ASSERT_EQ(ps->particleCount(), 10);
    // The ten that remain are the youngest, oldest first.
    float previous = 1e9f;
    for (const Particle& p : ps->particles()) {
        EXPECT_LT(p.age, 0.21f);
        EXPECT_LE(p.age, previous);
        previous = p.age;
    }
    ps->emit(25);  // more than the pool: only the budget's worth, all new
    EXPECT_EQ(ps->particleCount(), 10);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.age, 0);
}

// A dying particle plays its system's sub-emitters at once: one that woke after
// the dying system is simulated in that same frame, one that woke before it in
// the next, and the dying system itself once a frame whatever joins around it.
TEST_F(ParticleSystemTest, ASubEmitterPlaysInTheFrameOnlyWhenItWokeAfterTheDyingSystem) {
    struct Case {
        const char* name;
        bool subWokeFirst;
        int subAfterDeathFrame;  // the sub's particles at the end of the frame its trigger died
    };
    const Case cases[] = {{"woke before", true, 0}, {"woke after", false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* early = burst("early", 4);
        ParticleSystem* dying = burst("dying", 1);
        ParticleSystem* late = burst("late", 4);
        ParticleSystem* sub = c.subWokeFirst ? early : late;
        dying->startLifetime = 0.01f;  // dies at its first step after the burst
        dying->deathSubEmitters = {Ref<ParticleSystem>(sub)};
        dying->play(false);
        game.step(0.02f);  // the burst
        ASSERT_EQ(dying->particleCount(), 1);
        game.step(0.02f);  // it dies: the sub plays
        EXPECT_EQ(dying->particleCount(), 0);
        EXPECT_EQ(sub->particleCount(), c.subAfterDeathFrame);
        EXPECT_NEAR(dying->time(), 0.04f, 1e-6f) << "the dying system was simulated once a frame";
        game.step(0.02f);
        EXPECT_EQ(sub->particleCount(), 4);
        EXPECT_EQ((c.subWokeFirst ? late : early)->particleCount(), 0) << "only the sub was played";
        for (ParticleSystem* ps : {early, dying, late}) game.destroyImmediate(&ps->object());
    }
}

// Systems that do not play cost the frame nothing; these are the ways back to playing.
TEST_F(ParticleSystemTest, ASystemPlaysAgainAfterItStoppedAndWhenPlayedBeforeItsObjectWoke) {
    ParticleSystem* spent = burst("spent", 2);
    spent->startLifetime = 0.05f;
    spent->duration = 0.02f;
    spent->play();
    for (int i = 0; i < 10; ++i) game.step(0.02f);
    ASSERT_TRUE(spent->isStopped());
    spent->play();
    game.step(0.02f);
    EXPECT_EQ(spent->particleCount(), 2) << "played again after it stopped";

    SceneObject* o = game.createObject("asleep");
    o->setActive(false);
    auto* asleep = o->addComponent<ParticleSystem>();
    asleep->playOnAwake = false;
    asleep->rateOverTime = 0;
    asleep->burstCount = 3;
    asleep->play(false);  // before its object ever woke
    game.step(0.02f);
    EXPECT_EQ(asleep->particleCount(), 0);
    o->setActive(true);
    game.step(0.02f);
    EXPECT_EQ(asleep->particleCount(), 3) << "simulated from its first activation";

    // Deactivation ends its particles; played on the inactive object, it waits for the activation.
    o->setActive(false);
    asleep->play(false);
    game.step(0.02f);
    EXPECT_EQ(asleep->particleCount(), 0);
    o->setActive(true);
    game.step(0.02f);
    EXPECT_EQ(asleep->particleCount(), 3);
}

}  // namespace
