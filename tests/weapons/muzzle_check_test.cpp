// The muzzle-inside-terrain check and the bullet stopper.
#include <gtest/gtest.h>

#include <vector>

#include "ProjectileScene.h"
#include "engine/path_terrain.h"
#include "weapons/CheckFire.h"
#include "weapons/PosizionePistolaIsInner.h"
#include "weapons/bullet_one_collider.h"

namespace shottest {
namespace {

// The path is local to the piece, so with the piece at x = 10 the square covers 10 to 11 across
// and 0 to 1 up. That is why 10.5 is inside while 9.5 and 11.5 are not.
TEST(MuzzleCheckPolygon, UnitSquareAtTenHoldsOnlyWhatIsInside) {
    engine::Game game;
    SceneObject* piece = game.createObject("piece");
    piece->setPosition({10, 0, 0});
    const std::vector<engine::Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The flag picks the coordinate: true gives the x values, false the y values. Both lists keep
    // the order of the path, so equal indexes form one corner.
    const auto xs = PosizionePistolaIsInner::getVertXY(square, true, *piece);
    const auto ys = PosizionePistolaIsInner::getVertXY(square, false, *piece);
    struct Case {
        const char* name;
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {"centre", 10.5f, 0.5f, true},
        {"right of it", 11.5f, 0.5f, false},
        {"left of it", 9.5f, 0.5f, false},
        {"above it", 10.5f, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PosizionePistolaIsInner::isInPolyhonArea(xs, ys, c.x, c.y), c.inside);
    }
    EXPECT_FALSE(PosizionePistolaIsInner::isInPolyhonArea({}, {}, 10.5f, 0.5f)) << "empty path";
}

// The marker's own vertex lists end with an extra 0; its test is the muzzle check's.
TEST(MuzzleCheckPolygon, MarkerListsEndWithAZero) {
    // Already at 10 to 11, because this version takes no object and adds no position.
    const std::vector<engine::Vector2> square{{10, 0}, {11, 0}, {11, 1}, {10, 1}};
    EXPECT_EQ(CheckFire::getVertXY(square, true), (std::vector<float>{10, 11, 11, 10, 0}));
    EXPECT_EQ(CheckFire::getVertXY(square, false), (std::vector<float>{0, 0, 1, 1, 0}));
    // The closing 0 is added even when there are no points.
    EXPECT_EQ(CheckFire::getVertXY({}, true), (std::vector<float>{0}));
    // Just the four corners, without the closing 0 that getVertXY would add.
    const std::vector<float> xs{10, 11, 11, 10}, ys{0, 0, 1, 1};
    EXPECT_TRUE(CheckFire::isInPolyhonArea(xs, ys, 10.5f, 0.5f));
    EXPECT_FALSE(CheckFire::isInPolyhonArea(xs, ys, 11.5f, 0.5f));
}

class MuzzleCheck : public ProjectileScene {
protected:
    // Declared up front because the stopper test gives this tag to a shot.
    MuzzleCheck() { game.settings().declareTag("bullet_pistol_one"); }
};

// The shot starts inside the square in both cases; only the muzzle moves. So it is the hero's
// muzzle position that decides, and a shot whose muzzle is at 11.5 survives although it is itself
// in the ground.
TEST_F(MuzzleCheck, ShotFiredFromInsideTheGroundExplodesAtItsSensor) {
    struct Case {
        const char* name;
        Vector3 muzzle;
        bool ends;
    };
    const Case cases[] = {{"muzzle inside", {10.5f, 0.5f, 0}, true}, {"muzzle outside", {11.5f, 0.5f, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove* hero = makeHero(false);
        SceneObject* muzzle = game.createObject("muzzle");
        muzzle->setPosition(c.muzzle);
        hero->pistol1_position = muzzle;
        SceneObject* piece = game.createObject("piece");
        piece->setTag("terrain");
        piece->setPosition({10, 0, 0});
        piece->addComponent<engine::PathTerrain>()->pathVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        auto* ground = piece->addComponent<engine::BoxCollider>();
        CollisioneMissile* m = started("proiettile_pistol", {10.5f, 0.5f, 0});
        engine::Ref<SceneObject> shotRef = &m->object();
        SceneObject* sensor = game.createObject("sensor", &m->object());
        auto* check = sensor->addComponent<PosizionePistolaIsInner>();
        // Lets the sensor's check start before the contact is handed to it.
        game.step(kFrame);
        check->onTriggerStay(*ground);
        // The removal shows only after a further step.
        game.step(kFrame);
        EXPECT_EQ(!shotRef, c.ends);
        // Takes this hero out of the way, so that a search by name or among active objects in the
        // next case does not meet two of them.
        hero->object().setName("old_player");
        hero->object().setActive(false);
    }
}

TEST_F(MuzzleCheck, StopperEndsPistolShotsOnly) {
    SceneObject* stopperObject = game.createObject("stopper");
    auto* stopper = stopperObject->addComponent<bullet_one_collider>();
    CollisioneMissile* pistol = started("proiettile_pistol");
    pistol->object().setTag("bullet_pistol_one");
    CollisioneMissile* other = started("proiettile_rocket");
    engine::Ref<SceneObject> pistolRef = &pistol->object();
    engine::Ref<SceneObject> otherRef = &other->object();
    auto* pistolShape = pistol->object().addComponent<engine::BoxCollider>();
    auto* otherShape = other->object().addComponent<engine::BoxCollider>();
    // The rocket goes first, so its survival is not due to the stopper having been used up.
    stopper->onTriggerEnter(*otherShape);
    stopper->onTriggerEnter(*pistolShape);
    // A second contact before the step that removes the shot: being asked twice must still end in
    // a plain removal.
    stopper->onTriggerStay(*pistolShape);
    game.step(kFrame);
    EXPECT_FALSE(pistolRef);
    EXPECT_TRUE(otherRef);
}

}  // namespace
}  // namespace shottest
