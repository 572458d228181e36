// The 3D enemy controller: its fire sequence, the shot of the playing clip,
// the firing window, minion rounds and the legacy attack-then-walk guard.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnemyScene.h"
#include "enemies/EnemyBullet.h"
#include "engine/animation.h"
#include "engine/physics3d.h"

using namespace enemytest;

namespace {

// Drives the 3D enemy controller mostly by direct calls and reads back use counts, copies of
// bullet templates, clip names and created minions. A controller is set up while inactive, then
// activated and stepped once so that it starts with its fields in place. sparaColpoNemico draws an
// entry, and the bullet follows after that entry's delay; the window tests call
// sparoStartAfterIpoteticoDelay instead, to have the hero's position judged without waiting. The
// minion tests call the creation method once for each creation clip.
class FireSequence : public EnemyScene {
protected:
    // A bullet template (outside the scene) named `name`.
    SceneObject* bulletTemplate(const std::string& name) {
        SceneObject* t = game.createObject(name);
        t->setActive(false);
        // A trigger collider, so a bullet reports contacts without pushing anything.
        t->addComponent<engine::SphereCollider>()->isTrigger = true;
        t->addComponent<EnemyBullet>()->speed = 10;
        return t;
    }
    // Copies made of a template so far.
    int copiesOf(const std::string& name) const {
        // Copies are not removed between the rows of a test, so callers compare the number before
        // and after a call.
        int n = 0;
        for (SceneObject* o : game.allObjects())
            if (o->name() == name + "(Clone)") ++n;
        return n;
    }
    // A controller at x 0 with two attacks, shot templates "colpoA" and "colpoB",
    // each fired 0.5 s after its draw from the muzzle at the enemy.
    Enemy shooter() {
        // Each entry names a clip, its number of uses per cycle and its time in seconds.
        Enemy e = makeController("shooter", 0, {{"attackA", 1, 3}, {"attackB", 1, 3}});
        e.anim->old_animation = e.model;
        // The bullets, delays and muzzles are parallel lists: index 0 belongs to attackA and index
        // 1 to attackB.
        e.anim->colpiPrefabs = {bulletTemplate("colpoA"), bulletTemplate("colpoB")};
        e.anim->listaDelayStartColpo = {0.5f, 0.5f};
        SceneObject* muzzle = game.createObject("bocca", e.object);
        e.anim->listaPosizionePartenzeColpo = {muzzle, muzzle};
        e.object->setActive(true);
        // Lets the controller start before a test calls it.
        steps(1);
        return e;
    }
};

}  // namespace

// Each entry is drawn as often as its count says, then the next one takes over, and after the last
// the cycle begins again. Counts 1, 0, 2 give 0, 2, 2 and then 0 again, passing over the middle
// entry.
TEST_F(FireSequence, DrawsFollowTheCountsAndACountOfZeroNeverFires) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::vector<int> order;
    } cases[] = {
        {"2, 1, 3", {2, 1, 3}, {0, 0, 1, 2, 2, 2, 0, 0, 1}},
        {"1, 0, 2", {1, 0, 2}, {0, 2, 2, 0, 2, 2}},
    };
    makeHero(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Shot> shots;
        for (int n : c.counts) shots.push_back({"attackA", n, 1});
        Enemy e = makeController(c.name, 0, shots);
        e.object->setActive(true);
        steps(1);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            // The counts before the draw; the draw itself is found by comparing them with the
            // counts after it.
            std::vector<int> before;
            for (std::size_t k = 0; k < c.counts.size(); ++k) before.push_back(e.uses(static_cast<int>(k)));
            e.anim->sparaColpoNemico();
            // The entry whose count went up by one; after a full cycle's reset, entry 0.
            int drawn = 0;
            // On the seventh draw of 2, 1, 3 the counts go from {2, 1, 3} to {1, 0, 0}. None has
            // risen by one, so drawn keeps its starting 0, which is the right answer.
            for (std::size_t k = 0; k < c.counts.size(); ++k)
                if (e.uses(static_cast<int>(k)) == before[k] + 1) drawn = static_cast<int>(k);
            got.push_back(drawn);
        }
        EXPECT_EQ(got, c.order);
    }
}

