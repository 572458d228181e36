// Swimming volumes, the water activity switch, the terrain guard, oxygen
// bubbles and the sea-bottom trigger, against a real hero.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "world/CollisionWatherUP.h"
#include "world/OxygenCollider.h"
#include "world/PreEnterWater.h"
#include "world/WaterControActive.h"
#include "world/WaterEnterExit.h"
#include "world/collision_fondo_marno.h"

#include "WaterScene.h"

using namespace watertest;

namespace {

// Fixture for tests that call the trigger methods by hand. A zone goes into the scene, a made-up
// shape is handed straight to its callback, and the outcome is read from the hero, the mover or
// the sound log, so no result depends on two shapes really overlapping.
class SwimmingVolumes : public WaterScene {
protected:
    // The Text made here is shared: the mover shows its oxygen in it, and the tests reach the same
    // component through counter. The explosion clip is registered by name so that its plays can be
    // counted under z_nomi::snd_exp_palletta.
    SwimmingVolumes() {
        game.settings().declareTag("water_enter");
        mover->target_Asse = child(moverObject, "asse", {1, 0, 0});
        counter = game.createObject("text_oxigen")->addComponent<engine::Text>();
        mover->text_oxigen = counter;
        engine::SoundManager::registerEffect(pallettaSound());
    }
    static std::shared_ptr<engine::AudioClip> pallettaSound() {
        auto c = std::make_shared<engine::AudioClip>();
        c->name = z_nomi::snd_exp_palletta;
        return c;
    }
    WaterEnterExit* volume() { return zone<WaterEnterExit>("volume_nuoto"); }
    // A running total. Loading already plays the water clips once, so tests either compare against
    // a count taken just before the action or allow for that first play.
    static std::size_t played(const std::string& clip) { return engine::AudioLog::count(clip); }
    // Not owned; the component belongs to the text_oxigen object in the scene.
    engine::Text* counter = nullptr;
};

// The refill is decided by the whole seconds on display. 24.5 shows as 24 and is raised to 25,
// while 25.5 shows as 25 and keeps its half second; 30 is not cut down to 25.
TEST_F(SwimmingVolumes, EntryStartsSwimmingExitRefillsUpTo24Seconds) {
    struct Case {
        const char* name;
        float oxygen;
        float after;
    } cases[] = {
        {"24 s shown: refilled", 24.5f, 25},
        {"a few seconds left: refilled", 3.2f, 25},
        {"25 s shown: kept", 25.5f, 25.5f},
        {"more than 25: kept", 30, 30},
    };
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round's exit blocks entries for 0.08 s. Without this pause the next entry
        // would be ignored and the hero would not be swimming.
        wait(0.1f);
        v->onTriggerEnter(heroShape);
        EXPECT_TRUE(hero->getIsNuota());
        EXPECT_FALSE(v->is_delayControlExit);
        // Set through the mover's method and not by writing textOxigen, because the exit judges by
        // the text on display.
        mover->settaOxygen(c.oxygen);
        v->onTriggerExit(heroShape);
        EXPECT_FALSE(hero->getIsNuota());
        EXPECT_FLOAT_EQ(mover->textOxigen, c.after);
        EXPECT_EQ(hero->jumpCount, 0);
    }
}

TEST_F(SwimmingVolumes, AnUnreadableOxygenTextCountsAsNone) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    v->onTriggerEnter(heroShape);
    // The number and the text are made to disagree. Had the number decided, 40 would have been
    // kept; ending at 25 shows that the exit reads the text.
    mover->textOxigen = 40;
    counter->text = "";
    v->onTriggerExit(heroShape);
    EXPECT_FLOAT_EQ(mover->textOxigen, 25);
}

// An exit raises delay_exit for 0.08 s, and during that time neither entering nor staying starts a
// swim. Once it has lapsed, a stay is enough, so a hero who came back too early still gets to swim
// without leaving and entering again.
TEST_F(SwimmingVolumes, ReentryWaitsForTheExitWindow) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    v->onTriggerEnter(heroShape);
    v->onTriggerExit(heroShape);
    ASSERT_TRUE(v->delay_exit);
    v->onTriggerEnter(heroShape);
    v->onTriggerStay(heroShape);
    EXPECT_FALSE(hero->getIsNuota()) << "within 0.08 s";
    wait(0.1f);
    EXPECT_FALSE(v->delay_exit);
    v->onTriggerStay(heroShape);
    EXPECT_TRUE(hero->getIsNuota());
}

