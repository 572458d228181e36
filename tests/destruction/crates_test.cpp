// Crate generators and their list, the crate's runes, blade and shot trigger,
// camera trigger and platform riding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/CassaCollision.h"
#include "destruction/CassaElevator.h"
#include "destruction/CassaGenerator.h"
#include "destruction/CassaLatoCheTocca.h"
#include "destruction/CassaSpadaCollisiom.h"
#include "destruction/ListaGeneratoriCasse.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "tests/destruction/CoinScene.h"
#include "world/CameraPositionSecond.h"
#include "world/FollowPoints.h"

using namespace cointest;

namespace {

// Builds small scenes out of crates, generators, blades and platforms, runs them in fixed frames
// and checks where crates appear, which rune they show and how they are pushed or carried. The
// fixture's constructor registers the crate and smoke templates first, so a generator built later
// has something to copy. Finished crates are then found by the name their copies carry. Touches
// are not left to the physics: a test makes a shape and hands it straight to the component's
// trigger handler, after a step that lets the components start.
class Crates : public CoinScene {
protected:
    Crates() {
        templ("Cassa/CassaGiusta", "[]");
        smoke = game.createTemplate("FumoCassa");
    }
    // The generator stands 3 below its mark, so a crate placed from the generator's own position
    // instead of the mark's would come out 3 too low. The mark is positioned after its parent,
    // since moving the parent later would carry it along.
    CassaGenerator* generator(const std::string& name, Vector3 mark) {
        SceneObject* o = game.createObject(name);
        o->setPosition({mark.x, mark.y - 3, mark.z});
        SceneObject* m = game.createObject("PosizioneCassa", o);
        m->setPosition(mark);
        auto* g = o->addComponent<CassaGenerator>();
        g->posizioneCassa = m;
        g->fumoCassaCreazione = smoke;
        return g;
    }
    // Templates are among the game's objects too, so they are skipped. The match is on the whole
    // name: a copy answers to "CassaGiusta(Clone)", not to "CassaGiusta".
    std::vector<SceneObject*> named(const std::string& n) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == n) out.push_back(o);
        return out;
    }
    std::size_t crates() const { return named("CassaGiusta(Clone)").size(); }
    // A shape of another object that touches the component under test.
    engine::BoxCollider* toucher(const std::string& tag) {
        SceneObject* o = game.createObject("toucher " + tag);
        o->setTag(tag);
        return o->addComponent<engine::BoxCollider>();
    }
    SceneObject* smoke = nullptr;
};

}  // namespace

// The requests come at 0 s and 2 s, so the crates are due at 5 s and 7 s. The counts are read
// about 0.1 s to either side of both moments. A second request that restarted a shared timer would
// leave no crate at 5.1 s.
TEST_F(Crates, EachRequestMakesItsOwnCrateFiveSecondsLater) {
    CassaGenerator* g = generator("GeneratoreCassa", {3, 4, 6});
    step();
    g->instanziaCassa();
    game.runFrames(100, kFrame);  // 2 s
    g->instanziaCassa();
    game.runFrames(145, kFrame);  // 4.9 s after the first
    EXPECT_EQ(crates(), 0u);
    game.runFrames(10, kFrame);  // 5.1 s
    EXPECT_EQ(crates(), 1u);
    game.runFrames(90, kFrame);  // 6.9 s: the second is 5 s after its own request
    EXPECT_EQ(crates(), 1u);
    game.runFrames(10, kFrame);
    EXPECT_EQ(crates(), 2u);
}

TEST_F(Crates, TheCrateStandsAboveTheMarkAtDepthZeroAndTheSmokeAtTheMarksDepth) {
    CassaGenerator* g = generator("GeneratoreCassa", {3, 4, 6});
    step();
    // Calling the creation directly skips the five-second wait. From the mark at (3, 4, 6) the
    // crate goes 2.5 up and to depth 0, while the smoke goes 1 up and keeps depth 6.
    g->CreazioneCassa();
    ASSERT_EQ(crates(), 1u);
    exptest::expectAt(*named("CassaGiusta(Clone)")[0], {3, 6.5f, 0});
    ASSERT_EQ(named("FumoCassa(Clone)").size(), 1u);
    exptest::expectAt(*named("FumoCassa(Clone)")[0], {3, 5, 6});
}

