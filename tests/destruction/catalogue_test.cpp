// The explosion catalogue: which template each member copies, how the copy
// is made and placed, when the flak sound plays, and what a catalogue
// without a hero or with missing content does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "destruction/ExplosionThread.h"
#include "engine/random.h"
#include "tests/destruction/ExplosionScene.h"
#include "utils/ObjectOffset.h"
#include "utils/Pool.h"

using namespace exptest;

namespace {

using Call = std::function<void(ExplosionThread&, Vector3, float, float)>;

#define MEMBER(op) #op, [](ExplosionThread& e, Vector3 p, float x, float y) { e.op(p, x, y); }

// The one copy a call made, or null (with a failure) when it made another number.
SceneObject* only(const std::vector<SceneObject*>& made) {
    EXPECT_EQ(made.size(), 1u);
    return made.size() == 1 ? made.front() : nullptr;
}

std::string templateOf(const SceneObject& copy) { return copy.name().substr(0, copy.name().find("(Clone)")); }

}  // namespace

// The cases the game relies on: a hero facing left or right, the point
// (10, 2, 0) and offsets 1 and 0.5, and the depth rules at z 3.
TEST_F(ExplosionScene, MembersPlaceTheirCopiesByTheFacingAndDepthRules) {
    content();
    CharacterMove* hero = makeHero(false);
    ExplosionThread catalogue(hero);
    struct Case {
        const char* name;
        Call call;
        bool facesLeft;
        Vector3 at;
        Vector3 want;
    };
    const std::vector<Case> cases = {
        {MEMBER(exp_blue), true, {10, 2, 0}, {9.8f, 2.5f, -7}},
        {MEMBER(exp_SFERA), true, {10, 2, 0}, {9, 2.5f, 0}},
        {MEMBER(exp_fumo_blue_big), true, {10, 2, 0}, {10.2f, 2.5f, 0}},
        {MEMBER(esplosioneMissile), true, {10, 2, 0}, {10, 2, 0}},
        {MEMBER(exp_blue), false, {10, 2, 0}, {11, 2.5f, -7}},
        {MEMBER(exp_SFERA), false, {10, 2, 0}, {11, 2.5f, 0}},
        {MEMBER(exp_fumo_blue_big), false, {10, 2, 0}, {11, 2.5f, 0}},
        {MEMBER(esplosioneMissile), false, {10, 2, 0}, {10, 2, 0}},
        {MEMBER(exp_red), false, {10, 2, 3}, {11, 2.5f, -4}},
        {MEMBER(exp_red_big), false, {10, 2, 3}, {11, 2.5f, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.facesLeft ? ", facing left" : ", facing right"));
        hero->haRuotato = c.facesLeft;
        if (SceneObject* copy = only(spawnedBy([&] { c.call(catalogue, c.at, 1, 0.5f); }))) expectAt(*copy, c.want);
    }
}

// exp_green adds the copy's ObjectOffset.z_offset to the point's depth.
TEST_F(ExplosionScene, GreenTakesTheDepthOffsetOfItsTemplateWhenItHasOne) {
    Lists lists;
    lists.components = R"([{"class": "ObjectOffset", "fields": {"z_offset": -2}}])";
    content(lists);
    ExplosionThread catalogue(makeHero(false));
    SceneObject* green = zStaticUtils::getListEsplosioni150Euro()->at(2).get();
    struct Case {
        const char* name;
        bool stripOffset;
        float wantZ;
    };
    for (const Case& c : std::vector<Case>{{"z_offset -2", false, -2}, {"no ObjectOffset", true, 0}}) {
        SCOPED_TRACE(c.name);
        if (c.stripOffset) SceneObject::destroyImmediate(green->getComponent<ObjectOffset>());
        if (SceneObject* copy = only(spawnedBy([&] { catalogue.exp_green({0, 0, 0}, 0, 0); })))
            expectAt(*copy, {0, 0, c.wantZ});
    }
}