TEST_F(FireSequence, TwoBuildsKeepOneSetOfEntries) {
    makeHero(200);
    Enemy e = makeEnemy(0, -10, 10, {{"attackA", 2, 3}, {"attackB", 1, 5}});
    steps(1);
    // The controller has already started, so these calls build the sequence again. Entries that
    // were added rather than replaced would bring the size above two.
    e.anim->InitSequenzaColpi();
    e.anim->InitSequenzaColpi();
    EXPECT_EQ(e.anim->getSequenceContainer()->listaSequenza->size(), 2u);
}

TEST_F(FireSequence, TheShotLeavesWithTheEntryOfTheClipPlayingWhenTheDelayEnds) {
    makeHero(-20);
    Enemy e = shooter();
    e.anim->olt_startAnimation_without_colpo(1, "attackA", true);
    e.anim->sparaColpoNemico();  // draws entry 0
    steps(5);
    // The draw chose entry 0, but the clip changes before its 0.5 s delay is over. The bullet is
    // picked when the delay ends, so colpoB leaves and colpoA does not.
    e.anim->olt_startAnimation_without_colpo(1, "attackB", true);
    runUntil(game.time() + 0.6);
    EXPECT_EQ(copiesOf("colpoA"), 0);
    EXPECT_EQ(copiesOf("colpoB"), 1);
    EXPECT_FALSE(logHasErrors());
}

// The window runs from -60 to 60 around the enemy at x 0, with both bounds outside it.
TEST_F(FireSequence, TheHeroMustStandStrictlyInsideTheWindow) {
    struct Case {
        float heroX;
        int shots;
    } cases[] = {{-60, 0}, {-59.9f, 1}, {59.9f, 1}, {60, 0}};
    makeHero(0);
    Enemy e = shooter();
    // The playing clip selects the bullet, so attackA must be running for colpoA to be the one
    // counted.
    e.anim->olt_startAnimation_without_colpo(1, "attackA", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        heroTo(c.heroX);
        const int before = copiesOf("colpoA");
        e.anim->sparoStartAfterIpoteticoDelay();
        EXPECT_EQ(copiesOf("colpoA") - before, c.shots);
    }
}

TEST_F(FireSequence, TheVerticalWindowIsMadeAbsoluteOnce) {
    makeHero(-10);
    Enemy e = shooter();
    SceneObject* ref = game.createObject("riferimento");
    ref->setPosition({0, 10, 0});
    e.anim->goYpsilon = ref;
    e.anim->y_f_distan_down = 2;
    e.anim->y_f_distan_up = 3;
    // The first call turns the distances into heights around the reference at y 10: 10 - 2 = 8 and
    // 10 + 3 = 13.
    e.anim->sparoStartAfterIpoteticoDelay();
    EXPECT_FLOAT_EQ(e.anim->y_f_distan_down, 8);
    EXPECT_FLOAT_EQ(e.anim->y_f_distan_up, 13);
    EXPECT_EQ(copiesOf("colpoA"), 0) << "the hero at y 1 is below the window";
    // A second conversion would give 10 - 8 = 2 and 10 + 13 = 23, and the window would drift with
    // each shot.
    e.anim->sparoStartAfterIpoteticoDelay();
    EXPECT_FLOAT_EQ(e.anim->y_f_distan_down, 8);
    EXPECT_FLOAT_EQ(e.anim->y_f_distan_up, 13);
}

TEST_F(FireSequence, AMissingClipRaisesNothingAndChangesNothing) {
    makeHero(200);
    Enemy e = shooter();
    e.anim->olt_startAnimation_without_colpo(1, "walk", false);
    // The attack flag is asked for here, yet isAttacco stays false: a clip that is not found must
    // not leave the enemy stuck in an attack.
    e.anim->olt_startAnimation_without_colpo(1, "nessuna", true);
    EXPECT_EQ(e.clip(), "walk");
    EXPECT_FALSE(e.anim->isAttacco);
    EXPECT_FALSE(logHasErrors());
}