TEST_F(SwimmingVolumes, ExitSoundsAlternateFromTheFirst) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    ASSERT_EQ(played("snd_uscita_in_acqua"), 1u) << "each clip is played once at load";
    // Two full turns of the alternation. The play at load does not count as a turn, so the first
    // real exit still uses the first clip.
    const char* expected[] = {"snd_uscita_in_acqua", "snd_uscita_in_acqua_2", "snd_uscita_in_acqua", "snd_uscita_in_acqua_2"};
    for (const char* clip : expected) {
        SCOPED_TRACE(clip);
        wait(0.1f);
        v->onTriggerEnter(heroShape);
        // Counted after the entry and before the exit, so the differences below hold just the
        // sounds of this exit.
        const std::size_t first = played("snd_uscita_in_acqua"), second = played("snd_uscita_in_acqua_2");
        v->onTriggerExit(heroShape);
        EXPECT_EQ(played("snd_uscita_in_acqua") - first, std::string(clip) == "snd_uscita_in_acqua" ? 1u : 0u);
        EXPECT_EQ(played("snd_uscita_in_acqua_2") - second, std::string(clip) == "snd_uscita_in_acqua_2" ? 1u : 0u);
    }
}

// The two exits have different conditions. The 3D one acts on a swimming hero and otherwise leaves
// both the delay and counterUscite alone; the 2D one ends the swim, puts out the ball and starts
// the delay whether he was swimming or not.
TEST_F(SwimmingVolumes, ExitsOfBothKinds) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    v->onTriggerExit(heroShape);
    EXPECT_FALSE(v->delay_exit) << "a 3D exit while not swimming does nothing";
    EXPECT_EQ(v->counterUscite, 0);

    engine::Collider2D& body = shape2D("CollisionTagPlayer");
    for (bool swimming : {true, false}) {
        SCOPED_TRACE(swimming ? "swimming" : "not swimming");
        // Lets the delay of the previous round run out, so that a raised delay_exit at the end was
        // set by this exit.
        wait(0.1f);
        hero->isNuota = swimming;
        hero->sferaFuoco = true;
        v->onTriggerExit2D(body);
        EXPECT_FALSE(hero->getIsNuota());
        EXPECT_FALSE(hero->sferaFuoco);
        EXPECT_TRUE(v->delay_exit);
    }
}

TEST_F(SwimmingVolumes, BurningBallGoesOutSilentlyOnEntryLoudlyWhileStaying) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    hero->sferaFuoco = true;
    const std::size_t before = played(z_nomi::snd_exp_palletta);
    v->onTriggerEnter(heroShape);
    EXPECT_FALSE(hero->sferaFuoco);
    EXPECT_EQ(played(z_nomi::snd_exp_palletta), before);
    // One play at load plus one for this entry.
    EXPECT_EQ(played("snd_entrata_in_acqua"), 2u);

    // Swimming is ended by hand, not through an exit. That leaves no delay running, so the stay
    // below is free to act at once.
    hero->isNuota = false;
    hero->sferaFuoco = true;
    v->onTriggerStay(heroShape);
    EXPECT_FALSE(hero->sferaFuoco);
    // The explosion belongs to the stay: the entry above put the ball out without adding to this
    // count.
    EXPECT_EQ(played(z_nomi::snd_exp_palletta), before + 1);
    EXPECT_EQ(played("snd_entrata_in_acqua"), 2u) << "staying makes no entry sound";
}