// Every member against its row: which list entry it copies, from the pool or
// anew, at which point and with or without the sound. The hero faces left;
// the point is (10, 2, 1) with offsets 1 and 0.5; every template carries a
// z_offset of -2 and sits at depth 5, where its pooled and plain copies appear.
// (The plain-shot hit has a test of its own.)
TEST_F(ExplosionScene, EveryMemberCopiesItsTemplateAndPlacesItByItsRules) {
    Lists lists;
    lists.components = R"([{"class": "ObjectOffset", "fields": {"z_offset": -2}}])";
    content(lists);
    CharacterMove* hero = makeHero(true);
    Quarnel* registry = makeRegistry();
    hero->poolerList = &registry->object();
    poolEveryTemplate(*registry);
    for (const auto& list : {zStaticUtils::getListEsplosioni150Euro(), zStaticUtils::getListEsplosioniProiettili(),
                             zStaticUtils::getInstance_CrashTerrain(), zStaticUtils::getInstance_EslopsioniNemico(),
                             zStaticUtils::getListBloodExplosion()})
        for (const auto& t : *list) t->setPosition({-8000, 0, 5});
    ExplosionThread catalogue(hero);

    // Facing left: x 9.8; exact facing 9; negated first 10.2; no offsets 10 (and y 2).
    const float given = 1, front = -7, lessFront = -6, givenOff = -1, copys = 5;
    const Vector3 at{10, 2, 1};
    auto facing = [](float z) { return Vector3{9.8f, 2.5f, z}; };
    struct Case {
        const char* name;
        Call call;
        const char* templ;
        bool pooled;
        Vector3 want;
        bool sound;
    };
    const std::vector<Case> cases = {
        {MEMBER(exp_red_big), "s0", true, facing(front), false},
        {MEMBER(explosionRed), "s0", true, facing(givenOff), false},
        {MEMBER(exp_red), "s0", true, facing(lessFront), true},
        {MEMBER(exp_yellow), "s0", true, facing(copys), true},
        {MEMBER(exp_yellow_big), "s0", true, facing(given), true},
        {MEMBER(exp_yellow_particle_150), "s0", true, facing(given), true},
        {MEMBER(exp_blue), "s1", true, facing(front), true},
        {MEMBER(exp_green), "s2", true, facing(givenOff), true},
        {MEMBER(exp_green_big), "s3", true, facing(givenOff), true},
        {MEMBER(exp_blood), "p00", true, facing(given), false},
        {MEMBER(exp_fumo_grigio), "p01", true, facing(given), false},
        {MEMBER(exp_fumo_blue), "p02", true, facing(given), false},
        {MEMBER(exp_blue_no_sound), "p03", true, facing(given), false},
        {MEMBER(exp_fumo_red), "p04", true, facing(given), false},
        {MEMBER(exp_redScintille), "p05", false, facing(givenOff), true},
        {MEMBER(exp_greenScintille), "p06", false, facing(givenOff), true},
        {MEMBER(exp_funmo_verde), "p07", true, facing(given), false},
        {MEMBER(exp_blue_little), "p08", true, facing(given), true},
        {MEMBER(exp_viola), "p09", true, facing(given), true},
        {MEMBER(exp_blue_big), "p10", true, facing(given), true},
        {MEMBER(exp_blue_super), "p10", true, facing(given), true},
        {MEMBER(exp_SFERA), "p11", true, {9, 2.5f, given}, true},
        {MEMBER(exp_yellowScintille), "p12", false, facing(copys), true},
        {MEMBER(exp_red_big_palla), "p14", true, facing(givenOff), true},
        {MEMBER(exp_funmo_red_particle), "p15", true, facing(given), false},
        {MEMBER(exp_grey), "p16", true, facing(given), true},
        {MEMBER(exp_grey_birds), "p16", true, facing(given), false},
        {MEMBER(exp_fumo_blue_big), "p17", true, {10.2f, 2.5f, given}, false},
        {MEMBER(fumo_blue_big_Coriuntine), "p17", true, {10.2f, 2.5f, given}, false},
        {MEMBER(exp_wather), "c09", true, facing(given), true},
        {MEMBER(exp_aggrappamento), "c11", true, facing(given), true},
        {MEMBER(esplosioneMissile), "exp_nemico_a", true, {10, 2, given}, false},
        {"esplosioneDiSangue, no template",
         [](ExplosionThread& e, Vector3 p, float x, float y) { e.esplosioneDiSangue(p, x, y, nullptr); }, "blood_a",
         true, {10, 2, given}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t sounds = flakCount();
        SceneObject* copy = only(spawnedBy([&] { c.call(catalogue, at, 1, 0.5f); }));
        EXPECT_EQ(flakCount() - sounds, c.sound ? 1u : 0u);
        if (!copy) continue;
        EXPECT_EQ(templateOf(*copy), c.templ);
        EXPECT_TRUE(copy->activeInHierarchy());
        // Pooled copies live under their pool's container; new ones at the root.
        EXPECT_EQ(copy->parent() != nullptr, c.pooled);
        expectAt(*copy, c.want);
    }
    // A template given to esplosioneDiSangue is copied plainly, pools or not.
    SceneObject* own = game.createTemplate("sangue_proprio");
    registry->addToMasterPoolNoDuplicate(own);
    SceneObject* copy = only(spawnedBy([&] { catalogue.esplosioneDiSangue(at, 1, 0.5f, own); }));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(templateOf(*copy), "sangue_proprio");
    EXPECT_EQ(copy->parent(), nullptr);
    expectAt(*copy, {10, 2, 1});
}

// Where the hero keeps no pool of the template, the pooled members make a
// new copy; a plain copy of a switched-off template stays off, except the
// water splash's, which is switched on.
TEST_F(ExplosionScene, PooledMembersMakeANewCopyWithoutAPoolAndTheSplashIsSwitchedOn) {
    content();
    templ("Crashterrain/c09", "[]", false);
    templ("Crashterrain/c11", "[]", false);
    CharacterMove* hero = makeHero(false);
    ExplosionThread catalogue(hero);

    struct Case {
        const char* name;
        bool poolObject;
        bool pool;
    };
    for (const Case& c : std::vector<Case>{{"no pool object", false, false},
                                           {"a registry without that pool", true, false},
                                           {"a registry with the pool", true, true}}) {
        SCOPED_TRACE(c.name);
        Quarnel* registry = c.poolObject ? makeRegistry() : nullptr;
        hero->poolerList = registry ? &registry->object() : nullptr;
        if (c.pool) registry->addToMasterPoolNoDuplicate(zStaticUtils::getListEsplosioniProiettili()->at(1));
        const std::size_t free = c.pool ? registry->ReturnPool("p01")->PoolContents.size() : 0;
        SceneObject* copy = only(spawnedBy([&] { catalogue.exp_fumo_grigio({1, 1, 0}, 0, 0); }));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent() != nullptr, c.pool);
        if (c.pool) {
            EXPECT_EQ(registry->ReturnPool("p01")->PoolContents.size(), free - 1);
        }
        expectAt(*copy, {1, 1, 0});
    }

    hero->poolerList = nullptr;
    struct Splash {
        const char* name;
        Call call;
        bool on;
    };
    for (const Splash& c : std::vector<Splash>{{MEMBER(exp_wather), true}, {MEMBER(exp_aggrappamento), false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* copy = only(spawnedBy([&] { c.call(catalogue, {3, 0, 0}, 0, 0); }));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->activeSelf(), c.on);
    }
}

// Six plain-shot hits through two catalogues: smoke (the grey smoke of
// exp_fumo_grigio), sparks, sparks, and again; the sound with the sparks only.
// The count is shared by the whole run, so the rhythm is read from where
// earlier tests left it.
TEST_F(ExplosionScene, PlainShotHitsRunSmokeSparksSparksOverAllCatalogues) {
    Lists lists;
    lists.components = R"([{"class": "ObjectOffset", "fields": {"z_offset": -2}}])";
    content(lists);
    CharacterMove* hero = makeHero(false);
    ExplosionThread first(hero), second(hero);
    zStaticUtils::getListEsplosioni150Euro()->at(4)->setPosition({0, 0, 4});

    struct Hit {
        const char* templ;
        Vector3 want;
        bool sound;
    };
    // From the first hit of the run: the sparks keep their template's depth
    // plus the offset, the smoke takes the point's.
    const Hit smoke{"p01", {6, 2.5f, 1}, false}, sparks{"s4", {6, 2.5f, 2}, true};
    const std::vector<Hit> fromTheStart{smoke, sparks, sparks, smoke, sparks, sparks};

    const int start = ExplosionThread::bullet_normal_Exp;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("hit " + std::to_string(i + 1) + ", count " + std::to_string(start + i));
        const Hit& want = fromTheStart[static_cast<std::size_t>((start + i) % 6)];
        ExplosionThread& catalogue = i % 2 == 0 ? first : second;
        const std::size_t sounds = flakCount();
        SceneObject* copy = only(spawnedBy([&] { catalogue.exp_bulletNormal({5, 2, 1}, 1, 0.5f); }));
        EXPECT_EQ(flakCount() - sounds, want.sound ? 1u : 0u);
        if (!copy) continue;
        EXPECT_EQ(templateOf(*copy), want.templ);
        expectAt(*copy, want.want);
    }
    EXPECT_EQ(ExplosionThread::bullet_normal_Exp, start + 6);
}

