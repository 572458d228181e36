// Swimming: the swim step and the dash, the oxygen counter, entering and
// leaving the water in the order the water volumes call them, the surface's
// throw and the splashes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "world/CollisionWatherUP.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class Swimming : public HeroScene {
protected:
    // The hero in open water: no ground under him, swimming toward a target
    // one unit ahead of the mover.
    void SetUp() override {
        buildHero({0, 20, 0});
        game.step(kFrame);
        mover->target_Asse = child(moverObject, "target", {1, 0, 0});
        crash = zStaticUtils::getInstance_CrashTerrain();
        savedCrash = *crash;
    }
    void TearDown() override { *crash = savedCrash; }

    // Runs frames; returns the game seconds they lasted.
    float frames(int n) {
        float t = 0;
        for (int i = 0; i < n; ++i) {
            game.step(kFrame);
            t += game.deltaTime();
        }
        return t;
    }
    float runGameSeconds(float seconds) {
        float t = 0;
        while (t < seconds - 1e-6f) {
            game.step(kFrame);
            t += game.deltaTime();
        }
        return t;
    }
    // Speed of the mover over the next frame, in units per second.
    float swimSpeed() {
        const Vector3 before = moverObject->position();
        game.step(kFrame);
        return (moverObject->position() - before).magnitude() / game.deltaTime();
    }
    engine::Text* oxygenCounter() {
        auto* counter = game.createObject("text_oxigen")->addComponent<engine::Text>();
        mover->text_oxigen = counter;
        return counter;
    }
    // Three splash templates standing in for the level's crumbling-terrain effects.
    void splashTemplates() {
        crash->assign({game.createTemplate("splash0"), game.createTemplate("splash1"), game.createTemplate("splash2")});
    }
    std::vector<SceneObject*> copiesOf(const std::string& name) {
        std::vector<SceneObject*> found;
        for (SceneObject* o : game.allObjects())
            if (o->name() == name + "(Clone)") found.push_back(o);
        return found;
    }

    // What a water volume does when the hero's body enters it.
    void enterWater() {
        hero->schizziDiAcqua(0, 0, 0);
        mover->settaRadiousCharacterControllerUnderWater();
        hero->setAutoSwipe(false);
        hero->setButtonImageSwipeForce(true);
        if (SceneObject* blob = hero->getBlob()) blob->setActive(false);
        hero->SferaDiFuocoActionOFF_Acqua();
        hero->setIsNuota(true);
    }
    // What it does when the body leaves it while the hero swims.
    void leaveWater() {
        if (mover->getOssigeno() <= 24) mover->settaOxygen(25);
        hero->setIsInTerrain(false);
        hero->azionaNoJumpForSecond();
        hero->jumpCount = 0;
        hero->ripristinaFuoriDallaNuotata();
        mover->jumpForce(0.8f);
        if (SceneObject* blob = hero->getBlob()) blob->setActive(true);
        moverObject->setEulerAngles({0, 0, 0});
        mover->settaRadiousCharacterControllerOutWater();
        hero->schizziDiAcqua(0, 0, 0);
        playerObject->setEulerAngles({0, hero->haRuotato ? 180.0f : 0.0f, 0});
    }

    zStaticUtils::TemplateList crash;
    zStaticUtils::ObjectList savedCrash;
};

}  // namespace

TEST_F(Swimming, SwimsAtTwentyFiveAndDashesAtFifty) {
    hero->isNuota = true;
    game.step(kFrame);  // the first swim frame tilts the mover
    EXPECT_NEAR(swimSpeed(), 25, 0.01f);
    mover->scattoSottoAcqua();
    EXPECT_NEAR(swimSpeed(), 50, 0.01f);
}

TEST_F(Swimming, FirstSwimFrameTiltsTheMoverTowardTheFacing) {
    for (bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        moverObject->setEulerAngles({0, 0, 0});
        mover->firstEnterWater = true;
        hero->haRuotato = facingLeft;
        hero->isNuota = true;
        mover->horizontal = 0;
        game.step(kFrame);
        EXPECT_NEAR(moverObject->localEulerAngles().z, facingLeft ? 25 : 360 - 25, 1e-3f);
        EXPECT_FALSE(mover->firstEnterWater);
    }
}

TEST_F(Swimming, SteeringOneTurnsSevenDegreesPerSecond) {
    hero->isNuota = true;
    game.step(kFrame);
    mover->horizontal = 1;
    const float before = moverObject->localEulerAngles().z;
    const float t = frames(30);
    float turned = moverObject->localEulerAngles().z - before;
    if (turned < -180) turned += 360;
    EXPECT_NEAR(turned / t, 7, 1e-2f);
}