TEST_F(Crates, TheListTakesTheNumberedGeneratorsBelowItsCount) {
    // Created out of order so that the result shows the list sorted by number, not by creation. 9
    // is taken and 10 is not, which pins the upper limit; the bare prefix made next has no number
    // and is not taken either.
    for (int i : {9, 0, 3, 10}) generator(std::string(ListaGeneratoriCasse::kPrefix) + std::to_string(i), {});
    game.createObject("1x-1GeneratoreCassa");
    auto* list = game.createObject("ListaGeneratoriCasse")->addComponent<ListaGeneratoriCasse>();
    step();
    EXPECT_TRUE(list->listaGeneratoriCassa.empty()) << "looked up 1 s after it starts";
    // 55 frames are 1.1 s, just past the lookup.
    game.runFrames(55, kFrame);
    std::vector<std::string> names;
    for (const auto& g : list->listaGeneratoriCassa) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"1x-1GeneratoreCassa0", "1x-1GeneratoreCassa3", "1x-1GeneratoreCassa9"}));
}

// The choice is the largest x strictly below the collider's. At 4 that is g2, although g5 is
// nearer; at 5 the generator on the same x does not count, so it is g2 again. At -20 nothing lies
// to the left and the first entry, g20, is the fallback.
TEST_F(Crates, TheNearestGeneratorOnTheLeftElseTheFirst) {
    auto* list = game.createObject("ListaGeneratoriCasse")->addComponent<ListaGeneratoriCasse>();
    // The list is filled by hand, in an order that is not sorted by x, so the first listed is
    // neither the leftmost nor the last.
    for (float x : {20.0f, -10.0f, 2.0f, 5.0f})
        list->listaGeneratoriCassa.emplace_back(&generator("g" + std::to_string(int(x)), {x, 0, 0})->object());
    SceneObject* collider = game.createObject("collider");
    struct Case {
        const char* name;
        float x;
        const char* chosen;
    };
    const std::vector<Case> cases = {
        {"between two", 4, "g2"},
        {"right of all but one", 6, "g5"},
        {"far right", 100, "g20"},
        {"on a generator's own x", 5, "g2"},
        {"left of all: the first listed", -20, "g20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        collider->setPosition({c.x, 0, 0});
        SceneObject* g = list->getGeneratoreMinorDistance(collider);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->name(), c.chosen);
    }
    // No collider gives no generator; the fallback to the first one does not apply here.
    EXPECT_EQ(list->getGeneratoreMinorDistance(nullptr), nullptr);

    step();
    collider->setPosition({-20, 0, 0});
    list->GeneraCassa(collider);
    // 5.2 s, enough for the generator's five-second delay to run out.
    game.runFrames(260, kFrame);
    ASSERT_EQ(crates(), 1u);
    EXPECT_FLOAT_EQ(named("CassaGiusta(Clone)")[0]->position().x, 20) << "made by the first listed";
}

TEST_F(Crates, RunesFollowTheCratesTurn) {
    struct Case {
        float angle;
        int rune;  // 0: unchanged
    };
    // The angles probe the edges of the bands: 24 still gives rune 2 and 25 gives none. 340 shows
    // that the band around 10 does not reach back below zero.
    const std::vector<Case> cases = {{10, 2}, {340, 0}, {24, 2}, {25, 0}, {270, 1}, {200, 3}, {75, 4}, {250, 0}, {130, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CassaLatoCheTocca::runeForAngle(c.angle), c.rune);
    }

    makeHero(false);
    SceneObject* crate = game.createObject("Cassa");
    SceneObject* face = game.createObject("runa", crate);
    face->addComponent<engine::SpriteRenderer>();
    game.createObject("runa2", face)->addComponent<engine::SpriteRenderer>();
    auto* sides = crate->addComponent<CassaLatoCheTocca>();
    sides->spriteRune1 = face;
    step();
    // An empty sprite is enough, because the checks below compare pointers: both the face and its
    // child must hold this very object.
    sides->rune_2 = std::make_shared<engine::Sprite>();
    crate->setEulerAngles({0, 0, 10});
    step(2);
    EXPECT_EQ(sides->getRunaToccante(), 2);
    EXPECT_EQ(face->getComponent<engine::SpriteRenderer>()->sprite, sides->rune_2);
    EXPECT_EQ(face->child(0)->getComponent<engine::SpriteRenderer>()->sprite, sides->rune_2);
    crate->setEulerAngles({0, 0, 340});
    step(2);
    // The new angle has been read, so the rune that stays at 2 below is kept because no band
    // matches, not because the update was missed.
    EXPECT_NEAR(sides->angleZ, 340, 1e-3f);
    EXPECT_EQ(sides->getRunaToccante(), 2) << "340 degrees is in no band";
}

