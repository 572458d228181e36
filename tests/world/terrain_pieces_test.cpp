// One-way terrain pieces and wall zones against a real hero.
#include <gtest/gtest.h>

#include "engine/physics3d.h"
#include "weapons/CollisioneMissile.h"
#include "world/ControlExitTerrainY.h"
#include "world/ExitTerrainLaterale.h"
#include "world/TerrainY.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Fixture for terrain that can be passed from below and stood on from above. The tests set the
// hero's height or hand a tagged shape to a callback, then look at the piece's trigger flag and
// tag and at the hero's state.
class TerrainPieces : public HeroScene {
protected:
    // The tags are declared before any piece or shape is given one, and the hero gets ground and
    // time to settle before a test moves him.
    TerrainPieces() {
        game.settings().declareTag("MovingPlatform");
        game.settings().declareTag("CollisionTagPlayer");
        game.settings().declareTag("bullet_pistol_one");
        buildHero({-50, 1.1f, 0});
        ground();
        settle(2);
    }
    // A piece at height 10, far from the hero so that only the tests move him.
    TerrainY* piece(bool moving = false) {
        // Puts the hero back below the piece. An earlier case may have left him at 11.8, where a
        // new piece would turn solid on its first step.
        playerObject->setPosition({-50, 1.1f, 0});
        SceneObject* o = box("platform", {-50, 10, 5}, {4, 0.5f, 1}, "Untagged");
        auto* t = o->addComponent<TerrainY>();
        // Set before the first step, so the piece already knows its mode when it starts.
        t->isRuntimeElevator = moving;
        game.step(kFrame);
        return t;
    }
    // Makes a new trigger box at x 200, clear of the hero and the pieces, so it takes part just
    // through the callback it is handed to.
    engine::Collider* shape(const std::string& tag) {
        SceneObject* o = boxObject(game, "shape_" + tag, {200, 0, 0}, {1, 1, 1});
        o->setTag(tag);
        auto* c = o->getComponent<engine::BoxCollider>();
        c->isTrigger = true;
        return c;
    }
    // The hero's height as the piece reads it, then one physics step of the piece alone.
    void heroAt(TerrainY* t, float y) {
        // The piece's step is called directly. A full game step would also run the hero's own
        // movement and could shift him off the height under test.
        playerObject->setPosition({-50, y, 0});
        t->fixedUpdate();
    }
};