// Each dash restarts the wait: the doubled speed lasts until 0.5 s of game
// time after the last one.
TEST_F(Swimming, TwoDashesKeepTheDoubledSpeedUntilHalfASecondAfterTheSecond) {
    hero->isNuota = true;
    game.step(kFrame);
    mover->scattoSottoAcqua();
    runGameSeconds(0.3f);
    EXPECT_FLOAT_EQ(mover->sppedUnderWaterDeltaTime, 10);
    mover->scattoSottoAcqua();
    runGameSeconds(0.45f);
    EXPECT_FLOAT_EQ(mover->sppedUnderWaterDeltaTime, 10);
    EXPECT_NEAR(swimSpeed(), 50, 0.01f);
    runGameSeconds(0.1f);
    EXPECT_FLOAT_EQ(mover->sppedUnderWaterDeltaTime, 5);
    EXPECT_NEAR(swimSpeed(), 25, 0.01f);
}

// A full counter shows 24 down to 0 and kills the hero when it reaches -1,
// about 26 s of game time after the dive.
TEST_F(Swimming, OxygenCountsDownOnGameTimeAndKillsAtMinusOne) {
    engine::Text* counter = oxygenCounter();
    hero->isNuota = true;
    std::vector<std::string> shown;
    float t = 0;
    while (!hero->getIsPlayerDead() && t < 30) {
        game.step(kFrame);
        t += game.deltaTime();
        if (shown.empty() || shown.back() != counter->text) shown.push_back(counter->text);
    }
    ASSERT_TRUE(hero->getIsPlayerDead());
    EXPECT_NEAR(t, 26, 0.05f);
    std::vector<std::string> expected;
    for (int s = 24; s >= -1; --s) expected.push_back(std::to_string(s));
    EXPECT_EQ(shown, expected);
}

TEST_F(Swimming, WithoutTheCounterOxygenNeverRunsDown) {
    hero->isNuota = true;
    runGameSeconds(30);
    EXPECT_FLOAT_EQ(mover->textOxigen, 25);
    EXPECT_FALSE(hero->getIsPlayerDead());
    EXPECT_EQ(mover->getOssigeno(), 0);
}

