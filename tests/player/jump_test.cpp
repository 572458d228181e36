// Jumping: the Space-bar charge and its launch, the charge mapping through the
// main jump, the fireball dive off a ledge, wall push-offs, the assisted jump,
// the on-screen release step, the jump button and the fireball's end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/sound_manager.h"
#include "player/ButtonCanvas.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Puts the platform back to the default when a test ends, even on a failed assertion.
struct PlatformGuard {
    ~PlatformGuard() { engine::Platform::setPlatform(std::nullopt); }
};

class Jumping : public HeroScene {
protected:
    // A throw inside a call-back (the Space release, say) is only logged.
    void TearDown() override {
        for (const engine::LogEntry& e : engine::Log::entries())
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
    }
    // A hero that finds its jump bar at start-up.
    void buildWithBar(Vector3 start = {0, 1.1f, 0}) {
        bar = game.createObject("JumpBarAmount")->addComponent<engine::Image>();
        buildHero(start);
        hero->sfera_di_fuoco_normal = game.createTemplate("sfera_di_fuoco_normal");
    }
    void standOnGround() {
        ground();
        buildWithBar();
        settle();
        ASSERT_EQ(hero->jumpCount, 0);
        ASSERT_TRUE(capsule->isGrounded());
        ASSERT_FLOAT_EQ(game.timeScale(), 1.25f);  // the level's start-up scale
    }
    float frames(int n) {
        float t = 0;
        for (int i = 0; i < n; ++i) {
            game.step(kFrame);
            t += game.deltaTime();
        }
        return t;
    }
    // Frames until the condition holds (checked after each frame); false when it never does.
    bool stepUntil(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            game.step(kFrame);
            if (cond()) return true;
        }
        return false;
    }
    bool landed() const { return hero->jumpCount == 0 && capsule->isGrounded(); }

    engine::Image* bar = nullptr;
};

}  // namespace

// ------------------------------------------------------- charge and launch

