// The effect an exploding hero shot shows, chosen by its name, and the
// explosion its template's pool prepares.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <optional>

#include "destruction/AddExpNew.h"

#include "ProjectileScene.h"

using namespace shottest;

namespace {

// Explodes hero shots in a small scene and compares the names and places of the objects that
// appear. The shared helper sets the hero's facing, creates a shot at a fixed point, runs one
// frame so that the shot starts, and then collects what its explosion check spawns. Table rows
// reuse one hero and one scene, so the facing must be rewritten for each shot and counters run on
// from row to row. The last test works differently: it asks unstarted objects which explosion
// their name prepares, without running a frame.
class ProjectileExplosions : public ProjectileScene {
protected:
    static constexpr Vector3 kAt{5, 2, 0};

    // Starts a shot of that kind with the hero's facing and explodes it.
    std::vector<SceneObject*> explode(CharacterMove* hero, const std::string& kind, bool facesLeft,
                                      float xOffset = -1) {
        // The side of the hero decides on which side of the shot a shifted effect appears. From x
        // 5, the super bazooka lands at 4 when facing left and at 6 when facing right.
        hero->haRuotato = facesLeft;
        CollisioneMissile* m = shot(kind, kAt);
        // The default of -1 stands for no offset of its own; the grenade table below expects a
        // distance of 1 for it. The value must be in place before the explosion check reads it.
        m->x_offset_su_proiect = xOffset;
        game.step(kFrame);
        return spawnedBy([&] { m->checkExplosion(); });
    }
};

TEST_F(ProjectileExplosions, TableByName) {
    struct Case {
        const char* name;
        std::string kind;
        bool facesLeft;
        std::vector<std::string> effects;
        std::optional<float> x;  // of every effect, when given
    } cases[] = {
        {"yellow laser shows green", "laser_bullet_yellow", false, {"s2(Clone)"}, {}},
        {"super laser rifle: blue super only", "proiettile_rifle_laser_super", false, {"p10(Clone)"}, {}},
        {"unknown kind: grey smoke", "rotate_bullet_poriect", false, {"p01(Clone)"}, {}},
        {"bazooka super facing left", "super_proiettile_bazooka1", true, {"p13(Clone)", "p14(Clone)"}, kAt.x - 1},
        {"bazooka super facing right", "super_proiettile_bazooka1", false, {"p13(Clone)", "p14(Clone)"}, kAt.x + 1},
        {"super grenade 1 mirrored", "super_proiettile_launcher_granade1", true, {"p12(Clone)"}, kAt.x - 1.6f},
        {"super grenade 1 facing right", "super_proiettile_launcher_granade1", false, {"p12(Clone)"}, kAt.x + 1.6f},
        {"list item the content lacks: nothing", "proiettile_double_super_super", false, {}, {}},
        {"dragon shot by part of its name", "x_Drago_proiettile_2_y", true, {"p12(Clone)", "p14(Clone)"}, kAt.x - 2.1f},
    };
    CharacterMove* hero = makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SceneObject*> spawned = explode(hero, c.kind, c.facesLeft);
        std::vector<std::string> names = namesOf(spawned);
        // The order in which effects spawn is left open, so the names are sorted first. The
        // expected lists in the rows must therefore be in alphabetical order, such as p13 before
        // p14.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.effects);
        // A row without x leaves the place unchecked. With one, both effects of a pair must share
        // it: the dragon shot at x 5 facing left puts them at 5 - 2.1 = 2.9.
        if (c.x) {
            for (const SceneObject* e : spawned) EXPECT_NEAR(e->position().x, *c.x, 1e-4f) << e->name();
        }
    }
}

TEST_F(ProjectileExplosions, OwnExplosionComponentWinsOverTheName) {
    makeHero(false);
    CollisioneMissile* m = shot("laser_bullet_red", kAt);
    auto* own = m->object().addComponent<AddExpNew>();
    // The name laser_bullet_red has an explosion of its own, so getting p05, list item 5, shows
    // that the component was asked first.
    own->esplosioneSelezionata = (*zStaticUtils::getListEsplosioniProiettili())[5];
    game.step(kFrame);
    const auto spawned = spawnedBy([&] { m->checkExplosion(); });
    ASSERT_EQ(namesOf(spawned), std::vector<std::string>{"p05(Clone)"});
    // The effect keeps the shot's x and y, while its z goes from the shot's 0 to -7.
    expectAt(*spawned[0], {kAt.x, kAt.y, -7});
}

TEST_F(ProjectileExplosions, SecondCheckShowsNothing) {
    makeHero(false);
    CollisioneMissile* m = started("laser_bullet_red", kAt);
    // The first call marks the shot as exploded, which is what makes the second one return
    // nothing.
    EXPECT_EQ(spawnedBy([&] { m->checkExplosion(); }).size(), 1u);
    EXPECT_TRUE(spawnedBy([&] { m->checkExplosion(); }).empty());
}