TEST_F(Swimming, CounterShowsTheWholeSecondsAndZeroDownToMinusOne) {
    engine::Text* counter = oxygenCounter();
    struct Case {
        float left;
        const char* shown;
        bool dead;
    };
    const Case cases[] = {{24.99f, "24", false}, {0.5f, "0", false}, {-0.99f, "0", false}, {-1, "-1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        mover->textOxigen = c.left;
        mover->oldOxigenTime = 25;
        mover->setTextOxigen();
        EXPECT_EQ(counter->text, c.shown);
        EXPECT_EQ(mover->getOssigeno(), std::stoi(c.shown));
        EXPECT_EQ(hero->getIsPlayerDead(), c.dead);
    }
}

// Leaving the water refills to 25 only when the counter shows 24 or less; an
// unreadable counter counts as 0.
TEST_F(Swimming, LeavingTheWaterRefillsALowCounter) {
    engine::Text* counter = oxygenCounter();
    struct Case {
        const char* name;
        float left;
        const char* text;  // replaces what the counter shows, when set
        float after;
    };
    const Case cases[] = {
        {"24.9 shows 24", 24.9f, nullptr, 25},
        {"25 shows 25", 25, nullptr, 25},
        {"26.5 after a bubble", 26.5f, nullptr, 26.5f},
        {"unreadable", 30, "abc", 25},
        {"empty", 30, "", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterWater();
        mover->settaOxygen(c.left);
        if (c.text) counter->text = c.text;
        leaveWater();
        EXPECT_FLOAT_EQ(mover->textOxigen, c.after);
        EXPECT_FALSE(hero->getIsNuota());
    }
    EXPECT_EQ(counter->text, "25");
}

TEST_F(Swimming, ABubbleAddsFiveSeconds) {
    oxygenCounter();
    mover->settaOxygen(10.3f);
    mover->isAddOx = true;
    mover->addOxigen();
    EXPECT_FLOAT_EQ(mover->textOxigen, 15.3f);
    EXPECT_EQ(mover->oldOxigenTime, 15);
    EXPECT_FALSE(mover->isAddOx);
}

TEST_F(Swimming, EnteringAndLeavingTheWater) {
    splashTemplates();
    SceneObject* bubblesObject = game.createObject("BollePlayer");
    auto* bubbles = bubblesObject->addComponent<engine::ParticleSystem>();
    bubbles->stop();
    hero->BollePlayer = bubblesObject;

    enterWater();
    EXPECT_TRUE(hero->getIsNuota());
    EXPECT_TRUE(bubbles->isEmitting());
    EXPECT_EQ(hero->animatorBraccia->getCurrentAnimatorStateInfo(0).name, "braccia_nuotata");
    runGameSeconds(0.15f);
    EXPECT_FLOAT_EQ(capsule->radius, 1.6f);
    EXPECT_FLOAT_EQ(capsule->height, 2.5f);

    hero->haRuotato = true;
    leaveWater();
    EXPECT_FALSE(hero->getIsNuota());
    EXPECT_FALSE(bubbles->isEmitting());
    EXPECT_TRUE(hero->nojumpForSecond);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_EQ(hero->animatorWalk->getCurrentAnimatorStateInfo(0).name, "jump_lumb");
    EXPECT_EQ(hero->animatorBraccia->getCurrentAnimatorStateInfo(0).name, "braccia_jumpp");
    EXPECT_NEAR(playerObject->eulerAngles().y, 180, 1e-3f);
    EXPECT_NEAR(mover->JForce, 0.8f * 45, 1e-4f);  // the exit jump
    EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
    EXPECT_FLOAT_EQ(capsule->height, 2);
    // A second exit splash set: three at the entry, three at the exit.
    EXPECT_EQ(copiesOf("splash2").size(), 6u);

    runGameSeconds(0.12f);
    EXPECT_EQ(hero->jumpCount, 1);
    runGameSeconds(0.5f);
    EXPECT_FALSE(hero->nojumpForSecond);
}

// On the water's name as the start-up keeps it, in lower case.
TEST_F(Swimming, EntrySplashesUseTheSecondEffectOnlyInTheSecondLevel) {
    splashTemplates();
    struct Case {
        const char* scene;
        const char* effect;
    };
    const Case cases[] = {{"secondo livello", "splash1"}, {"livello_1_first", "splash2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        hero->nomeQuadro = c.scene;
        hero->schizziDiAcqua(100, 100, 100);
        std::vector<SceneObject*> copies = copiesOf(c.effect);
        ASSERT_EQ(copies.size(), 3u);
        const Vector3 p = playerObject->position();
        const Vector3 expected[] = {{p.x, p.y - 1, 0}, {p.x + 2, p.y - 2, 0}, {p.x - 2, p.y - 2, 0}};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR((copies[i]->position() - expected[i]).magnitude(), 0, 1e-4f);
        for (SceneObject* o : copies) SceneObject::destroyImmediate(o);
    }
}

TEST_F(Swimming, MissingSplashEffectLogsAndTheEntryGoesOn) {
    crash->clear();
    enterWater();
    EXPECT_TRUE(hero->getIsNuota());
    EXPECT_TRUE(engine::Log::contains("Crashterrain"));
}

TEST_F(Swimming, SurfaceSplashesTwicePerEightCalls) {
    splashTemplates();
    const Vector3 p = playerObject->position();
    for (int i = 0; i < 8; ++i) hero->schizzi();
    std::vector<SceneObject*> copies = copiesOf("splash1");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NEAR((copies[0]->position() - Vector3{p.x - 6.5f, p.y - 5, p.z}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((copies[1]->position() - Vector3{p.x - 9.5f, p.y - 5, p.z}).magnitude(), 0, 1e-4f);
    EXPECT_FLOAT_EQ(hero->counterSchzzi, 0);
}

// Far from the origin the surface still throws the hero straight up.
TEST_F(Swimming, WaterSurfaceAtXFourHundredPushesOnlyUp) {
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    body2d->gravityScale = 0;
    hero->rb = body2d;
    moverObject->setPosition({401, 20, 0});
    game.step(kFrame);
    ASSERT_NEAR(playerObject->position().x, 400, 1e-3f);
    hero->jumpCount = 1;
    hero->jump = true;
    hero->watherUP();
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_FALSE(hero->jump);
    game.step(kFrame);
    EXPECT_FLOAT_EQ(body2d->velocity().x, 0);
    EXPECT_GT(body2d->velocity().y, 0);
}

// The surface trigger: the hero's body throws him up with a splash; as a
// burning ball it only splashes; switched off it leaves with its object.
TEST_F(Swimming, SurfaceTriggerThrowsTheHeroUpOutsideFireballMode) {
    splashTemplates();
    game.settings().declareTag("CollisionTagPlayer");
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    body2d->gravityScale = 0;
    hero->rb = body2d;
    SceneObject* bodyCollider = child(playerObject, "corpo2d");
    bodyCollider->setTag("CollisionTagPlayer");
    bodyCollider->addComponent<engine::BoxCollider2D>();
    for (bool fireball : {false, true}) {
        SCOPED_TRACE(fireball ? "burning ball" : "plain");
        hero->sferaFuoco = fireball;
        hero->jumpCount = 1;
        body2d->setVelocity({0, 0});
        SceneObject* surface = game.createObject("watherUp");
        surface->setPosition(playerObject->position());
        auto* trigger = surface->addComponent<engine::BoxCollider2D>();
        trigger->isTrigger = true;
        auto* up = surface->addComponent<CollisionWatherUP>();
        game.step(kFrame);
        game.step(kFrame);
        EXPECT_EQ(copiesOf("splash1").size(), 1u);
        EXPECT_EQ(hero->jumpCount, fireball ? 1 : 0);
        EXPECT_EQ(body2d->velocity().y > 0, !fireball);

        hero->waterUpObject = up;
        hero->schizzataMotoscafo();
        EXPECT_EQ(surface->activeSelf(), !fireball);
        EXPECT_FALSE(up->active);
        for (SceneObject* o : copiesOf("splash1")) SceneObject::destroyImmediate(o);
        SceneObject::destroyImmediate(surface);
    }
}
