// The scorpion king's clip events: shot choice in turn, muzzles by clip name,
// the special object beside the hero, and the repeated scorpion shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "enemies/ColpoParams.h"
#include "enemies/ColpoScorpioneARipetizione.h"
#include "enemies/ColpoSpecial.h"
#include "enemies/EnemyBullet.h"
#include "enemies/KingScorpionAnimController.h"
#include "utils/Quarnel.h"
#include "engine/animator.h"

using namespace enemytest;

namespace {

// Shared stage for the boss's event tests: a hero at x 0, and a boss whose current clip name is
// "sting". The controller sits on the boss's model and reaches the clip name through
// enemyCorrente, so tests add muzzles and a definition, then call the event methods as a clip
// would.
class ScorpionKing : public EnemyScene {
protected:
    ScorpionKing() {
        game.settings().declareTag("--PoolerList");
        makeHero(0);
        boss = makeEnemy(20, 10, 30, {});
        boss.anim->currentAnimationName = "sting";
        king = boss.model->addComponent<KingScorpionAnimController>();
        king->enemyCorrente = boss.object;
    }

    // Appends to the controller's list, so the order of these calls is the order in which muzzles
    // are searched. The position is set after parenting and is a world position: shots are later
    // expected at exactly these coordinates.
    SceneObject* muzzle(const std::string& name, Vector3 at) {
        SceneObject* m = game.createObject(name, boss.object);
        m->setPosition(at);
        king->listaPosizioniColpi.push_back(m);
        return m;
    }
    // The EnemyBullet is what a shot's speed and direction are written to. A template without one
    // ends in a logged error and no shot, as MissingPiecesFireNothing checks.
    SceneObject* bulletTemplate(const std::string& name) {
        SceneObject* t = game.createTemplate(name);
        t->addComponent<EnemyBullet>();
        return t;
    }
    SceneObject* effectTemplate(const std::string& name) { return game.createTemplate(name); }
    // A shot definition at `at` with one template per speed: "colpo0", "colpo1", ...
    ColpoParams* definition(Vector3 at, const std::vector<float>& speeds, bool autoincrement = true) {
        SceneObject* d = game.createTemplate("ColpoParams1");
        d->setPosition(at);
        auto* p = d->addComponent<ColpoParams>();
        p->autoincrement = autoincrement;
        // The three lists run in parallel: index i picks the template, its speed and its effect
        // together.
        for (std::size_t i = 0; i < speeds.size(); ++i) {
            // The index goes into the name as the sixth character, where the turn test reads it
            // back as a single digit, so a definition there can hold ten templates at most.
            p->listaColpi.push_back(bulletTemplate("colpo" + std::to_string(i)));
            p->speedColpi.push_back(speeds[i]);
            p->expColpo.push_back(effectTemplate("lampo" + std::to_string(i)));
        }
        return p;
    }
    // The copies made so far of templates whose name begins with `prefix`.
    std::vector<SceneObject*> copies(const std::string& prefix) const {
        // Templates are skipped, and rfind with position 0 matches the prefix at the start of the
        // name only. "colpo" therefore finds "colpo0(Clone)" and "colpo_muto(Clone)", but not the
        // definition "ColpoParams1". The result keeps the order of allObjects.
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name().rfind(prefix, 0) == 0 && o->name().ends_with("(Clone)"))
                out.push_back(o);
        return out;
    }

    Enemy boss;
    KingScorpionAnimController* king = nullptr;
};

}  // namespace