TEST_F(ProjectileExplosions, CountersRunOverAllShotsOfTheirKind) {
    struct Case {
        const char* name;
        std::vector<std::string> kinds;
        std::vector<std::string> effects;  // one per shot, in order
    } cases[] = {
        {"331 gun: red smoke, big red, red smoke, red smoke",
         {"proiettile_machine_gun_331", "proiettile_machine_gun_331", "proiettile_machine_gun_331",
          "proiettile_machine_gun_331"},
         {"p04(Clone)", "s0(Clone)", "p04(Clone)", "p04(Clone)"}},
        {"demolition rifle: blue on the third",
         {"proiettile_1_rifle_demolition", "proiettile_2_rifle_demolition", "proiettile_1_rifle_demolition"},
         {"p02(Clone)", "p02(Clone)", "s1(Clone)"}},
        {"grenades of any kind alternate EA 10, EA 3",
         {"proiettile_launcher_granade", "proiettile_bazooka", "proiettile_pistol_granade"},
         {"a10(Clone)", "a03(Clone)", "a10(Clone)"}},
    };
    CharacterMove* hero = makeHero(false);
    // Nothing resets the counters between rows. A grenade kind added to an earlier row would shift
    // the a10, a03, a10 sequence of the last one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Comparing with a list of one also fails when a shot shows two effects or none.
            EXPECT_EQ(namesOf(explode(hero, c.kinds[i], false)), std::vector<std::string>{c.effects[i]});
        }
    }
}

TEST_F(ProjectileExplosions, GrenadePlacementAndEnd) {
    struct Case {
        const char* name;
        bool facesLeft;
        float xOffset;
        float wantX;
    } cases[] = {
        {"left with offset 2", true, 2, kAt.x - 2},
        {"right with offset 2", false, 2, kAt.x + 2},
        {"left, no offset", true, -1, kAt.x - 1},
        {"right, no offset", false, -1, kAt.x + 1},
    };
    CharacterMove* hero = makeHero(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->haRuotato = c.facesLeft;
        CollisioneMissile* m = shot("proiettile_launcher_granade", kAt);
        m->x_offset_su_proiect = c.xOffset;
        // The ref turns false once the shot is destroyed, while the plain pointer m would dangle
        // after the last step.
        engine::Ref<CollisioneMissile> ref(m);
        game.step(kFrame);
        // Sounds played while the shot was created are dropped, so the single hit counted below
        // belongs to the explosion.
        engine::AudioLog::clear();
        const auto spawned = spawnedBy([&] { EXPECT_TRUE(m->esplosioneProiettileLanciaGranate()); });
        ASSERT_EQ(spawned.size(), 1u);
        // Offset 2 gives x 3 or 7 and no offset gives 4 or 6, with y raised from 2 to 3.
        expectAt(*spawned[0], {c.wantX, kAt.y + 1, -7});
        EXPECT_EQ(hits(), 1u);
        game.step(kFrame);
        EXPECT_FALSE(ref);
    }
}

TEST_F(ProjectileExplosions, GrenadeWithoutHeroFallsThroughToSmoke) {
    CollisioneMissile* m = started("proiettile_launcher_granade", kAt);
    EXPECT_FALSE(m->esplosioneProiettileLanciaGranate());
    // Catalogue effects need the hero: nothing shows, and the shot counts as exploded.
    EXPECT_TRUE(spawnedBy([&] { m->checkExplosion(); }).empty());
    EXPECT_TRUE(m->isEsplosoGia);
    // A failed attempt must not advance the counter, or the next grenade would show the wrong one
    // of the two alternating effects.
    EXPECT_EQ(CollisioneMissile::counterExpGranade, 0);
}

TEST_F(ProjectileExplosions, PrePoolTableByTemplateName) {
    struct Case {
        const char* name;
        std::string templ;
        std::string want;  // name of the explosion template; empty: none
    } cases[] = {
        {"grenade launcher takes the blue line first", "proiettile_launcher_granade", "s1"},
        {"super laser 2", "proiettile_super_rifle_laser_super2", "p09"},
        {"red laser", "laser_bullet_red", "s0"},
        {"bazooka", "proiettile_bazooka", "a10"},
        {"no line", "bullet_poriect", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* t = game.createObject(c.templ);
        SceneObject* got = t->addComponent<CollisioneMissile>()->getEsplosioneCorrispettivaAlColpo();
        // A null result becomes an empty string, so that a row can state "none" in the same column
        // as a name.
        EXPECT_EQ(got ? got->name() : std::string(), c.want);
    }
}

}  // namespace