// A push of 3420 for 0.02 s on a mass of 1 gives 3420 * 0.02 = 68.4. Two pushes would give 136.8,
// so the speed after two strikes in a row tells whether the lock held. A hero facing left turns
// the sign.
TEST_F(Crates, TwoBladeStrikesWithinTheLockPushOnce) {
    struct Case {
        const char* name;
        const char* blade;
        bool facesLeft;
        float gapSeconds;
        float speedX;  // after one physics step; each push is 3420 on a mass of 1 for 0.02 s
    };
    const std::vector<Case> cases = {
        {"sword, right, within the lock", "444", false, 0, 68.4f},
        {"electric blade, left, within the lock", "431", true, 0, -68.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove* h = makeHero(c.facesLeft);
        SceneObject* crate = game.createObject("Cassa");
        auto* body = crate->addComponent<engine::Rigidbody>();
        body->useGravity = false;
        SceneObject* trigger = game.createObject("spada", crate);
        auto* blades = trigger->addComponent<CassaSpadaCollisiom>();
        blades->cassa = crate;
        engine::BoxCollider* blade = toucher(c.blade);
        // Kept far from the crate so that the only strikes are the handler calls below.
        blade->object().setPosition({0, 100, 0});
        step();
        blades->onTriggerEnter(*blade);
        blades->onTriggerEnter(*blade);
        EXPECT_TRUE(blades->disableCollisionSword);
        step();
        EXPECT_NEAR(body->velocity().x, c.speedX, 0.5f);
        // With the step above this makes 0.1 s, twice the length of the lock.
        game.runFrames(4, kFrame);
        EXPECT_FALSE(blades->disableCollisionSword) << "the lock is over after 0.05 s";
        blades->onTriggerEnter(*blade);
        step();
        // The speed is 68.4 again and not the sum of both pushes, so the body's earlier motion
        // must not carry over into a new strike.
        EXPECT_NEAR(body->velocity().x, c.speedX, 0.5f) << "a later strike pushes again, from rest";
        SceneObject::destroy(crate);
        SceneObject::destroy(&h->object());
        SceneObject::destroy(&blade->object());
        // Lets the destroyed objects go before the next case builds its own hero, crate and blade.
        step();
    }
}

// The tag is one that does push when a crate is set, so only the unset crate can explain the
// missing lock.
TEST_F(Crates, ABladeWithNoCrateSetsNoLock) {
    makeHero(false);
    auto* blades = game.createObject("spada")->addComponent<CassaSpadaCollisiom>();
    engine::BoxCollider* blade = toucher("444");
    step();
    blades->onTriggerEnter(*blade);
    EXPECT_FALSE(blades->disableCollisionSword);
}

TEST_F(Crates, TheCameraTriggerStartsItsMoverOnce) {
    SceneObject* target = game.createObject("mover");
    auto* mover = target->addComponent<FollowPoints>();
    // Must be off beforehand, or the checks below could not tell who started the mover.
    mover->isAzioneRun = false;  // a crate-started mover waits in its level
    SceneObject* trig = game.createObject("CassaCollision");
    auto* cc = trig->addComponent<CassaCollision>();
    cc->targetCameraFollowSecond = target;
    engine::BoxCollider* crate = toucher(z_nomi::tag_cassa);
    engine::BoxCollider* other = toucher("Player");
    step();
    cc->onTriggerEnter(*other);
    EXPECT_FALSE(mover->isAzioneRun) << "only a crate";
    cc->onTriggerEnter(*crate);
    EXPECT_TRUE(mover->isAzioneRun);
    EXPECT_TRUE(mover->getIsGiaAzionata());
    // The trigger puts the camera shot on its own object and aims it at the mover, for 5 s.
    auto* shot = trig->getComponent<CameraPositionSecond>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->targetCamera.get(), target);
    EXPECT_FLOAT_EQ(shot->getShotSeconds(), 5);
    // Zero serves as a marker: a second shot would set the time back to 5.
    shot->startCameraPosition(0);
    cc->onTriggerEnter(*crate);
    EXPECT_FLOAT_EQ(shot->getShotSeconds(), 0) << "no second shot once started";
}

TEST_F(Crates, ACrateRidesAMovingPlatform) {
    game.settings().declareTag(z_nomi::movingPlatform);
    SceneObject* crate = game.createObject("Cassa");
    auto* ride = crate->addComponent<CassaElevator>();
    SceneObject* platform = game.createObject("platform");
    platform->setTag(z_nomi::movingPlatform);
    auto* shape = platform->addComponent<engine::BoxCollider2D>();
    SceneObject* wall = game.createObject("wall");
    auto* wallShape = wall->addComponent<engine::BoxCollider2D>();
    step();
    ride->onTriggerEnter2D(*wallShape);
    EXPECT_FALSE(ride->elevator);
    ride->onTriggerEnter2D(*shape);
    EXPECT_TRUE(ride->elevator);
    EXPECT_EQ(crate->parent(), platform);
    // Leaving is not tied to the platform: the wall's shape, which did not set the flag, clears
    // it. The parent is left as it was.
    ride->onTriggerExit2D(*wallShape);
    EXPECT_FALSE(ride->elevator);
    EXPECT_EQ(crate->parent(), platform) << "it stays a child";
}
