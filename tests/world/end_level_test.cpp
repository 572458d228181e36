// The end-of-level trigger: when it starts, its two timed passes, what each
// pass does, and the gem exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "destruction/EnableCrystalEnd.h"
#include "enemies/EnemyColpito.h"
#include "engine/particle_system.h"
#include "engine/physics3d.h"
#include "shell/ui/EndLevelPane.h"
#include "shell/z_audio_effect.h"
#include "weapons/armList.h"
#include "world/SceneTO.h"
#include "world/z_END_LEVEL.h"

#include "HeroScene.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using herotest::HeroScene;

// Runs the end-of-level trigger and, in the second fixture, the gem exit against a real hero in a
// small scene. trigger() builds an end beside the hero and starts it; the tests then step the
// game, or call the component directly, and read its public fields. endOnce() follows one launch
// through both timed passes and returns when each step came. The arms table, the level table, the
// coin-burst list and the pass counter are shared by the whole process, so each test has to set up
// or reset what it relies on.
class EndLevel : public HeroScene {
protected:
    void SetUp() override {
        zStaticUtils::resetAllStaticVariable();
        ground();
        buildHero();
        settle();
        // The trigger launches only for a standing hero. If he were still moving here, the launch
        // tests would fail for a reason that has nothing to do with the trigger.
        ASSERT_FLOAT_EQ(hero->speed, 0);
        // The coin-burst list: five templates, each pass bursts entries 2 and 4.
        coinBursts = zStaticUtils::getExplosionCoins();
        // Emptied and refilled in place, so the index matches the digit in the name: entry 2 is
        // "coins2". coinCopies() relies on that to tell which entries burst.
        coinBursts->clear();
        for (int i = 0; i < 5; ++i) {
            SceneObject* t = world->createTemplate("coins" + std::to_string(i));
            t->addComponent<engine::ParticleSystem>();
            coinBursts->emplace_back(t);
        }
        if (armList::getInstance()->listArms.empty()) armList::getInstance()->inizializzaLista();
        // The level save file is written only for a whole level table.
        if (LevelList::getInstance()->listLevel.empty()) LevelList::getInstance()->inizializzaLista();
        // The level table is not cleared in TearDown(), and a test that finishes the first level
        // raises this to 2, so it is set back here.
        LevelList::getInstance()->currentLevelArrived = 1;
    }
    void TearDown() override {
        zStaticUtils::resetAllStaticVariable();
        armList::getInstance()->listArms.clear();
        // A test may stop between the two passes with the counter at 1. It is class-wide, so it
        // would carry over into the next test.
        z_END_LEVEL::counterEnd = 0;
    }

