// The automatic turret: target choice, range, aim cycle and its missiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ProjectileScene.h"
#include "weapons/AutoFire.h"
#include "weapons/AutoFireProiectile.h"

namespace shottest {
namespace {

class AutoFireTest : public ProjectileScene {
protected:
    AutoFireTest() {
        dir.write("resources/Proiettili/missile1_autofire.json",
                  R"({"type": "template", "object": {"name": "missile1_autofire", "components": [{"class": "AutoFireProiectile"}]}})");
        // Kept because the turn correction depends on the hero's isMotoscafo flag, which a test
        // switches.
        hero = makeHero(false);
    }
    SceneObject* enemy(const std::string& name, Vector3 at) {
        SceneObject* e = game.createObject(name);
        e->setTag("EnemyTipe");
        e->setPosition(at);
        return e;
    }
    AutoFire* turret(Vector3 at = {0, 0, 0}) {
        SceneObject* t = game.createObject("turret");
        t->setPosition(at);
        return t->addComponent<AutoFire>();
    }
    // Templates can carry the same component, so they are skipped to count just the missiles in
    // flight.
    std::vector<AutoFireProiectile*> missiles() const {
        std::vector<AutoFireProiectile*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate())
                if (auto* m = o->getComponent<AutoFireProiectile>()) out.push_back(m);
        return out;
    }
    // Turns an angle of 0 to 360 into one around zero, so a slight downward aim such as 358 reads
    // as -2.
    static float signedZ(const SceneObject& o) {
        float a = o.eulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
    CharacterMove* hero = nullptr;
};

TEST_F(AutoFireTest, TurnCorrectionOnFootAndOnTheMotorboat) {
    struct Case {
        const char* name;
        bool boat;
        float turn;
    };
    const Case cases[] = {{"on foot", false, 2}, {"on the motorboat", true, 7}};
    AutoFire* t = turret();
    game.step(kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->isMotoscafo = c.boat;
        // The direction points straight along x, an angle of 0, so the angle left on the turret is
        // the correction itself.
        t->setDirection({20, 0});
        EXPECT_NEAR(signedZ(t->object()), c.turn, 1e-3);
    }
}

TEST_F(AutoFireTest, FiresOnlyWithinRange) {
    struct Case {
        const char* name;
        float x;
        bool fires;
    };
    const Case cases[] = {{"35 is out of range", 35, false}, {"34.9 is in range", 34.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* e = enemy("enemy", {c.x, 0, 0});
        AutoFire* t = turret();
        // Both cases run in one scene, so new missiles are measured against the number already
        // there.
        const std::size_t before = missiles().size();
        for (int i = 0; i < 60; ++i) game.step(kFrame);
        EXPECT_EQ(missiles().size() > before, c.fires);
        // Silences this turret and takes its enemy out of the target search, so that neither
        // affects the second case.
        t->object().setActive(false);
        e->setTag("Untagged");
    }
}

TEST_F(AutoFireTest, AimsAtCentreAboveBelowInTurn) {
    enemy("enemy", {20, 0, 0});
    AutoFire* t = turret();
    game.step(kFrame);
    // The aim goes centre, above, below and back to centre. For an enemy 20 away, a rise of 0.8 is
    // about 2.29 degrees. With the correction of 2 on foot the turret stands at about 4.29, and at
    // about -0.29 for the aim below.
    const float rises[] = {0, 0.8f, -0.8f, 0};
    for (float rise : rises) {
        SCOPED_TRACE(rise);
        // Clearing the timer makes the next frame take the next aim without waiting out the
        // interval.
        t->timerFire = 0;
        game.step(kFrame);
        EXPECT_NEAR(signedZ(t->object()), std::atan2(rise, 20.0f) * engine::kRad2Deg + 2, 1e-3);
    }
}

TEST_F(AutoFireTest, MissileFliesAlongTheTurretsWholeDegrees) {
    // The depth of 5 differs from the missile's, which is checked to start at 0 whatever the
    // turret's own depth.
    AutoFire* t = turret({1, 2, 5});
    game.step(kFrame);
    t->object().setEulerAngles({0, 0, 45.7f});
    t->Fire();
    game.step(kFrame);
    std::vector<AutoFireProiectile*> ms = missiles();
    ASSERT_EQ(ms.size(), 1u);
    const Vector3 p0 = ms[0]->object().position();
    EXPECT_FLOAT_EQ(p0.z, 0);
    // The turret's 45.7 degrees lose their fraction on the way to the missile.
    EXPECT_NEAR(signedZ(ms[0]->object()), 45, 1e-3);
    for (int i = 0; i < 60; ++i) game.step(kFrame);
    const Vector3 p1 = ms[0]->object().position();
    // Sixty frames cover 30 units, half a unit a frame.
    EXPECT_NEAR((p1 - p0).magnitude(), 30, 0.1);
    // The heading is worked out from the distance travelled, so it tests the real path and not
    // just the angle the missile is drawn at.
    EXPECT_NEAR(std::atan2(p1.y - p0.y, p1.x - p0.x) * engine::kRad2Deg, 45, 1e-2);
}

// Both enemies are exactly 10 away, so the answer depends on the order of collection: a later one
// must be strictly nearer to replace the first.
TEST_F(AutoFireTest, TieGoesToTheFirstCollectedAndNamesAreKept) {
    SceneObject* a = enemy("enemy_a", {10, 0, 0});
    SceneObject* b = enemy("enemy_b", {-10, 0, 0});
    AutoFire* t = turret();
    game.step(kFrame);
    EXPECT_EQ(t->getEnemyPiuVicino(), a);
    // Searching for a target must leave the enemies' names untouched.
    EXPECT_EQ(a->name(), "enemy_a");
    EXPECT_EQ(b->name(), "enemy_b");
}

}  // namespace
}  // namespace shottest