// Space charges at 1.8 per second of game time and the release launches the
// mover at the mapped speed; it turns into vertical speed on the next frame.
TEST_F(Jumping, SpaceBarChargeLaunchesTheMoverOnTheNextFrame) {
    standOnGround();
    struct Case {
        const char* name;
        int heldFrames;  // frames of 1/60 s of real time, the press frame included
        float launch;
    };
    const Case cases[] = {
        {"held 0.5 s: full bar", 30, 45},
        {"quick tap", 1, 19.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press("space");
        frames(c.heldFrames - 1);
        release("space");
        EXPECT_FALSE(hero->jumPress);
        EXPECT_NEAR(mover->JForce, c.launch, 1e-4f);

        const float y0 = moverObject->position().y;
        game.step(kFrame);
        EXPECT_FLOAT_EQ(mover->JForce, 0);
        EXPECT_NEAR(mover->getAmountMove().y, c.launch, 1e-4f);
        EXPECT_NEAR(moverObject->position().y - y0, c.launch * game.deltaTime(), 1e-3f);

        // Back down before the next case.
        ASSERT_TRUE(stepUntil([&] { return landed(); }));
        settle(10);
    }
}

// The bar fill read by the main jump, through the mover's mapping.
TEST_F(Jumping, MainJumpMapsTheBarFillToTheLaunchSpeed) {
    standOnGround();
    PlatformGuard platformBack;
    using engine::RuntimePlatform;
    struct Case {
        const char* name;
        float fill;
        float launch;
        RuntimePlatform platform = RuntimePlatform::OtherDesktop;
        bool assisted = false;
        int assistedSubCount = 0;
        bool runner = false;
        bool parachute = false;
    };
    const Case cases[] = {
        {"empty bar (a quick tap)", 0, 19.5f},
        {"below 0.2", 0.1f, 19.5f},
        {"negative reads as an empty bar", -0.4f, 19.5f},
        {"0.2", 0.2f, 13},
        {"0.49", 0.49f, 31.85f},
        {"0.5 launches lower than 0.49", 0.5f, 22.5f},
        {"full bar", 1, 45},
        {"runner level: fixed 0.75", 0.3f, 33.75f, RuntimePlatform::OtherDesktop, false, 0, true},
        {"first assisted jump: 0.85 on any platform", 1, 38.25f, RuntimePlatform::OtherDesktop, true, 0},
        {"assisted on a phone: 0.85 whatever the bar", 0.1f, 38.25f, RuntimePlatform::Android, true, 2},
        {"assisted on a desktop later jumps take the bar", 0.1f, 19.5f, RuntimePlatform::OtherDesktop, true, 2},
        {"phone with the parachute, full bar", 1, 18, RuntimePlatform::iOS, false, 0, false, true},
        {"desktop with the parachute, full bar", 1, 45, RuntimePlatform::OtherDesktop, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Platform::setPlatform(c.platform);
        hero->jj_isJumpAssisted = c.assisted;
        hero->jj_jumpAssistedSubCount = c.assistedSubCount;
        hero->isParacadute = c.parachute;
        mover->isRunnerGame = c.runner;
        hero->jumpCount = 0;
        mover->JForce = 0;
        bar->setFillAmount(c.fill);
        hero->jumpSpace();
        EXPECT_NEAR(mover->JForce, c.launch, 1e-4f);
    }
}

// ------------------------------------------------------------ fireball dive

// Off a ledge the ledge timer makes the hero airborne; jumping then dives as
// a fireball at 85 units per second. A dive repeated while burning launches
// again and marks the repeat for 0.3 s.
TEST_F(Jumping, JumpingAfterWalkingOffALedgeDivesAsAFireball) {
    ground(0, -100, 2);
    box("pit floor", {0, -100.5f, 0}, {400, 1, 10});
    buildWithBar();
    settle();
    ASSERT_EQ(hero->jumpCount, 0);

    press("right");
    bool overPit = false;
    ASSERT_TRUE(stepUntil([&] {
        overPit = overPit || mover->getDistanceGround() > 2;
        return hero->jumpCount == 1;
    }));
    EXPECT_TRUE(overPit);
    EXPECT_FALSE(hero->sferaFuoco);

    press("space");
    release("space");
    EXPECT_FLOAT_EQ(mover->JForce, -85);
    EXPECT_TRUE(hero->sferaFuoco);
    EXPECT_TRUE(hero->jump);
    EXPECT_EQ(hero->jumpCount, 2);
    ASSERT_TRUE(hero->firesSfera);
    EXPECT_EQ(hero->firesSfera->name(), "sfera_di_fuoco_normal(Clone)");
    EXPECT_FALSE(hero->get_isSferaXTASTO());

    const float y0 = moverObject->position().y;
    game.step(kFrame);
    EXPECT_FLOAT_EQ(mover->getAmountMove().y, -85);
    EXPECT_NEAR(moverObject->position().y - y0, -85 * game.deltaTime(), 1e-3f);

    // A late ledge timer puts the count back to 1: the next press dives again.
    SceneObject* firstCopy = hero->firesSfera.get();
    hero->jumpCount = 1;
    press("space");
    release("space");
    EXPECT_FLOAT_EQ(mover->JForce, -85);
    EXPECT_TRUE(hero->get_isSferaXTASTO());
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_EQ(hero->firesSfera.get(), firstCopy);  // still the same fireball
    const float t = frames(10);
    ASSERT_LT(t, 0.3f);
    EXPECT_TRUE(hero->get_isSferaXTASTO());
    frames(6);
    EXPECT_FALSE(hero->get_isSferaXTASTO());
}

// ----------------------------------------------------------- wall push-off

// Clinging, the hero slides at 10.5 units per second per second; Space pushes
// him off at 100 away from the wall and 25 up, a hundredth of a second later
// at 20, and landing ends the cling.
TEST_F(Jumping, WallPushOffBurstsAwayFromTheWallThenLandingDisarms) {
    ground();
    buildWithBar({0, 30, 0});
    SceneObject* smoke = game.createObject("fumoScalata");
    smoke->setActive(false);
    hero->fumoScalata = smoke;
    game.step(kFrame);
    struct Case {
        const char* name;
        bool startFacingLeft;
        std::function<void()> cling;
        bool facingLeft;
        float burst;
        float after;
    };
    const Case cases[] = {
        {"wall on the right", false, [&] { hero->eanbleJumpLeft(); }, true, -100, -20},
        {"wall on the left", true, [&] { hero->eanbleJumpRight(); }, false, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moverObject->setPosition({0, 30, 0});
        frames(2);  // the contact flags of the last move on the ground are gone
        ASSERT_FALSE(capsule->isGrounded());
        mover->isInLateralTerrain = true;  // also keeps the turn sequence from turning back
        if (hero->haRuotato != c.startFacingLeft) {
            hero->ruotaPersonaggio180(!c.startFacingLeft, false);
            frames(4);
        }
        ASSERT_EQ(hero->haRuotato, c.startFacingLeft);
        mover->amountToMove = {};
        mover->horizontal = 0;
        mover->currentSpeed = 0;
        hero->jump = true;
        hero->jumpCount = 1;

        c.cling();
        EXPECT_TRUE(hero->isJump_RIGHT_OR_LEFT());
        EXPECT_TRUE(smoke->activeSelf());
        EXPECT_EQ(hero->haRuotato, c.facingLeft);
        frames(4);  // the turn sequence ends; no key is read meanwhile
        EXPECT_EQ(hero->haRuotato, c.facingLeft);

        for (int i = 0; i < 3; ++i) {
            const float v0 = mover->getAmountMove().y;
            game.step(kFrame);
            EXPECT_NEAR(mover->getAmountMove().y - v0, -10.5f * game.deltaTime(), 1e-4f);
        }

        press("space");
        release("space");
        EXPECT_FALSE(mover->IsInLateralTerrain());
        EXPECT_FLOAT_EQ(mover->horizontal, c.burst);
        EXPECT_FLOAT_EQ(mover->JForce, 25);
        EXPECT_FLOAT_EQ(mover->acceleration, 50);
        EXPECT_FLOAT_EQ(mover->runSpeed, 50);
        EXPECT_FLOAT_EQ(hero->speed, static_cast<float>(hero->speedMax));
        EXPECT_TRUE(c.burst > 0 ? mover->getIsImpulsoDestro() : mover->getIsImpulsoSinistro());

        game.step(kFrame);  // past 0.01 s
        EXPECT_FLOAT_EQ(mover->getAmountMove().y, 25);
        EXPECT_FLOAT_EQ(mover->horizontal, c.after);
        EXPECT_FLOAT_EQ(mover->acceleration, 30);
        EXPECT_FLOAT_EQ(mover->runSpeed, 20);
        EXPECT_FALSE(mover->getIsImpulsoDestro() || mover->getIsImpulsoSinistro());

        ASSERT_TRUE(stepUntil([&] { return landed(); }));
        EXPECT_FALSE(hero->isJump_RIGHT_OR_LEFT());
        EXPECT_FALSE(mover->IsInLateralTerrain());
        EXPECT_FALSE(smoke->activeSelf());
        settle(40);  // the delayed turn has come and gone
    }
}

// The on-screen release on an armed wall spends the push-off on the hero's
// side: a crumbling copy under him, turned when he faces left, and no launch.
TEST_F(Jumping, OnScreenReleaseOnAnArmedWallLeavesACrumbleAndNoLaunch) {
    standOnGround();
    SceneObject* crumble = game.createTemplate("crumble");
    // The crumble effect is the list's first entry; content may already fill the list.
    auto crash = zStaticUtils::getInstance_CrashTerrain();
    crash->insert(crash->begin(), crumble);
    for (bool facingLeft : {false, true}) {
        SCOPED_TRACE(facingLeft ? "facing left" : "facing right");
        hero->haRuotato = facingLeft;
        hero->jumpLeft = true;
        hero->jumpCount = 0;
        hero->jump = false;
        mover->JForce = 0;
        hero->jumpAndroid();
        hero->jumpAndroid();
        EXPECT_FLOAT_EQ(mover->JForce, 0);
        EXPECT_EQ(hero->jumpCount, 1);
        EXPECT_TRUE(hero->jump);
        EXPECT_FALSE(hero->isJump_RIGHT_OR_LEFT());
        SceneObject* copy = game.find("crumble(Clone)");
        ASSERT_NE(copy, nullptr);
        const Vector3 p = playerObject->position();
        EXPECT_NEAR((copy->position() - Vector3{p.x, p.y - 1.8f, p.z}).magnitude(), 0, 1e-4f);
        EXPECT_NEAR(copy->eulerAngles().y, facingLeft ? 180 : 0, 1e-3f);
        SceneObject::destroy(copy);
        game.step(kFrame);
    }
}

// ------------------------------------------------------------ assisted jump

// On a phone every assisted launch is 0.85 of a bar; one more jump in the
// air is allowed, a third is refused, and landing starts the count again.
TEST_F(Jumping, AssistedJumpAllowsOneJumpInTheAirAndLandingResetsIt) {
    standOnGround();
    PlatformGuard platformBack;
    engine::Platform::setPlatform(engine::RuntimePlatform::Android);
    hero->jj_isJumpAssisted = true;

    hero->jumpSpace();
    EXPECT_NEAR(mover->JForce, 38.25f, 1e-4f);
    EXPECT_EQ(hero->get_jj_jumpAssistedSubCount(), 1);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_FALSE(hero->jump);

    ASSERT_TRUE(stepUntil([&] { return hero->jumpCount == 1; }));  // the ledge timer in the air
    hero->jumpSpace();
    EXPECT_NEAR(mover->JForce, 38.25f, 1e-4f);
    EXPECT_EQ(hero->get_jj_jumpAssistedSubCount(), 2);
    EXPECT_EQ(hero->jumpCount, 0);

    // Still counted on the ground: the bar's launch, 0.85 on a phone.
    game.step(kFrame);
    ASSERT_EQ(hero->jumpCount, 0);
    hero->jumpSpace();
    EXPECT_NEAR(mover->JForce, 38.25f, 1e-4f);

    ASSERT_TRUE(stepUntil([&] { return hero->jumpCount == 1; }));
    mover->JForce = 0;
    hero->jumpSpace();
    EXPECT_FLOAT_EQ(mover->JForce, 0);
    EXPECT_EQ(hero->get_jj_jumpAssistedSubCount(), 2);
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_FALSE(hero->sferaFuoco);  // no dive with the assisted jump

    ASSERT_TRUE(stepUntil([&] { return landed(); }));
    EXPECT_EQ(hero->get_jj_jumpAssistedSubCount(), 0);
    EXPECT_FALSE(hero->jump);
}

// ------------------------------------------------------- on-screen release

// The release step launches a short charge itself (through miniJump) and
// counts the jump; a longer charge is left to the main jump; in the air with
// a jump under way it starts the fireball instead.
TEST_F(Jumping, ReleaseStepLaunchesShortChargesAndDivesInTheAir) {
    standOnGround();
    struct Case {
        const char* name;
        float fill;
        float launch;
    };
    const Case cases[] = {
        {"0.2", 0.2f, 13},
        {"just below 0.35", 0.34f, 22.1f},
        {"0.35: no launch here", 0.35f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->jumpCount = 0;
        hero->jump = false;
        hero->jumpStopRotate = true;
        mover->JForce = 0;
        bar->setFillAmount(c.fill);
        hero->Jump();
        EXPECT_NEAR(mover->JForce, c.launch, 1e-4f);
        EXPECT_EQ(hero->jumpCount, 1);
        EXPECT_TRUE(hero->jump);
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
        EXPECT_FALSE(hero->jumpStopRotate);
        EXPECT_TRUE(hero->animatorWalk->getCurrentAnimatorStateInfo(0).isName("jump_lumb"));
        EXPECT_FALSE(hero->sferaFuoco);
    }

    // Now airborne with the jump under way.
    mover->JForce = 0;
    hero->Jump();
    EXPECT_TRUE(hero->sferaFuoco);
    EXPECT_EQ(hero->jumpCount, 2);
    EXPECT_FLOAT_EQ(mover->JForce, 0);  // this start has no downward launch
}

// The jump button component charges the hero at 1 per second while pressed
// on the ground, and its second call releases.
TEST_F(Jumping, JumpButtonChargesOnTheGroundAndReleasesOnTheSecondCall) {
    standOnGround();
    auto* button = game.createObject("jump_button")->addComponent<ButtonCanvas>();
    game.step(kFrame);
    ASSERT_EQ(button->player.get(), hero);

    button->jumpAndroid();
    EXPECT_TRUE(button->pressed);
    const float t = frames(6);
    EXPECT_NEAR(hero->_timeHeld, t, 1e-4f);
    EXPECT_NEAR(bar->fillAmount(), t, 1e-4f);

    button->jumpAndroid();
    EXPECT_FALSE(button->pressed);
    EXPECT_FLOAT_EQ(hero->_timeHeld, 0);
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_NEAR(mover->JForce, 0.3f * 65, 1e-4f);  // a fill of 0.125 is a quick tap

    // Airborne (once the ledge timer has counted it): no charge.
    ASSERT_TRUE(stepUntil([&] { return hero->jumpCount == 1; }));
    button->jumpAndroid();
    frames(6);
    ASSERT_EQ(hero->jumpCount, 1);
    EXPECT_FLOAT_EQ(hero->_timeHeld, 0);
}

// ---------------------------------------------------------- fireball's end

// The end plays its sound at most once per 0.05 s of game time and removes
// the fireball copy; the water end is silent.
TEST_F(Jumping, FireballEndPlaysOneSoundPerTwentiethOfASecond) {
    standOnGround();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "exp_palletta";
    engine::SoundManager::registerEffect(clip);
    engine::AudioLog::clear();
    auto burn = [&] {
        hero->jump = true;
        hero->jumpCount = 1;
        hero->SferaDiFuocoActionOn();
        ASSERT_TRUE(hero->sferaFuoco);
        ASSERT_TRUE(hero->firesSfera);
    };

    burn();
    engine::Ref<SceneObject> copy = hero->firesSfera;
    hero->SferaDiFuocoActionOFF();
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_FALSE(hero->firesSfera);
    EXPECT_EQ(engine::AudioLog::count("exp_palletta"), 1u);
    game.step(kFrame);
    EXPECT_FALSE(copy);

    burn();  // 0.02 s later: inside the sound gate
    hero->SferaDiFuocoActionOFF();
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_EQ(engine::AudioLog::count("exp_palletta"), 1u);

    frames(3);
    burn();
    hero->SferaDiFuocoActionOFF();
    EXPECT_EQ(engine::AudioLog::count("exp_palletta"), 2u);

    frames(3);
    burn();
    hero->SferaDiFuocoActionOFF_Acqua();
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_FALSE(hero->firesSfera);
    EXPECT_EQ(engine::AudioLog::count("exp_palletta"), 2u);

    // Ending a hero who is not burning plays nothing.
    frames(3);
    hero->SferaDiFuocoActionOFF();
    EXPECT_EQ(engine::AudioLog::count("exp_palletta"), 2u);
}

// With the assisted jump the fireball neither starts nor ends outside the
// ball game; only the forced and the water ends still put it out.
TEST_F(Jumping, AssistedJumpHasNoFireballOutsideTheBallGame) {
    standOnGround();
    hero->jj_isJumpAssisted = true;
    hero->jump = true;
    hero->jumpCount = 1;
    hero->SferaDiFuocoActionOn();
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_EQ(hero->jumpCount, 1);

    struct Case {
        const char* name;
        std::function<void()> end;
        bool endsIt;
    };
    const Case cases[] = {
        {"normal end", [&] { hero->SferaDiFuocoActionOFF(); }, false},
        {"forced end", [&] { hero->SferaDiFuocoActionOFFForce(); }, true},
        {"water end", [&] { hero->SferaDiFuocoActionOFF_Acqua(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->sferaFuoco = true;
        hero->firesSfera = game.createObject("fireball");
        c.end();
        EXPECT_EQ(hero->sferaFuoco, !c.endsIt);
        EXPECT_EQ(static_cast<bool>(hero->firesSfera), !c.endsIt);
    }
}