    // The trigger dx from the hero, with its crystal, teleport effect and
    // launch object, the end panel and, when asked, a boss; started.
    z_END_LEVEL* trigger(float dx, bool visible = true) {
        // The trigger is handed only the teleport effect and the launch object below. The panel
        // and the crystal just stand in the scene under their names, before the step that starts
        // the trigger.
        panel = world->createObject("CanvasEndLevel");
        pane = panel->addComponent<EndLevelPane>();
        SceneObject* o = world->createObject("Fine");
        // The launch range reaches 1 unit to each side of the trigger: dx 0.5 puts the hero inside
        // it, while dx 3 makes it begin 2 units ahead of him.
        o->setPosition(playerObject->position() + Vector3{dx, 0, 0});
        crystal = child(o, "cristallo_Posizione2");
        crystal->addComponent<EnableCrystalEnd>();
        teleportSound = child(crystal, "AudioTeleport");
        teleportSound->addComponent<z_audio_effect>();
        teleport = child(o, "teleport");
        // Hidden at first, like the launch object, so that finding it active later proves the end
        // show switched it on.
        teleport->setActive(false);
        onElement = child(o, "on");
        onElement->setActive(false);
        auto* t = o->addComponent<z_END_LEVEL>();
        t->expPlayerTeleport = teleport;
        t->onElement = onElement;
        // This step starts the component, which fills the range from its position and sets
        // counterEnd to 0. Tests that want other values must write them after trigger() returns.
        game.step(kFrame);
        if (visible) t->onBecameVisible();
        return t;
    }
    // Frames until that much game time has passed.
    void runGameSeconds(double seconds) {
        const double until = game.time() + seconds;
        for (int i = 0; i < 2000 && game.time() < until - 1e-6; ++i) game.step(kFrame);
    }
    // Game seconds until the condition holds (at most 10).
    template <class F>
    double secondsUntil(F&& done) {
        const double from = game.time();
        for (int i = 0; i < 1000 && !done(); ++i) game.step(kFrame);
        return game.time() - from;
    }
    // The coin-burst copies, by template name; each must be playing.
    std::string coinCopies() const {
        std::string names;
        // The templates share the prefix, so only names with "(Clone)" count as bursts.
        for (SceneObject* o : game.allObjects())
            if (o->name().rfind("coins", 0) == 0 && o->name().find("(Clone)") != std::string::npos) {
                // The first six characters drop the clone suffix: "coins2(Clone)" becomes "coins2
                // ". A pass that bursts entries 2 and 4 therefore adds "coins2 coins4 ".
                names += o->name().substr(0, 6) + " ";
                EXPECT_TRUE(o->getComponent<engine::ParticleSystem>()->isPlaying());
                EXPECT_NEAR(o->position().x, playerObject->position().x + 1, 1e-4);
            }
        return names;
    }
    // Launches the end and notes the game time of each step as it comes.
    struct Timeline {
        // -1 means the step never came, which also fails the callers' time checks.
        double firstPass = -1, panel = -1, crystalOff = -1;
    };
    Timeline endOnce(z_END_LEVEL* t) {
        // Read before the launch, because the first pass is recognised by the body leaving this
        // depth.
        const float bodyZ = body->position().z;
        Timeline tl;
        for (int i = 0; i < 20 && !t->isLaunchEndLevel; ++i) game.step(kFrame);
        EXPECT_TRUE(t->isLaunchEndLevel);
        // Times count from the frame in which the launch was seen, in game time.
        const double launched = game.time();
        // The crystal going inactive is the last step of the end, so it closes the loop. The cap
        // of 800 frames is about 16.7 game seconds, well beyond the latest step expected, at 6.
        for (int i = 0; i < 800 && crystal->activeSelf(); ++i) {
            game.step(kFrame);
            const double at = game.time() - launched;
            if (tl.firstPass < 0 && body->position().z != bodyZ) {
                tl.firstPass = at;
                // The counter tells the passes apart: 0 before the first, 1 between the two, and 0
                // again after the second.
                EXPECT_EQ(z_END_LEVEL::counterEnd, 1);
                EXPECT_FALSE(panel->activeSelf());
                EXPECT_FALSE(t->isEnter);
                EXPECT_FALSE(pane->executeCount);
                EXPECT_EQ(coinCopies(), "coins2 coins4 ");
                EXPECT_TRUE(teleport->activeSelf());
                // Holds only if no main save existed at the launch, which is why some callers
                // delete the file beforehand.
                EXPECT_FALSE(mainSaved()) << "no save on the first pass";
            }
            if (tl.panel < 0 && panel->activeSelf()) {
                tl.panel = at;
                EXPECT_TRUE(t->isEnter);
                EXPECT_TRUE(pane->executeCount) << "the panel's coin count starts";
                EXPECT_EQ(z_END_LEVEL::counterEnd, 0);
                // The first pass's copies are still in the scene, so the second pass doubles the
                // list instead of replacing it.
                EXPECT_EQ(coinCopies(), "coins2 coins4 coins2 coins4 ");
                EXPECT_FLOAT_EQ(body->position().z, bodyZ + 500) << "hidden again";
                EXPECT_TRUE(mainSaved());
                EXPECT_TRUE(levelSaved());
            }
        }
        // The loop can also end at its cap with the crystal still active; the time then stays -1.
        if (!crystal->activeSelf()) tl.crystalOff = game.time() - launched;
        return tl;
    }
    // Tests only that the file exists, so a save left from earlier would count as well. Delete it
    // first to prove a new write.
    bool mainSaved() const { return std::filesystem::exists(data.file("/saveZarn_149.zarn")); }
    bool levelSaved() const { return std::filesystem::exists(data.file("/____save_149.zarn")); }

    zStaticUtils::TemplateList coinBursts;
    SceneObject* panel = nullptr;
    EndLevelPane* pane = nullptr;
    SceneObject* crystal = nullptr;
    SceneObject* teleportSound = nullptr;
    SceneObject* teleport = nullptr;
    SceneObject* onElement = nullptr;
};