// Fires four shots from three templates. With autoincrement the index runs 0, 1, 2 and wraps to 0;
// without it each shot takes entry 0.
TEST_F(ScorpionKing, StandardShotsTakeTheTemplatesInTurnWithTheirSpeedAndEffect) {
    struct Case {
        const char* name;
        bool autoincrement;
        std::vector<int> fired;
    } cases[] = {{"autoincrement", true, {0, 1, 2, 0}}, {"always the first", false, {0, 0, 0, 0}}};
    const std::vector<float> speeds{11, 22, 33};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case because the list is cleared at the end of the loop; the earlier
        // muzzle stays in the scene, but the controller no longer knows it.
        muzzle("bocca_sting", {18, 2, 0});
        ColpoParams* d = definition({18, 2, 0}, speeds, c.autoincrement);
        std::vector<int> seen;
        for (std::size_t shot = 0; shot < c.fired.size(); ++shot) {
            const auto before = game.allObjects().size();
            king->sparaColpoStandard(&d->object());
            SceneObject* last = nullptr;
            // Each shot is destroyed before the next one is fired, so the copy found here is the
            // one just made.
            for (SceneObject* o : copies("colpo")) last = o;
            ASSERT_GT(game.allObjects().size(), before);
            ASSERT_TRUE(last);
            // For "colpo2(Clone)" character 5 is '2', which gives index 2 and so an expected speed
            // of 33.
            const int index = last->name()[5] - '0';
            seen.push_back(index);
            EXPECT_FLOAT_EQ(last->getComponent<EnemyBullet>()->speed, speeds[static_cast<std::size_t>(index)]);
            // Effects are left standing within a case, so their number must equal how often the
            // index came up: after the fourth shot with autoincrement, index 0 was seen twice and
            // two "lampo0" copies exist.
            EXPECT_EQ(copies("lampo" + std::to_string(index)).size(),
                      static_cast<std::size_t>(std::count(seen.begin(), seen.end(), index)));
            // Removed at once rather than at the end of a frame, since no step runs between two
            // shots.
            SceneObject::destroyImmediate(last);
        }
        EXPECT_EQ(seen, c.fired);
        king->listaPosizioniColpi.clear();
        // Leftover effects would spoil the next case, whose count of "lampo0" copies would start
        // at 2 instead of 0.
        for (SceneObject* o : copies("lampo")) SceneObject::destroyImmediate(o);
    }
}

// Follows one definition through its states: getColpo moves on to the next template, while
// getColpoNoIncremnte repeats the current one. The order of the calls matters, as each expectation
// builds on the index the previous call left.
TEST_F(ScorpionKing, ChoiceRulesOfAShotDefinition) {
    ColpoParams* d = definition({0, 0, 0}, {5, 6});
    // Leaves one speed for two templates, so the lists differ in length and the second template
    // has to get speed 0.
    d->speedColpi.pop_back();
    EXPECT_EQ(d->getColpo()->name(), "colpo0");
    EXPECT_EQ(d->getColpo()->name(), "colpo1");
    EXPECT_FLOAT_EQ(d->getSpeedColpo(), 0) << "no speed for the second template";
    EXPECT_EQ(d->getColpoNoIncremnte()->name(), "colpo1");
    EXPECT_EQ(d->getColpo()->name(), "colpo0") << "back to the start past the end";
    // Index 7 lies past both templates. The effect look-up answers null, while the template
    // look-up falls back to the first entry and leaves numeroColpo at 0.
    d->select_colpo = 7;
    EXPECT_EQ(d->getExpColpo(), nullptr);
    EXPECT_EQ(d->getColpoNoIncremnte()->name(), "colpo0");
    EXPECT_EQ(d->numeroColpo, 0);
    // With no template to fall back to, both getters answer null instead of indexing the list.
    d->listaColpi.clear();
    EXPECT_EQ(d->getColpo(), nullptr);
    EXPECT_EQ(d->getColpoNoIncremnte(), nullptr);
}