TEST_F(TerrainPieces, SwitchesByTheHeroHeightWithABandBetween) {
    struct Case {
        const char* name;
        bool moving;
        std::vector<float> heights;
        bool solid;
    } cases[] = {
        {"starts passable", false, {}, false},
        {"exactly at the upper height: solid", false, {11.8f}, true},
        {"just below the upper height: still passable", false, {11.79f}, false},
        {"exactly at the lower height: passable again", false, {11.8f, 8.3f}, false},
        {"between the heights keeps solid", false, {11.8f, 9.0f}, true},
        {"between the heights keeps passable", false, {11.8f, 8.3f, 11.0f}, false},
        {"moving mode: 8.3 is inside the band", true, {11.8f, 8.3f}, true},
        {"moving mode: passable at -2.5", true, {11.8f, 7.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainY* t = piece(c.moving);
        auto* box = t->getComponent<engine::BoxCollider>();
        EXPECT_FLOAT_EQ(t->limite, 11.8f);
        for (float y : c.heights) heroAt(t, y);
        EXPECT_FLOAT_EQ(t->limiteDown, c.moving ? 7.5f : 8.3f);
        EXPECT_EQ(!box->isTrigger, c.solid);
        // The tag changes together with the trigger flag, so other code can tell by tag whether
        // the piece can be stood on.
        EXPECT_EQ(t->object().tag(), c.solid ? "MovingPlatform" : "Untagged");
        // Removed at once, so the next case does not run with two pieces in the same place.
        SceneObject::destroyImmediate(&t->object());
    }
}

// The tag a piece has in the level does not count as its state. It starts passable in spite of the
// solid tag, and height 12 then switches it as usual.
TEST_F(TerrainPieces, PieceTaggedSolidInTheLevelStillTurnsSolid) {
    SceneObject* o = box("platform", {-50, 10, 5}, {4, 0.5f, 1}, "MovingPlatform");
    auto* t = o->addComponent<TerrainY>();
    game.step(kFrame);
    EXPECT_TRUE(o->getComponent<engine::BoxCollider>()->isTrigger);
    heroAt(t, 12);
    EXPECT_FALSE(o->getComponent<engine::BoxCollider>()->isTrigger);
}

TEST_F(TerrainPieces, AlwaysSolidPieceNeverSwitches) {
    SceneObject* o = box("platform", {-50, 10, 5}, {4, 0.5f, 1}, "Untagged");
    auto* t = o->addComponent<TerrainY>();
    // Has to be set before the first step. Height 0 lies far below the lower limit, where an
    // ordinary piece would be passable.
    t->isSolid = true;
    game.step(kFrame);
    heroAt(t, 0);
    EXPECT_FALSE(o->getComponent<engine::BoxCollider>()->isTrigger);
}

// Above or below is judged against the piece at height 10. From 10.5 the burning ball ends and the
// jump count of 2 stays; from 9.5 the ball goes on and the count returns to 0.
TEST_F(TerrainPieces, BurningBallFromAboveEndsWithoutTheLandingReset) {
    struct Case {
        const char* name;
        float heroY;
        bool ballAfter;
        bool landingReset;
    } cases[] = {
        {"from above: ball ends, no reset", 10.5f, false, false},
        {"from below: ball kept, reset", 9.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainY* t = piece();
        // Must follow piece(), which moves the hero down to 1.1.
        playerObject->setPosition({-50, c.heroY, 0});
        hero->sferaFuoco = true;
        hero->jumpCount = 2;
        t->onTriggerEnter(*shape("CollisionTagPlayer"));
        EXPECT_EQ(hero->sferaFuoco, c.ballAfter);
        EXPECT_EQ(hero->jumpCount == 0, c.landingReset);
        hero->sferaFuoco = false;
        SceneObject::destroyImmediate(&t->object());
    }
}

// The tag \"Player\" is not enough here: the entry reacts to \"CollisionTagPlayer\", so both the
// ball and the jump count stay as they were.
TEST_F(TerrainPieces, OtherShapesAreIgnoredOnEntry) {
    TerrainY* t = piece();
    hero->sferaFuoco = true;
    hero->jumpCount = 2;
    t->onTriggerEnter(*shape("Player"));
    EXPECT_TRUE(hero->sferaFuoco);
    EXPECT_EQ(hero->jumpCount, 2);
    hero->sferaFuoco = false;
}

TEST_F(TerrainPieces, LeavingAWallZoneEndsTheClingAndExplodesShots) {
    SceneObject* zone = boxObject(game, "wall", {100, 0, 0}, {1, 4, 1});
    auto* exit = zone->addComponent<ExitTerrainLaterale>();
    game.step(kFrame);

    // The cling flag and both side jumps are raised first, so that the exit has something to
    // clear.
    mover->setIsInLateraTerrain(true);
    hero->jumpLeft = hero->jumpRight = true;
    exit->onTriggerExit(*shape("Player"));
    EXPECT_FALSE(mover->IsInLateralTerrain());
    EXPECT_FALSE(hero->getJumpLeft());
    EXPECT_FALSE(hero->getJumpRight());

    engine::Collider* bullet = shape("bullet_pistol_one");
    bullet->object().addComponent<CollisioneMissile>();
    // The Ref turns false once the object is destroyed, where a plain pointer would be left
    // dangling and could not be tested.
    engine::Ref<SceneObject> shot(&bullet->object());
    exit->onTriggerExit(*bullet);
    game.step(kFrame);
    EXPECT_FALSE(shot);

    // A plain shape leaving changes nothing.
    mover->setIsInLateraTerrain(true);
    exit->onTriggerExit(*shape("Untagged"));
    EXPECT_TRUE(mover->IsInLateralTerrain());
}

// Entering raises the mover's flag and leaving lowers it, with nothing delayed in either
// direction.
TEST_F(TerrainPieces, ExitZoneFlagFollowsTheHero) {
    SceneObject* zone = boxObject(game, "exitzone", {100, 0, 0}, {1, 4, 1});
    auto* c = zone->addComponent<ControlExitTerrainY>();
    game.step(kFrame);
    engine::Collider* heroShape = shape("Player");
    c->onTriggerEnter(*heroShape);
    EXPECT_TRUE(mover->getIsControlExitTerrainY());
    c->onTriggerExit(*heroShape);
    EXPECT_FALSE(mover->getIsControlExitTerrainY());
}

}  // namespace
