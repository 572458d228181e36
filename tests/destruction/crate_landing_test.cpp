// The hero against a crate: the landing reset on top, the push animation at a side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/CassaLatoCheTocca.h"
#include "HeroScene.h"

using namespace herotest;

namespace {

class CrateLanding : public HeroScene {};

}  // namespace

TEST_F(CrateLanding, TheHeroLandsOnTheCrateOnlyWellAboveItsCentre) {
    ground();
    buildHero();
    settle();
    SceneObject* crate = box("Cassa", {10, 0.5f, 0}, {2, 2, 2}, "terrain");
    SceneObject* centre = child(crate, "centro");
    centre->setPosition({10, 0.5f, 0});
    auto* sides = crate->addComponent<CassaLatoCheTocca>();
    sides->centerCassa = centre;
    sides->player = hero;
    // The hero's shape as the contact reports it.
    SceneObject* shape = box("heroShape", {10, 3, 0}, {1, 2, 1}, "Player");
    game.step(kFrame);

    struct Case {
        const char* name;
        int jumpCount;
        float heroAbove;  // the hero's y above the crate's centre
        float contactY;   // relative to the hero's shape centre
        bool reset;
    };
    const std::vector<Case> cases = {
        {"airborne, well above", 1, 2.5f, -1, true},
        {"airborne, at 2.12 exactly", 1, 2.12f, -1, false},
        {"airborne, too low", 2, 2.0f, -1, false},
        {"contact above the hero's centre", 1, 2.5f, 1, false},
        {"grounded", 0, 2.5f, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->jumpCount = c.jumpCount;
        hero->jump = c.jumpCount > 0;
        playerObject->setPosition({10, 0.5f + c.heroAbove, 0});
        engine::Collision hit;
        hit.collider = shape->getComponent<engine::BoxCollider>();
        hit.gameObject = shape;
        hit.contactCount = 1;
        hit.contactPoints[0].point = {10, 3 + c.contactY, 0};
        sides->controllaCollisione(hit);
        EXPECT_TRUE(sides->isInCollision);
        EXPECT_EQ(hero->jumpCount == 0 && c.jumpCount > 0, c.reset);
    }
}