// A muzzle matches when its name contains the clip name, whatever the case, so "Sting" finds
// "2_Bocca_STING". The first match in the list wins; the selector form also asks for the digit,
// and a clip with no match gives null.
TEST_F(ScorpionKing, MuzzlesAreFoundByContainmentInListOrder) {
    SceneObject* second = muzzle("2_Bocca_STING", {15, 1, 0});
    SceneObject* plain = muzzle("bocca_sting", {16, 1, 0});
    SceneObject* third = muzzle("3_bocca_sting", {17, 1, 0});
    muzzle("bocca_coda", {19, 1, 0});
    EXPECT_EQ(king->getPosizioneColpoCorrente("Sting"), second);
    EXPECT_EQ(king->getPosizioneColpoCorrenteBySelector("sting", '2'), second);
    EXPECT_EQ(king->getPosizioneColpoCorrenteBySelector("sting", '3'), third);
    // "bocca_coda" fits the clip but carries no 3, and "3_bocca_sting" carries the 3 but not the
    // clip: both conditions must hold for the same muzzle.
    EXPECT_EQ(king->getPosizioneColpoCorrenteBySelector("coda", '3'), nullptr);
    EXPECT_EQ(king->getPosizioneColpoCorrente("morso"), nullptr);

    using Event = void (*)(KingScorpionAnimController&, SceneObject*);
    // The muzzles stand at x 15, 16 and 17, so the x of the shot tells which one was chosen. The
    // first case gives 15 because the plain event ignores digits and takes whichever match is
    // listed first.
    struct Case {
        const char* name;
        std::vector<SceneObject*> muzzles;
        Event event;
        float x;
    } cases[] = {
        {"standard, second muzzle listed first", {second, plain, third}, [](KingScorpionAnimController& k, SceneObject* o) { k.sparaColpoStandard(o); }, 15},
        {"standard", {plain, second, third}, [](KingScorpionAnimController& k, SceneObject* o) { k.sparaColpoStandard(o); }, 16},
        {"second", {plain, second, third}, [](KingScorpionAnimController& k, SceneObject* o) { k.sparaColpoStandard_Pos2(o); }, 15},
        {"third", {plain, second, third}, [](KingScorpionAnimController& k, SceneObject* o) { k.sparaColpoStandard_Pos3(o); }, 17},
    };
    // One definition serves all four cases, so its template index moves on from case to case. That
    // is why the shots are counted by the prefix "colpo" and not by a full name.
    ColpoParams* d = definition({20, 1, 0}, {10, 10, 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole list, which sets the search order for this case and drops
        // "bocca_coda".
        king->listaPosizioniColpi.assign(c.muzzles.begin(), c.muzzles.end());
        // Shots from earlier cases stay in the scene, so one new shot is measured against this
        // count.
        const auto before = copies("colpo").size();
        c.event(*king, &d->object());
        const auto made = copies("colpo");
        ASSERT_EQ(made.size(), before + 1);
        // The newest copy is the last one, as objects are listed in the order they were made.
        EXPECT_FLOAT_EQ(made.back()->position().x, c.x);
    }
}

// The direction runs from the definition's position to the hero, while the shot itself starts at
// the muzzle. From (10, 1) to the hero at (0, 1) that is (-1, 0); measured from the muzzle at (18,
// 5) it would have been (-18, -4) before scaling, with y near -0.22.
TEST_F(ScorpionKing, AShotIsAimedFromTheDefinitionNotFromTheMuzzle) {
    muzzle("bocca_sting", {18, 5, 0});
    ColpoParams* d = definition({10, 1, 0}, {10});  // level with the hero, 10 units right of him
    king->sparaColpoStandard(&d->object());
    auto made = copies("colpo0");
    ASSERT_EQ(made.size(), 1u);
    EnemyBullet* b = made[0]->getComponent<EnemyBullet>();
    EXPECT_FLOAT_EQ(b->_direction.x, -1);
    EXPECT_FLOAT_EQ(b->_direction.y, 0) << "straight left, though the muzzle stands 4 units above the hero";
    EXPECT_EQ(made[0]->position(), (Vector3{18, 5, 0}));
    EXPECT_TRUE(b->isRedy);
}

// Each case breaks one link between event and shot. A missing muzzle, boss or template list ends
// quietly; a missing component, on the template or on the definition, also logs an error. In no
// case may a copy stay behind.
TEST_F(ScorpionKing, MissingPiecesFireNothing) {
    muzzle("bocca_sting", {18, 2, 0});
    struct Case {
        const char* name;
        std::function<void(ColpoParams&)> breakIt;
        bool logsError;
    } cases[] = {
        {"no clip muzzle", [&](ColpoParams&) { boss.anim->currentAnimationName = "morso"; }, false},
        {"no boss", [&](ColpoParams&) { king->enemyCorrente = nullptr; }, false},
        {"no templates", [&](ColpoParams& d) { d.listaColpi.clear(); }, false},
        {"a template without EnemyBullet", [&](ColpoParams& d) { d.listaColpi[0] = game.createTemplate("colpo_muto"); },
         true},
        {"a definition without ColpoParams", [&](ColpoParams& d) { SceneObject::destroyImmediate(&d); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors logged by an earlier case would otherwise count for this one.
        engine::Log::clear();
        // The clip name and the boss link are put back because earlier cases changed them; the
        // definition is simply built again.
        boss.anim->currentAnimationName = "sting";
        king->enemyCorrente = boss.object;
        ColpoParams* d = definition({18, 2, 0}, {10});
        // Taken before the break, because the last case destroys the component that d points to.
        // From then on only the holder may be used.
        SceneObject* holder = &d->object();
        c.breakIt(*d);
        king->sparaColpoStandard(holder);
        // An event without an object must neither fire nor log, or the quiet cases would fail on
        // their error check.
        king->sparaColpoStandard(nullptr);
        EXPECT_TRUE(copies("colpo").empty());
        EXPECT_EQ(logHasErrors(), c.logsError);
    }
}

// The other tests call the event method directly; here the name stored in the clip has to lead to
// it, along with its object argument. The shot appears only if the Animator passes the event time
// and finds the method on the model's components.
TEST_F(ScorpionKing, ClipEventsReachTheControllerWithTheirObject) {
    muzzle("bocca_sting", {18, 2, 0});
    ColpoParams* d = definition({18, 2, 0}, {10});
    auto states = controllerWithStates({"sting"});
    engine::AnimationEvent shot;
    shot.time = 0.5f;
    shot.method = "sparaColpoStandard";
    shot.argument = engine::Ref<SceneObject>(&d->object());
    states->states[0].events = {shot};
    auto* animator = boss.model->getComponent<engine::Animator>();
    animator->setController(states);
    // The first step lets the brain and the Animator start up, so that what is set below is not
    // overwritten by their start.
    steps(1);
    // The brain started its own first clip: the boss is told again that it stings.
    boss.brain->settaPauseMove(true);
    // The muzzle is looked up by this name and not by the Animator's state, so both have to say
    // "sting".
    boss.anim->currentAnimationName = "sting";
    // Starts the state from time 0, which leaves the event at 0.5 still ahead.
    animator->playInFixedTime("sting", -1, 0);
    animator->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;  // no camera here
    // Long enough to pass the event, and short enough that it fires just once.
    steps(30);
    EXPECT_EQ(copies("colpo0").size(), 1u);
    EXPECT_FALSE(logHasErrors());
}

// ---------------------------------------------------------------- special object

namespace {

// Puts the hero at x 10 and builds special objects around him. The object stays inactive until its
// child, clip name and offsets are set, so the component wakes with all of them in place.
class SpecialShot : public EnemyScene {
protected:
    SpecialShot() { makeHero(10); }
    ColpoSpecial* special(float x, const std::string& clip) {
        SceneObject* o = game.createObject("laser_special");
        o->setActive(false);
        o->setPosition({x, 2, 0});
        // The model has to be the first child: the component gets its Animator through it, and
        // without a first child it logs an error.
        SceneObject* model = game.createObject("model", o);
        // The second state is the clip name "sting" with "_left" added, the name the component
        // plays when it stands close on the hero's left.
        model->addComponent<engine::Animator>()->setController(controllerWithStates({"idle", "sting_left"}));
        auto* s = o->addComponent<ColpoSpecial>();
        s->isLaser = true;
        s->offsetXLaserSin = 6;
        s->offsetXLaserDest = 3;
        s->offsetYLaser = 1;
        s->nomeAnimazioneDaCaricare = clip;
        o->setActive(true);
        return s;
    }
};

}  // namespace

// With the hero at x 10, an object at 7 counts as near and one at 5 does not. Near and animated,
// it stays put and plays the left clip; near without a clip, it moves to 7 - 3 = 4. Further left
// it moves to 5 + 6 = 11 whether or not a clip is named. Each move also raises y from 2 to 3.
TEST_F(SpecialShot, TheHerosSideDecidesBetweenTheLeftClipAndTheLaser) {
    struct Case {
        const char* name;
        float x;
        std::string clip;
        Vector3 placed;
        const char* playing;
    } cases[] = {
        {"3 left, animated", 7, "sting", {7, 2, 0}, "sting_left"},
        {"3 left, laser", 7, "", {4, 3, 0}, "idle"},
        {"5 left, animated", 5, "sting", {11, 3, 0}, "idle"},
        {"5 left, laser", 5, "", {11, 3, 0}, "idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColpoSpecial* s = special(c.x, c.clip);
        s->isLeftFromPlayer();
        EXPECT_EQ(s->object().position(), c.placed);
        EXPECT_TRUE(s->animator->getCurrentAnimatorStateInfo(0).isName(c.playing));
        EXPECT_EQ(s->player.get(), hero);
    }
}

TEST_F(SpecialShot, PlacingALaserSwitchesItsEndsOffAndShowsTheStartExplosion) {
    ColpoSpecial* s = special(5, "");
    // Both ends are added after the model, which therefore stays the first child.
    SceneObject* right = game.createObject("fine_destra", &s->object());
    SceneObject* left = game.createObject("fine_sinistra", &s->object());
    s->laser_end_destro = right;
    s->laser_end_sinstro = left;
    s->esplosione = game.createTemplate("lampo_laser");
    s->offsetEXPx = 1;
    s->offsetEXPy = -1;
    // The flash stands at the given point plus its own offsets: 5 + 1 = 6 and 2 - 1 = 1, while its
    // z is set to -7 whatever the point's z of 0.
    s->startColpo({5, 2, 0});
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());
    SceneObject* flash = nullptr;
    for (SceneObject* o : game.allObjects())
        if (o->name() == "lampo_laser(Clone)") flash = o;
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->position(), (Vector3{6, 1, -7}));
}

// The missing child stops the set-up before the hero is looked up, so the reference stays empty
// and the call after it must cope with that.
TEST_F(SpecialShot, WithoutAFirstChildTheHeroIsNotFound) {
    SceneObject* o = game.createObject("bare");
    auto* s = o->addComponent<ColpoSpecial>();
    s->isLeftFromPlayer();
    EXPECT_FALSE(s->player);
    EXPECT_TRUE(logHasErrors());
}

TEST_F(ScorpionKing, TheSpecialEventCopiesTheObjectAtTheClipsMuzzle) {
    muzzle("bocca_sting", {12, 2, 0});
    SceneObject* laser = game.createTemplate("laser_re");
    // Gives each copy the first child that its ColpoSpecial needs.
    game.createObject("model", laser);
    auto* s = laser->addComponent<ColpoSpecial>();
    s->isLaser = true;
    // Would show a wrong side at once: taken as left of the hero, the laser would land at 12 + 6 =
    // 18 instead of 12.
    s->offsetXLaserSin = 6;
    king->colpoSpecialLSR(laser);  // 12 units right of the hero
    SceneObject* copy = nullptr;
    for (SceneObject* o : game.allObjects())
        if (o->name() == "laser_re(Clone)") copy = o;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->position(), (Vector3{12, 2, 0})) << "right of the hero: the laser stands at the muzzle less its right offset 0";
    // A template without ColpoSpecial cannot be placed beside the hero, which is reported as an
    // error.
    king->colpoSpecialLSR(game.createTemplate("senza_special"));
    EXPECT_TRUE(logHasErrors());
}

// ---------------------------------------------------------------- repeated shot

TEST_F(ScorpionKing, TheRepeatedShotFiresTwoAimedShotsAndItsEndRemovesIt) {
    SceneObject* o = game.createObject("scorpione_ripetuto");
    o->setPosition({10, 4, 0});
    auto* r = o->addComponent<ColpoScorpioneARipetizione>();
    r->tipoColpo1 = bulletTemplate("colpo_uno");
    r->tipoColpo2 = bulletTemplate("colpo_due");
    // The hero is looked up when the component starts, so one step has to pass before the shots
    // can be aimed.
    steps(1);
    EXPECT_EQ(r->player.get(), hero);
    r->startColpo1();
    r->startColpo2();
    for (const char* name : {"colpo_uno", "colpo_due"}) {
        SCOPED_TRACE(name);
        auto made = copies(name);
        ASSERT_EQ(made.size(), 1u);
        EnemyBullet* b = made[0]->getComponent<EnemyBullet>();
        // The templates set no speed; the 30 comes from the component that fires them.
        EXPECT_FLOAT_EQ(b->speed, 30);
        // From (10, 4) to the hero at (0, 1) the way is (-10, -3), of length sqrt(109), about
        // 10.44, so the direction is near (-0.96, -0.29).
        EXPECT_NEAR(b->_direction.x, -10 / std::sqrt(109.0f), 1e-5f);
        EXPECT_NEAR(b->_direction.y, -3 / std::sqrt(109.0f), 1e-5f);
    }
    r->finalEXP();
    steps(1);
    EXPECT_TRUE(o->activeSelf()) << "without an explosion template it stays";
    r->esplosione = game.createTemplate("scoppio");
    // The reference turns false once the object is destroyed, whereas the plain pointer would
    // dangle and must not be read after the step.
    const engine::Ref<SceneObject> gone = o;
    r->finalEXP();
    steps(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(copies("scoppio").size(), 1u);
}

// ---------------------------------------------------------------- a 3D boss's own special shot

TEST_F(EnemyScene, ABossesSpecialShotIsAPlainCopyToldWhichSideOfTheHeroItStands) {
    game.settings().declareTag("--PoolerList");
    makeHero(10);
    SceneObject* pooler = game.createObject("PoolerList");
    auto* pools = pooler->addComponent<Quarnel>();
    SceneObject* special = game.createTemplate("laser_boss");
    game.createObject("raggio", special);
    auto* s = special->addComponent<ColpoSpecial>();
    s->isLaser = true;
    s->offsetXLaserDest = 3;
    // With the template also in the pool, the test can tell a plain copy from a pooled one by
    // counting.
    pools->addToMasterPoolNoDuplicate(special);

    Enemy boss = makeEnemy(12, 0, 30, {{"attackA", 1, 3}}, false);
    boss.brain->isBoss = true;
    boss.anim->enemyFollowPlayer = boss.object;
    boss.anim->colpiPrefabs = {special};
    boss.anim->listaPooler = pooler;
    SceneObject* muzzle = game.createObject("bocca", boss.object);
    muzzle->setPosition({12, 2, 0});
    boss.anim->listaPosizionePartenzeColpo = {muzzle};
    // Activated last, so that the boss flag, prefabs, pooler and muzzles are in place when its
    // components start.
    boss.object->setActive(true);
    steps(1);
    // Counts inactive copies too, so any that the pool holds in reserve are part of the number
    // taken before the shot.
    auto named = [&] {
        std::vector<SceneObject*> out;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == "laser_boss(Clone)") out.push_back(o);
        return out;
    };
    const auto before = named().size();
    // Has to equal the name in the boss's fire entry, which ties the shot to the clip.
    boss.anim->currentAnimationName = "attackA";
    boss.anim->sparoStartAfterIpoteticoDelay();
    const auto after = named();
    ASSERT_EQ(after.size(), before + 1) << "a new copy, not one of the pool's";
    // Pooled copies wait inactive, so the active one is the copy just placed.
    SceneObject* placed = nullptr;
    for (SceneObject* o : after)
        if (o->activeSelf()) placed = o;
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->position(), (Vector3{9, 2, 0})) << "2 units right of the hero: the laser steps back by its right offset";
    EXPECT_FALSE(logHasErrors());
}