// Each case overwrites the range with 10 to 12 and calls check() directly, so no frame runs that
// could move the hero or change his speed. At 10.01 he is inside and launches; at exactly 10 he
// does not.
TEST_F(EndLevel, StartsWhenTheHeroStandsWithinOneUnitOfIt) {
    struct Case {
        const char* name;
        float heroX;  // the trigger stands at 11
        float speed;
        bool launches;
    } cases[] = {
        {"standing on it", 11, 0, true},
        {"just inside the left end", 10.01f, 0, true},
        {"just inside the right end", 11.99f, 0, true},
        {"at the left end: open interval", 10, 0, false},
        {"at the right end", 12, 0, false},
        {"on it but running", 11, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z_END_LEVEL* t = trigger(0);
        t->object().setPosition({11, 1, 0});
        t->minRangeX = 10;
        t->maxRangeX = 12;
        playerObject->setPosition({c.heroX, playerObject->position().y, 0});
        hero->speed = c.speed;
        // A launch takes the hero's input away, so the case before may have left this set.
        hero->disableInput = false;
        t->check();
        EXPECT_EQ(t->isLaunchEndLevel, c.launches);
        // Destroyed at once, together with the panel, so that the next case finds a single trigger
        // and a single panel.
        SceneObject::destroyImmediate(&t->object());
        SceneObject::destroyImmediate(panel);
    }
}

// With dx 0.5 the range runs from 0.5 left of the hero to 1.5 right of him. The trigger then moves
// 30 units away, so a range that followed it would leave him outside.
TEST_F(EndLevel, TheRangeIsTakenWhereTheTriggerStoodAtStart) {
    z_END_LEVEL* t = trigger(0.5f);
    const float x = t->object().position().x;
    EXPECT_FLOAT_EQ(t->minRangeX, x - 1);
    EXPECT_FLOAT_EQ(t->maxRangeX, x + 1);
    t->object().setPosition({x + 30, 1, 0});
    game.step(kFrame);
    EXPECT_TRUE(t->isLaunchEndLevel) << "the hero still stands in the range of the start";
}

TEST_F(EndLevel, AHeroRunningAcrossNeverEnds) {
    // The range lies 2 to 4 units ahead, so the hero crosses it at speed and stops beyond it. He
    // is never both inside and standing.
    z_END_LEVEL* t = trigger(3);
    press("right");
    game.runFor(1, kFrame);
    EXPECT_GT(playerObject->position().x, t->maxRangeX) << "ran past it";
    release("right");
    game.runFor(1, kFrame);
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FALSE(t->isLaunchEndLevel);
}

TEST_F(EndLevel, ATriggerNeverOnScreenNeverEnds) {
    // The hero stands in range from the start, so being unseen is the only thing that holds the
    // launch back.
    z_END_LEVEL* t = trigger(0.5f, false);
    game.runFor(1, kFrame);
    EXPECT_FALSE(t->isLaunchEndLevel);
    t->onBecameVisible();
    game.step(kFrame);
    EXPECT_TRUE(t->isLaunchEndLevel);
}

TEST_F(EndLevel, ABossLevelWaitsForTheDeadFlag) {
    struct Case {
        const char* name;
        bool withBoss, withDamage;
    } cases[] = {
        {"a boss that dies later", true, true},
        {"the boss field left empty: no wait", false, false},
        {"a boss without its damage component counts as alive", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created unseen, so that the boss fields are set before the trigger can launch.
        z_END_LEVEL* t = trigger(0.5f, false);
        t->isBoss = true;
        EnemyColpito* enemy = nullptr;
        if (c.withBoss) {
            SceneObject* boss = world->createObject("boss");
            if (c.withDamage) enemy = boss->addComponent<EnemyColpito>();
            t->bossEnemy = boss;
        }
        t->onBecameVisible();
        game.runFrames(5, kFrame);
        // Without a boss object the trigger launches even though isBoss is set; with one it waits,
        // whether or not the damage component is there.
        EXPECT_EQ(t->isLaunchEndLevel, !c.withBoss);
        if (enemy) {
            enemy->isBossMorto = true;
            game.step(kFrame);
            EXPECT_TRUE(t->isLaunchEndLevel);
        }
        t->object().setActive(false);
        SceneObject::destroyImmediate(panel);
        hero->disableInput = false;
    }
}

TEST_F(EndLevel, LaunchShowsTheEndAndStopsTheHero) {
    auto* input = moverObject->getComponent<PlayerInput>();
    z_END_LEVEL* t = trigger(0.5f);
    // trigger() marks it visible only after its own step, so the launch falls in this one.
    game.step(kFrame);
    ASSERT_TRUE(t->isLaunchEndLevel);
    EXPECT_TRUE(onElement->activeSelf());
    EXPECT_TRUE(hero->disableInput) << "the hero's end pose";
    EXPECT_FLOAT_EQ(input->speedRunner, 0);
    EXPECT_TRUE(teleportSound->activeSelf()) << "the crystal's teleport sound";
    EXPECT_FALSE(panel->activeSelf());
    // The launch only schedules the first pass; none of its work is done yet.
    EXPECT_TRUE(t->isInvoking("endTime"));
}

TEST_F(EndLevel, OnFootThePanelOpensAt3Point8AndTheCrystalFallsSilent2SecondsLater) {
    z_END_LEVEL* t = trigger(0.5f);
    std::filesystem::remove(data.file("/saveZarn_149.zarn"));
    std::filesystem::remove(data.file("/____save_149.zarn"));
    // The first pass comes 2 s after the launch, the second 1.8 s later at 3.8, and the crystal
    // goes off 2 s after that at 5.8. The tolerance of 0.03 covers one frame, about 0.021 s.
    const Timeline tl = endOnce(t);
    // One frame of game time is 1.25 / 60 s.
    EXPECT_NEAR(tl.firstPass, 2, 0.03);
    EXPECT_NEAR(tl.panel, 3.8, 0.03);
    EXPECT_NEAR(tl.crystalOff, 5.8, 0.03);
    EXPECT_FALSE(teleportSound->activeSelf());
}

TEST_F(EndLevel, OnTheMotorboatTheSecondPassComes2SecondsAfterTheFirst) {
    z_END_LEVEL* t = trigger(0.5f);
    // Set before the launch. Only the gap between the passes changes, from 1.8 s to 2 s, which
    // moves the panel to 4 and the crystal to 6.
    hero->isMotoscafo = true;
    std::filesystem::remove(data.file("/saveZarn_149.zarn"));
    const Timeline tl = endOnce(t);
    EXPECT_NEAR(tl.firstPass, 2, 0.03);
    EXPECT_NEAR(tl.panel, 4, 0.03);
    EXPECT_NEAR(tl.crystalOff, 6, 0.03);
}

TEST_F(EndLevel, TheSecondPassRaisesTheLevelTableAndSavesEvenWithoutALevelName) {
    struct Case {
        const char* name;
        std::string level;
        int arrivedAfter;
    } cases[] = {
        {"no level name: progress kept", "", 1},
        {"the first level raises the furthest level", "Livello 16", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table outlives a case, so each one starts from 1: the empty name leaves it there,
        // and "Livello 16" raises it to 2.
        LevelList::getInstance()->currentLevelArrived = 1;
        std::filesystem::remove(data.file("/saveZarn_149.zarn"));
        std::filesystem::remove(data.file("/____save_149.zarn"));
        z_END_LEVEL* t = trigger(0.5f);
        t->currentNameLevel = c.level;
        // Must follow trigger(), whose start zeroes the counter. With 1 in place, the direct
        // endTime() call runs the second pass without any waiting.
        z_END_LEVEL::counterEnd = 1;  // as after the first pass
        t->endTime();
        EXPECT_TRUE(t->isEnter);
        EXPECT_EQ(LevelList::getInstance()->currentLevelArrived, c.arrivedAfter);
        EXPECT_TRUE(mainSaved());
        EXPECT_TRUE(levelSaved());
        EXPECT_TRUE(panel->activeSelf());
        SceneObject::destroyImmediate(&t->object());
        SceneObject::destroyImmediate(panel);
    }
    LevelList::getInstance()->currentLevelArrived = 1;
}

// A level left between the two passes leaves the class-wide counter at 1;
// the next level's trigger starts from 0 again and runs both passes.
TEST_F(EndLevel, ANextLevelAfterAnInterruptedEndRunsBothPasses) {
    // Set before the trigger exists, so its start has to clear it. Otherwise the first timed call
    // would already act as the second pass and open the panel at 2 s.
    z_END_LEVEL::counterEnd = 1;
    z_END_LEVEL* t = trigger(0.5f);
    EXPECT_EQ(z_END_LEVEL::counterEnd, 0);
    const Timeline tl = endOnce(t);
    EXPECT_NEAR(tl.firstPass, 2, 0.03);
    EXPECT_NEAR(tl.panel, 3.8, 0.03);
}

TEST_F(EndLevel, MissingPartsAreSkipped) {
    SceneObject* o = world->createObject("Fine");
    o->setPosition(playerObject->position() + Vector3{0.5f, 0, 0});
    // None of the optional fields is set and no panel or crystal exists, so each pass has to cope
    // with their absence.
    auto* t = o->addComponent<z_END_LEVEL>();
    game.step(kFrame);
    t->onBecameVisible();
    // 600 frames are 12.5 game seconds, ample for a second pass due at 3.8.
    for (int i = 0; i < 600 && !t->isEnter; ++i) game.step(kFrame);
    EXPECT_TRUE(t->isEnter) << "no crystal, panel, effect or launch object: the end still runs";
    EXPECT_TRUE(mainSaved());
    // The message is built only when the check fails. An error has been logged by then, so back()
    // has an entry to read.
    EXPECT_TRUE(engine::Log::count(engine::LogLevel::Error) == 0) << engine::Log::entries().back().message;
}

TEST_F(EndLevel, WithoutAHeroTheTriggerNeverStarts) {
    SceneObject::destroyImmediate(playerObject);
    z_END_LEVEL* t = trigger(0.5f);
    game.runFrames(10, kFrame);
    EXPECT_FALSE(t->isLaunchEndLevel);
    EXPECT_FALSE(panel->activeSelf());
}

// ------------------------------------------------------------------ exit

class GemExit : public HeroScene {
protected:
    void SetUp() override {
        game.settings().declareTag("Player");
        ground();
        buildHero();
        settle();
        loading = world->createObject("loading");
        // Hidden at first: the tests read an active loading object as the sign that the exit
        // opened.
        loading->setActive(false);
        SceneObject* o = world->createObject("exit");
        exit = o->addComponent<SceneTO>();
        exit->loadingScene = loading;
        // Passed straight to the exit's trigger callbacks, so the tests need no real physics
        // contact.
        shape = playerObject->addComponent<engine::BoxCollider>();
        game.step(kFrame);
    }
    // Writes all three flags on each call, so no gem is carried over from an earlier case.
    void gems(bool a, bool b, bool c) {
        hero->isDiamante1 = a;
        hero->isDiamante2 = b;
        hero->isDiamante3 = c;
    }
    SceneObject* loading = nullptr;
    SceneTO* exit = nullptr;
    engine::BoxCollider* shape = nullptr;
};

TEST_F(GemExit, OpensWithTheThreeGemsAndTheBossRule) {
    struct Case {
        const char* name;
        bool ininfluente, bossdeath, bossDead, withBoss;
        bool g1, g2, g3;
        bool opens;
    } cases[] = {
        {"boss does not matter, three gems", true, false, false, false, true, true, true, true},
        {"boss does not matter, two gems", true, false, false, false, true, true, false, false},
        {"boss must be dead and is", false, true, true, true, true, true, true, true},
        {"boss must be dead and lives", false, true, false, true, true, true, true, false},
        {"boss must be dead, no boss set", false, true, false, false, true, true, true, false},
        {"neither rule set", false, false, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An exit that has opened stays used up, so without this reset the cases after the first
        // would stay closed whatever their rules.
        exit->isGiaEntrato = false;
        exit->isBossIninfluente = c.ininfluente;
        exit->isBossdeath = c.bossdeath;
        // Cleared for the cases without a boss. Where the boss must be dead, an empty field counts
        // as not dead and keeps the exit closed.
        exit->boss = nullptr;
        if (c.withBoss) {
            SceneObject* boss = world->createObject("boss");
            boss->addComponent<EnemyColpito>()->isBossMorto = c.bossDead;
            exit->boss = boss;
        }
        gems(c.g1, c.g2, c.g3);
        loading->setActive(false);
        // Opening also takes the hero's input away, so it is given back before each touch.
        hero->disableInput = false;
        exit->onTriggerEnter(*shape);
        EXPECT_EQ(loading->activeSelf(), c.opens);
        EXPECT_EQ(hero->disableInput, c.opens);
        EXPECT_EQ(exit->isGiaEntrato, c.opens);
    }
}

TEST_F(GemExit, OnlyTheHerosShapesCount) {
    // The boss rule and the gems are both satisfied, so only the owner of the touching shape can
    // keep the exit closed.
    exit->isBossIninfluente = true;
    gems(true, true, true);
    SceneObject* other = world->createObject("crate");
    exit->onTriggerEnter(*other->addComponent<engine::BoxCollider>());
    EXPECT_FALSE(loading->activeSelf());
}

// A first touch without the gems no longer uses the exit up: once the gems
// are held, touching it again (or standing in it) opens it, and only once.
TEST_F(GemExit, AGemlessFirstTouchLeavesItClosedUntilTheGemsAreHeld) {
    exit->isBossIninfluente = true;
    gems(true, false, false);
    exit->onTriggerEnter(*shape);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(exit->isGiaEntrato);
    gems(true, true, true);
    // Covers a hero already standing in the exit when he gets the last gem: no new enter call
    // comes, so the stay call has to open it.
    exit->onTriggerStay(*shape);
    EXPECT_TRUE(loading->activeSelf());
    // Hidden by hand, so that a second opening would show.
    loading->setActive(false);
    exit->onTriggerEnter(*shape);
    EXPECT_FALSE(loading->activeSelf()) << "it opens once";
}

}  // namespace
