// Split shots fired from a projectile's split point, and the red-axe chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectileScene.h"
#include "engine/log.h"
#include "player/CharacterMove.h"

namespace shottest {
namespace {

// Fires split shots from a projectile and counts or measures the copies that appear at given game
// times. The fixture gives the hero a muzzle at (2, 1), while a splitting shot gets its split
// point at (10, 5) and a chosen number of templates. Flags and lists set on the shot before its
// first frame decide whether the splits come one by one, together or not at all. Names matter,
// because copies are counted by a part of their name.
class SplitShots : public ProjectileScene {
protected:
    SplitShots() {
        hero = makeHero(false);
        SceneObject* muzzle = game.createObject("muzzle", &hero->object());
        muzzle->setPosition({2, 1, 0});
        hero->pistol1_position = muzzle;
    }

    SceneObject* shotTemplate(const std::string& name) {
        SceneObject* t = game.createTemplate(name);
        t->addComponent<CollisioneMissile>();
        return t;
    }
    // A splitting projectile with its split point at (10, 5).
    CollisioneMissile* splitter(const std::string& kind, int templates) {
        CollisioneMissile* m = shot(kind, {10, 5, 0});
        m->isSdoppianti = true;
        SceneObject* pader = game.createObject("pader");
        pader->setPosition({10, 5, 0});
        m->positionPader = pader;
        for (int i = 0; i < templates; ++i) m->listaProiettili.push_back(shotTemplate("split_" + std::to_string(i)));
        return m;
    }
    // Templates and inactive objects are left out. Names are matched by part, since a copy's name
    // may carry more than the template's, so the text searched for must not occur in the firing
    // shot's own name: "splitter" does not contain "split_".
    std::size_t copies(const std::string& name) const {
        std::size_t n = 0;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->activeSelf() && o->name().find(name) != std::string::npos) ++n;
        return n;
    }
    // The time is absolute, so rows must be in rising order. The small margin absorbs rounding
    // from adding up steps of 0.01 s.
    void runTo(double t) {
        while (game.time() < t - 1e-6) game.step(0.01f);
    }

    CharacterMove* hero = nullptr;
};

TEST_F(SplitShots, OneAfterTheOtherFiresAtTheirOwnDelays) {
    splitter("splitter", 2);
    struct Case {
        const char* name;
        double t;
        std::size_t first, second;
    };
    // Each shot leaves its clone at the split point and a copy fired from the muzzle.
    const Case cases[] = {
        {"before the first", 0.09, 0, 0},
        {"first at 0.1 s", 0.125, 2, 0},
        {"no third template: nothing at 0.13 s", 0.2, 2, 0},
        {"second at 0.25 s", 0.275, 2, 2},
    };
    // The third shot would fall due at 0.13 s, before the second at 0.25 s, so with two templates
    // that moment passes without a copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runTo(c.t);
        EXPECT_EQ(copies("split_0"), c.first);
        EXPECT_EQ(copies("split_1"), c.second);
    }
}

TEST_F(SplitShots, TogetherWithoutAnglesFiresThreeBelowTheSplitPoint) {
    CollisioneMissile* m = splitter("splitter", 3);
    m->isSdoppiantiContemporanei = true;
    game.step(kFrame);
    struct Case {
        const char* name;
        float speed, angle;
    };
    const Case cases[] = {{"split_0", 65, 3}, {"split_1", 45, -4}, {"split_2", 85, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* clone = nullptr;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name().find(c.name) != std::string::npos) clone = o;
        ASSERT_NE(clone, nullptr);
        // Fired together, a template yields a single copy, without the second one from the muzzle
        // seen in the delayed mode.
        EXPECT_EQ(copies(c.name), 1u);
        auto* cm = clone->getComponent<CollisioneMissile>();
        EXPECT_FLOAT_EQ(cm->speed, c.speed);
        EXPECT_FALSE(cm->isSdoppianti);
        // One unit below the split point, 5 - 1 = 4.
        EXPECT_NEAR(clone->position().y, 4, 1e-3);
        float a = clone->eulerAngles().z;
        // Angles read back in 0..360, so -4 arrives as 356 and is turned back before comparing.
        if (a > 180) a -= 360;
        EXPECT_NEAR(a, c.angle, 1e-3);
    }
}

TEST_F(SplitShots, TogetherWithAnglesAndNoDelaysFiresNothing) {
    CollisioneMissile* m = splitter("splitter", 3);
    m->isSdoppiantiContemporanei = true;
    // Angles without delays leave nothing to fire, and the shot keeps its speed.
    m->listaAngoli = {10, 20, 30};
    m->speed = 40;
    runTo(1);
    EXPECT_EQ(copies("split_"), 0u);
    EXPECT_FLOAT_EQ(m->speed, 40);
}

TEST_F(SplitShots, ShotEndedAtAWallFiresNone) {
    CollisioneMissile* m = splitter("splitter", 3);
    runTo(0.05);
    // The shot ends at 0.05 s, before the first delay of 0.1 s, and the run to 0.5 s goes past the
    // last one.
    m->checkExplosionAndDestroy();
    runTo(0.5);
    EXPECT_EQ(copies("split_"), 0u);
}

TEST_F(SplitShots, RedAxeStartShotThrowsFiveAxesFourHundredthsApart) {
    SceneObject* axe = shotTemplate("red_axe");
    hero->proiettile_electric_axe_red = axe;
    CollisioneMissile* m = splitter("proiettile_electric_axe_red_start", 0);
    m->isSdoppiantiContemporanei = true;
    m->listaAngoli = {0};
    m->listaRitardi = {0};
    engine::Ref<SceneObject> start = &m->object();
    struct Case {
        const char* name;
        double t;
        std::size_t axes;
    };
    const Case cases[] = {{"before", 0.42, 0}, {"first", 0.455, 1}, {"second", 0.495, 2}, {"third", 0.535, 3},
                          {"fourth", 0.575, 4}, {"fifth", 0.615, 5}, {"no more", 1.0, 5}};
    // The check times fall between throws 0.04 s apart, so a throw that slips by a whole interval
    // changes a count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runTo(c.t);
        EXPECT_EQ(copies("red_axe"), c.axes);
    }
    EXPECT_FALSE(start) << "the start shot ends at the fifth axe";
}

}  // namespace
}  // namespace shottest