// Without a hero (never given, or removed since) the pooled members show
// nothing but still sound, the plain ones work, and the facing counts as right.
TEST_F(ExplosionScene, WithoutAHeroOnlyThePlainMembersShowAndTheSoundsStillPlay) {
    content();
    struct Case {
        const char* name;
        bool heroRemoved;
    };
    for (const Case& c : std::vector<Case>{{"no hero given", false}, {"hero removed", true}}) {
        SCOPED_TRACE(c.name);
        CharacterMove* hero = c.heroRemoved ? makeHero(true) : nullptr;
        ExplosionThread catalogue(hero);
        if (hero) SceneObject::destroyImmediate(&hero->object());

        std::size_t sounds = flakCount();
        EXPECT_TRUE(spawnedBy([&] { catalogue.exp_blue({10, 2, 0}, 1, 0.5f); }).empty());
        EXPECT_EQ(flakCount() - sounds, 1u);

        sounds = flakCount();
        SceneObject* copy = only(spawnedBy([&] { catalogue.exp_redScintille({10, 2, 0}, 1, 0.5f); }));
        EXPECT_EQ(flakCount() - sounds, 1u);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(templateOf(*copy), "p05");
        expectAt(*copy, {11, 2.5f, 0});
        SceneObject::destroyImmediate(copy);
    }
}