// On exit the player object is set upright and turned to 180 degrees around y for left or 0 for
// right, and the mover object loses its rotation altogether.
TEST_F(SwimmingVolumes, ExitTurnsTheHeroToHisFacing) {
    WaterEnterExit* v = volume();
    engine::Collider& heroShape = shape3D("Player");
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        wait(0.1f);
        v->onTriggerEnter(heroShape);
        // Tilted after the entry, so it is the exit that has to remove these angles.
        moverObject->setEulerAngles({0, 0, 40});
        playerObject->setEulerAngles({30, 0, 10});
        hero->haRuotato = left;
        v->onTriggerExit(heroShape);
        EXPECT_NEAR(playerObject->eulerAngles().y, left ? 180 : 0, 1e-3f);
        EXPECT_NEAR(playerObject->eulerAngles().x, 0, 1e-3f);
        EXPECT_TRUE(moverObject->rotation() == engine::Quaternion::identity());
    }
}

// The hero is not swimming here, so the gain does not depend on being in water: 10 + 5 = 15, and
// oldOxigenTime moves along to 15.
TEST_F(SwimmingVolumes, OxygenBubbleAddsFiveSecondsAnywhere) {
    auto* bubble = zone<OxygenCollider>("bolla_ossigeno");
    ASSERT_FALSE(hero->getIsNuota());
    mover->textOxigen = 10;
    // Raised beforehand so that the bubble lowering it can be seen.
    mover->isAddOx = true;
    bubble->onTriggerEnter(shape3D("Player"));
    EXPECT_FLOAT_EQ(mover->textOxigen, 15);
    EXPECT_EQ(mover->oldOxigenTime, 15);
    EXPECT_FALSE(mover->isAddOx);
    // The bubble is used up by the touch; its object is looked for after a step, when the removal
    // has taken effect.
    game.step(kStep);
    EXPECT_TRUE(named("bolla_ossigeno").empty());
}

// The control flag is up while terrain touches the guard. When the terrain leaves and the hero is
// swimming, the change back is not made at once but left to a delayed call of withDelay.
TEST_F(SwimmingVolumes, TerrainGuardKeepsTheBodySize) {
    auto* guard = zone<PreEnterWater>("pre_acqua");
    engine::Collider& ground = shape3D("terrain");
    guard->onTriggerEnter(ground);
    EXPECT_TRUE(mover->getIsControlWater());
    hero->isNuota = true;
    guard->onTriggerExit(ground);
    EXPECT_FALSE(mover->getIsControlWater());
    EXPECT_TRUE(mover->isInvoking("withDelay")) << "a swimmer shrinks again";
    // The flag is down at this point, so a hero's shape wrongly taken for terrain would show up as
    // a raised flag.
    guard->onTriggerEnter(shape3D("Player"));
    EXPECT_FALSE(mover->getIsControlWater()) << "terrain only";
}

// The hero stands at y 0.1 (his object at about 1.1); the water's top marker sits at the given height.
class WaterActivity : public WaterScene {
protected:
    // Builds the water, its height marker and the switch, then takes one step so the switch starts
    // with its references set. The switch stands at 300, 300, away from the hero, so touches come
    // from direct calls in the tests.
    WaterControActive* activity(float top) {
        surface = water(10, 0, top);
        SceneObject* marker = game.createObject("livello_acqua");
        marker->setPosition({0, top, 0});
        SceneObject* o = game.createObject("attivita_acqua");
        o->setPosition({300, 300, 0});
        auto* a = o->addComponent<WaterControActive>();
        a->water = &surface->object();
        a->levlWater_UP_Position = marker;
        game.step(kStep);
        return a;
    }
    // Reads surface, so activity() must have run first. The switch turns the water's own object on
    // and off, hence its own flag is what counts.
    bool shown() const { return surface->object().activeSelf(); }
    Water* surface = nullptr;
};