TEST_F(FireSequence, MinionsOnEveryThirdCreationClipInAlternatingRounds) {
    makeHero(200);
    Enemy e = makeController("boss", 0, {});
    e.anim->old_animation = e.model;
    e.anim->isBoss = true;
    // Minions come on the third and sixth calls, and the clips in between create none.
    e.anim->counterStopCreazione = 3;
    // The template is an inactive holder with the minion as its child. The holder is what goes
    // into the list, while the created minion carries the child's name.
    auto minionTemplate = [&](const std::string& name) {
        SceneObject* holder = game.createObject(name + "_holder");
        holder->setActive(false);
        game.createObject(name, holder);
        return holder;
    };
    e.anim->listaNemici = {minionTemplate("primo")};
    e.anim->listaNemici2 = {minionTemplate("secondo")};
    SceneObject* at = game.createObject("punto");
    at->setPosition({30, 2, 0});
    e.anim->listaPosizioneNemici = {at};
    e.object->setActive(true);
    steps(1);
    std::vector<std::size_t> made;
    for (int clip = 1; clip <= 6; ++clip) {
        // Stands for one creation clip. The running totals 0, 0, 1, 1, 1, 2 show one new minion on
        // call 3 and one on call 6.
        e.anim->isCreazioneNemiciAlternata();
        made.push_back(e.anim->listaNemiciAttivi.size());
    }
    EXPECT_EQ(made, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2}));
    // The round advanced on the skipped clips too: the first round came from
    // the first list, the second (after four more clips) from the second.
    EXPECT_EQ(e.anim->listaNemiciAttivi[0]->name(), "primo");
    EXPECT_EQ(e.anim->listaNemiciAttivi[1]->name(), "secondo");
    EXPECT_FLOAT_EQ(e.anim->listaNemiciAttivi[0]->position().x, 30);
}

// The limit is tested once, before the round, on the minions already alive. Four block it and
// leave the round counter at 0; three let it run, which gives 3 + 1 = 4 here and moves the counter
// to 1.
TEST_F(FireSequence, FourMinionsAliveCreateNoneThreeAFullRound) {
    struct Case {
        int alive;
        std::size_t after;
        int round;
    } cases[] = {{4, 4, 0}, {3, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alive);
        makeHero(200);
        Enemy e = makeController("boss", 0, {});
        e.anim->isBoss = true;
        SceneObject* holder = game.createObject("holder");
        holder->setActive(false);
        game.createObject("minion", holder);
        e.anim->listaNemici = {holder};
        // A single position, so a full round is one minion.
        e.anim->listaPosizioneNemici = {game.createObject("punto")};
        // Plain objects are enough here, since they just have to be alive in the list.
        for (int i = 0; i < c.alive; ++i) e.anim->listaNemiciAttivi.emplace_back(game.createObject("vivo"));
        e.anim->isCreazioneNemiciAlternata();
        EXPECT_EQ(e.anim->listaNemiciAttivi.size(), c.after);
        EXPECT_EQ(e.anim->contantoreListaNemiciCreati, c.round);
    }
}

TEST_F(FireSequence, AWalkWithinAFifthOfASecondOfALegacyAttackIsIgnored) {
    makeHero(200);
    // Built by hand because the model needs the older Animation component in place of a state
    // machine.
    SceneObject* o = game.createObject("orco");
    o->setActive(false);
    SceneObject* model = game.createObject("modello", o);
    auto* clips = model->addComponent<engine::Animation>();
    // The clips are registered in lower case while nomiAnimazioni keeps the capitals; the calls
    // below use the lower-case names.
    for (const char* n : {"walk", "attacka", "attackb"}) {
        auto clip = std::make_shared<engine::AnimationClip>();
        // Clips of 1 s outlast the whole test, so the walk accepted at the end is not explained by
        // the attack having finished.
        clip->length = 1;
        clips->addClip(clip, n);
    }
    auto* anim = o->addComponent<Animazione3d>();
    anim->walk = "walk";
    anim->nomiAnimazioni = {"attackA", "attackB"};
    anim->old_animation = model;
    // Looks at the model to choose the kind of animation; the flag is asserted below because the
    // guard under test belongs to the older kind.
    anim->settaSeAnimazione_Animation_or_Animator(model);
    o->setActive(true);
    steps(1);
    ASSERT_TRUE(anim->is_type_animation_old_controller);
    anim->olt_startAnimation_without_colpo(1, "attacka", true);
    steps(5);
    // Still within 0.2 s of the attack's start, so the request is dropped and attacka plays on.
    anim->olt_startAnimation_without_colpo(1, "walk", false);
    EXPECT_EQ(anim->getCurrentAnimation(), "attacka");
    // Waiting another 0.2 s passes the guard whatever the earlier steps took, and the same request
    // is now accepted.
    runUntil(game.time() + 0.2);
    anim->olt_startAnimation_without_colpo(1, "walk", false);
    EXPECT_EQ(anim->getCurrentAnimation(), "walk");
    EXPECT_FALSE(logHasErrors());
}
