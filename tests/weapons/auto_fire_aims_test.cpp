// The turret's missile takes the whole degrees of the turret's angle in every
// quarter, downward aims included.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ProjectileScene.h"
#include "weapons/AutoFire.h"
#include "weapons/AutoFireProiectile.h"

namespace shottest {
namespace {

class AutoFireAims : public ProjectileScene {
protected:
    // The missile template is written before the test body runs, so it is there by the time a
    // turret fires.
    AutoFireAims() {
        dir.write("resources/Proiettili/missile1_autofire.json",
                  R"({"type": "template", "object": {"name": "missile1_autofire", "components": [{"class": "AutoFireProiectile"}]}})");
        makeHero(false);
    }
};

TEST_F(AutoFireAims, MissilesFlyAtTheTurretsWholeDegrees) {
    struct Row {
        const char* name;
        float turret;  // degrees about z, as set on the turret
        // Fractions are dropped, not rounded: 359.5 gives 359. A negative turret angle is brought
        // into the full turn first, so -89.5 becomes 270.5 and then 270.
        int angle;     // whole degrees the missile flies at, 0..359
    };
    const std::vector<Row> rows = {
        {"up and right", 45.7f, 45},  {"straight up", 90, 90},        {"up and left", 135.2f, 135},
        {"left", 180, 180},           {"down and left", 200.5f, 200}, {"straight down", 270, 270},
        {"down, a hair over", 270.4f, 270}, {"down and right", 315.9f, 315}, {"just under a turn", 359.5f, 359},
        {"negative", -89.5f, 270},    {"right", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SceneObject* t = game.createObject("turret");
        t->setPosition({1, 2, 5});
        auto* turret = t->addComponent<AutoFire>();
        // A frame passes before the angle is set by hand, so the new turret's start-up is already
        // over.
        game.step(kFrame);
        t->setEulerAngles({0, 0, row.turret});
        turret->Fire();
        game.step(kFrame);
        AutoFireProiectile* m = nullptr;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->isPresent())
                if (auto* c = o->getComponent<AutoFireProiectile>(); c && c->targetCannon.get() == t) m = c;
        ASSERT_NE(m, nullptr);
        // The stored angle is the flight direction less a quarter turn: flying at 45 is kept as
        // -45, flying right at 0 as -90.
        EXPECT_EQ(m->angle, row.angle - 90);
        const float rad = static_cast<float>(row.angle) * engine::kDeg2Rad;
        EXPECT_NEAR(m->dir.x, std::cos(rad), 1e-5f);
        EXPECT_NEAR(m->dir.y, std::sin(rad), 1e-5f);
        const float z = m->object().eulerAngles().z;
        // The remainder folds the difference into -180 to 180, so 359.9999 and 0 count as close.
        EXPECT_NEAR(std::remainder(z - static_cast<float>(row.angle), 360.0f), 0, 1e-3f);
        engine::SceneObject::destroy(t);
        engine::SceneObject::destroy(m->gameObject());
        // This frame lets the removals take effect before the next row creates its own turret.
        game.step(kFrame);
    }
}

}  // namespace
}  // namespace shottest