// Content that lacks a member's entry (short lists, nothing to draw from):
// the member does nothing, plays no sound, and a plain-shot hit is not counted.
TEST_F(ExplosionScene, AMemberWhoseTemplateIsMissingDoesNothing) {
    Lists lists;
    lists.sparks = 4;
    lists.impacts = 1;
    lists.crash = 9;
    lists.buy = {"water_big"};
    lists.blood = {};
    content(lists);
    ExplosionThread catalogue(makeHero(false));
    const std::vector<std::pair<const char*, Call>> cases = {
        {MEMBER(exp_fumo_grigio)},
        {MEMBER(exp_SFERA)},
        {MEMBER(exp_redScintille)},
        {MEMBER(exp_bulletNormal)},
        {MEMBER(exp_wather)},
        {MEMBER(esplosioneMissile)},
        {"esplosioneDiSangue, no template",
         [](ExplosionThread& e, Vector3 p, float x, float y) { e.esplosioneDiSangue(p, x, y, nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const int count = ExplosionThread::bullet_normal_Exp;
        const std::size_t sounds = flakCount();
        EXPECT_TRUE(spawnedBy([&] { c.second(catalogue, {1, 1, 0}, 0, 0); }).empty());
        EXPECT_EQ(flakCount(), sounds);
        EXPECT_EQ(ExplosionThread::bullet_normal_Exp, count);
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// The random members draw every template of their list, and nothing else.
TEST_F(ExplosionScene, RandomMembersDrawEveryTemplateOfTheirList) {
    Lists lists;
    lists.buy = {"exp_nemico_a", "exp_nemico_b", "nemico_c", "water_big"};
    lists.blood = {"blood_a", "blood_b", "blood_c"};
    content(lists);
    ExplosionThread catalogue(makeHero(false));
    engine::Random::initState(11);
    struct Case {
        const char* name;
        Call call;
        std::vector<std::string> templates;
    };
    const std::vector<Case> cases = {
        {MEMBER(esplosioneMissile), {"exp_nemico_a", "exp_nemico_b", "nemico_c"}},
        {"esplosioneDiSangue, no template",
         [](ExplosionThread& e, Vector3 p, float x, float y) { e.esplosioneDiSangue(p, x, y, nullptr); },
         {"blood_a", "blood_b", "blood_c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> drawn;
        for (int i = 0; i < 90; ++i)
            for (SceneObject* copy : spawnedBy([&] { c.call(catalogue, {0, 0, 0}, 0, 0); })) ++drawn[templateOf(*copy)];
        EXPECT_EQ(drawn.size(), c.templates.size());
        for (const std::string& t : c.templates) EXPECT_GE(drawn[t], 10) << t;
    }
}