TEST_F(WaterActivity, HiddenHalfASecondAfterLoadBesideTheHero) {
    WaterControActive* a = activity(hero->object().position().y);
    // Gives node 5 some speed, so that finding 0 later proves the water was put to rest before it
    // was hidden.
    surface->Splash(5, 1);
    // The look is due at 0.5 s: 0.4 s stops short of it, and the further 0.2 s passes it.
    gameWait(0.4f);
    EXPECT_TRUE(shown());
    gameWait(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(surface->velocities[5], 0) << "put back to rest before hiding";
    EXPECT_FALSE(a->isOVerCall);
}

// Out of the band of 2 units around the top, the first look moves to 5 s later.
TEST_F(WaterActivity, OutOfTheBandTheLookComesFiveSecondsLater) {
    WaterControActive* a = activity(hero->object().position().y + 2.5f);
    gameWait(0.6f);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(a->isOVerCall);
    EXPECT_FALSE(a->isInWater);
    // 0.6 s and 4.5 s make 5.1 s, so the look falls 5 s after the switch started, not 5 s after
    // the half-second mark, which would be 5.5 s.
    gameWait(4.5f);
    EXPECT_FALSE(shown());
}

// A look that finds a swimmer leaves the water shown and books another look, so hiding is put off
// for as long as he swims. The looks here come at about 5 s and 10 s, and he stops swimming
// between them.
TEST_F(WaterActivity, SwimmingBelowTheBandKeepsItLookingEveryFiveSeconds) {
    WaterControActive* a = activity(hero->object().position().y + 3);
    hero->isNuota = true;
    gameWait(0.6f);
    EXPECT_TRUE(a->isOVerCall);
    gameWait(4.6f);
    EXPECT_TRUE(shown()) << "the look at 5 s keeps it for a swimmer";
    EXPECT_TRUE(a->isOVerCall) << "and the next one is scheduled";
    hero->isNuota = false;
    gameWait(5);
    EXPECT_FALSE(shown()) << "the look 5 s later hides it";
}

// The water is first left to hide, so the entry has something to bring back. The entry then holds
// it for 5 s: still there after 4.8 s, gone after 5.2 s.
TEST_F(WaterActivity, EnteringTheVolumeShowsItForFiveSeconds) {
    WaterControActive* a = activity(hero->object().position().y);
    gameWait(0.6f);
    ASSERT_FALSE(shown());
    a->onTriggerEnter(shape3D("Player"));
    EXPECT_TRUE(shown());
    EXPECT_TRUE(a->isInWater);
    gameWait(4.8f);
    EXPECT_TRUE(shown());
    gameWait(0.4f);
    EXPECT_FALSE(shown());
    a->onTriggerStay(shape3D("Player"));
    EXPECT_TRUE(shown()) << "staying shows it again";
}

// The switch has no water reference. Both the touch and the time at which a look would come must
// pass without an error, and isInWater stays down.
TEST_F(WaterActivity, WithoutAWaterItStaysIdle) {
    auto* a = zone<WaterControActive>("attivita_vuota");
    a->onTriggerEnter(shape3D("Player"));
    gameWait(0.6f);
    EXPECT_FALSE(a->isInWater);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(SwimmingVolumes, SeaBottomBouncesTheHeroAndWakesTheSurfaceTrigger) {
    SceneObject* up = game.createObject("watherUp");
    up->setPosition({300, 300, 0});
    auto* surfaceTrigger = up->addComponent<CollisionWatherUP>();
    hero->waterUpObject = surfaceTrigger;
    // Puts the stored bottom height 0.5 above the hero, which is too near for the surface trigger
    // to wake.
    hero->fondoPositionUp = hero->object().position().y + 0.5f;
    auto* bottom = zone<collision_fondo_marno>("fondo_marino");
    // Put to sleep through its own method first, so that the test can watch it being woken.
    surfaceTrigger->deActvieObj();
    ASSERT_FALSE(up->activeSelf());
    hero->jump = true;
    hero->jumpCount = 2;
    // Cleared so that the value read afterwards is this push alone.
    mover->JForce = 0;
    bottom->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_FALSE(hero->jump);
    EXPECT_EQ(hero->jumpCount, 0);
    // A force of 350 acting for one physics step.
    EXPECT_NEAR(mover->JForce, 350 * kStep, 1e-3f) << "the mover, which places the hero, takes the push";
    EXPECT_GT(pushedSpeedY(), 0);
    EXPECT_FALSE(up->activeSelf()) << "within a unit of the bottom the trigger stays off";
    // Now the hero is a full unit above the stored height. The trigger wakes during the following
    // step, without another touch of the bottom.
    hero->fondoPositionUp = hero->object().position().y - 1;
    game.step(kStep);
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(surfaceTrigger->getActiveObj());
}

}  // namespace
