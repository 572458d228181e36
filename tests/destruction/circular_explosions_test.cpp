// The circular death explosion and the multiple-explosion trap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RegistrationCheck.h"
#include "destruction/CircularExp.h"
#include "destruction/ExplosionController.h"
#include "destruction/MultiExplosionScript.h"
#include "tests/destruction/DestructionScene.h"
#include "utils/TranslateFromAsset.h"
#include "world/GameButtonOnOff.h"

using namespace destrtest;

namespace {

float zTurn(const SceneObject& o) { return o.eulerAngles().z; }
// Angles count as equal when they differ by whole turns: 290 and -70 are 360 apart, the remainder
// is 0, and they match. The tolerance is a hundredth of a degree.
bool sameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)) < 1e-2f; }

class Circular : public DestructionScene {
protected:
    Circular() { makeHero(false); }
    // Builds the exploder with its central template and the given number of pieces. The offsets
    // 0.5 and -1 turn a requested point (5, 1, 0) into (5.5, 0, 0), the place the tests look for.
    CircularExp* circular(int pieces) {
        SceneObject* o = game.createObject("morte_circolare");
        auto* c = o->addComponent<CircularExp>();
        c->offsetStartX = 0.5f;
        c->offsetStartY = -1;
        c->exp = game.createTemplate("centrale");
        for (int i = 0; i < pieces; ++i) {
            SceneObject* piece = game.createObject("pezzo" + std::to_string(i), o);
            piece->addComponent<TranslateFromAsset>();
            // Pieces start switched off, so finding one active later proves that explosionStart
            // switched it on.
            piece->setActive(false);
            c->listaElementExp.emplace_back(piece);
        }
        return c;
    }
};

TEST_F(Circular, TheExplosionAndItsSixPiecesStartAtTheOffsetPoint) {
    CircularExp* c = circular(6);
    step();
    c->posizoneEsplosione({5, 1, 0});
    exptest::expectAt(c->object(), {5.5f, 0, 0});
    c->explosionStart();
    const auto central = copiesNamed("centrale(Clone)");
    ASSERT_EQ(central.size(), 1u);
    exptest::expectAt(*central[0], {5.5f, 0, 0});
    // Speed first, then the turn about z, one pair per piece in list order. The negative turns are
    // compared modulo 360, so a piece that reads 190 satisfies -170.
    const CircularExp::Throw want[6] = {{2, 50}, {3, -70}, {4, 92}, {3, -170}, {2, 120}, {1, -40}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        SceneObject& piece = *c->listaElementExp[i];
        EXPECT_TRUE(piece.activeSelf());
        exptest::expectAt(piece, {5.5f, 0, 0});
        EXPECT_FLOAT_EQ(piece.getComponent<TranslateFromAsset>()->speed, want[i].speed);
        EXPECT_TRUE(sameAngle(zTurn(piece), want[i].angle)) << zTurn(piece);
    }
}

TEST_F(Circular, ASecondStartThrowsThePiecesAgainWithoutASecondExplosion) {
    CircularExp* c = circular(6);
    step();
    c->posizoneEsplosione({5, 1, 0});
    c->explosionStart();
    runFor(0.5f);
    // Sends the pieces far from both points. Finding them at (10.5, 0, 0) afterwards can then only
    // come from the second start placing them again.
    for (const auto& piece : c->listaElementExp) piece->setPosition({40, 40, 0});
    c->posizoneEsplosione({10, 1, 0});
    c->explosionStart();
    // The central copy is made once per exploder: the second start adds none, though the pieces do
    // fly again.
    EXPECT_EQ(copiesNamed("centrale(Clone)").size(), 1u);
    for (const auto& piece : c->listaElementExp) exptest::expectAt(*piece, {10.5f, 0, 0});
}

TEST_F(Circular, FewerPiecesOrNoExplosionStillThrowWhatThereIs) {
    CircularExp* c = circular(3);
    c->exp = nullptr;
    // The gap sits in the middle of the list, so the loop over the pieces has to skip it and still
    // reach the third one. The list is also shorter than the six throws.
    c->listaElementExp[1] = nullptr;
    step();
    // Drops what setup may have logged, so the error count covers explosionStart alone.
    engine::Log::clear();
    c->explosionStart();
    EXPECT_EQ(errors(), 0u);
    EXPECT_TRUE(copiesNamed("centrale(Clone)").empty());
    EXPECT_TRUE(c->listaElementExp[0]->activeSelf());
    EXPECT_TRUE(c->listaElementExp[2]->activeSelf());
}

class Trap : public DestructionScene {
protected:
    Trap() { makeHero(false); }
    // A trap with two red explosion controllers and both barriers.
    MultiExplosionScript* trap(int switches = 0) {
        SceneObject* o = game.createObject("trappola");
        auto* t = o->addComponent<MultiExplosionScript>();
        t->laserDaDistruggere = game.createObject("laser");
        t->electricDaDistruggere = game.createObject("elettrica");
        // Each controller of type "red" leaves one copy of s0 when it explodes, so a trap that
        // fired once shows exactly two.
        for (float x : {1.0f, 2.0f}) {
            SceneObject* c = game.createObject("bomba");
            c->setPosition({x, 0, 0});
            c->addComponent<ExplosionController>()->tipoEsplosione = "red";
            t->listaExplosion.emplace_back(c);
        }
        for (int i = 0; i < switches; ++i) {
            SceneObject* s = game.createObject("interruttore");
            SceneObject* lit = game.createObject("acceso", s);
            lit->setActive(false);
            s->addComponent<GameButtonOnOff>()->gameobject_spriteOn = lit;
            t->listaBottoniAccesi.emplace_back(s);
        }
        return t;
    }
    // Lights the switch's sprite directly. The sprite's active state is what checkIfDestroyBlocco
    // goes by, so no button press is needed.
    static void switchOn(MultiExplosionScript* t, int i) {
        t->listaBottoniAccesi[i]->getComponent<GameButtonOnOff>()->gameobject_spriteOn->setActive(true);
    }
    // The trap fired: both controllers exploded and both barriers went.
    static bool fired(MultiExplosionScript* t) {
        // Reads objects that are marked for destruction but still there, so ask in the same frame
        // as the firing. Once the frame has ended the references are empty and must not be
        // followed.
        bool all = t->laserDaDistruggere->isDestroying() && t->electricDaDistruggere->isDestroying();
        for (const auto& c : t->listaExplosion) all = all && c->isDestroying();
        return all;
    }
};

TEST_F(Trap, TwoSwitchesOneOnDoNothingTheSecondReleasesTheTrap) {
    MultiExplosionScript* t = trap(2);
    step();
    switchOn(t, 0);
    t->checkIfDestroyBlocco();
    // Runs four times the 0.05 s delay, so a release wrongly begun by a single switch would have
    // gone off by now.
    runFor(0.2f);
    EXPECT_FALSE(fired(t));
    EXPECT_TRUE(t->object().activeSelf());
    switchOn(t, 1);
    t->checkIfDestroyBlocco();
    EXPECT_FALSE(fired(t)) << "it goes off 0.05 s later";
    step(3);
    EXPECT_EQ(copiesNamed("s0(Clone)").size(), 2u);
    EXPECT_FALSE(t->object().activeSelf()) << "released, it switches itself off";
}

TEST_F(Trap, ASwitchWithoutItsComponentDoesNotCountAsOn) {
    MultiExplosionScript* t = trap(1);
    // A listed object without GameButtonOnOff keeps the trap shut, even though the one real switch
    // is on: every entry must prove itself lit.
    t->listaBottoniAccesi.emplace_back(game.createObject("finto"));
    step();
    switchOn(t, 0);
    t->checkIfDestroyBlocco();
    runFor(0.2f);
    EXPECT_FALSE(fired(t));
}

// Released before its key came, the trap stays armed, so its barrier can
// still open once the key arrives.
TEST_F(Trap, AKeyedTrapFiresOnlyOnceItsKeyHasCome) {
    struct Case {
        const char* name;
        bool releasedEarly;
        bool byTouch;
    };
    const Case cases[] = {
        {"touched", false, true},
        {"released early, then touched", true, true},
        {"released early, then released", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiExplosionScript* t = trap();
        t->isKeyControl = true;
        step();
        // A touch without the key must neither fire the trap nor use it up, since the same trap
        // has to fire further down.
        t->onTriggerEnter(*shape3d("Player"));
        if (c.releasedEarly) {
            t->explosion();
            runFor(0.2f);
        }
        EXPECT_FALSE(fired(t));
        EXPECT_TRUE(t->object().activeSelf());
        t->setKeyExp(true);
        if (c.byTouch) {
            // Stay instead of enter: the hero is already inside when the key arrives, so a
            // continuing contact has to fire the trap too.
            t->onTriggerStay(*shape3d("Player"));
        } else {
            t->explosion();
            // A release goes off after a delay, while a touch fires at once, so only this branch
            // has to let time pass.
            runFor(0.1f);
        }
        // After a release the barrier may already be gone and its reference empty; after a touch
        // it is still being destroyed. Testing the reference first covers both and keeps fired
        // from following an empty one.
        EXPECT_TRUE(!t->laserDaDistruggere || fired(t));
        EXPECT_EQ(copiesNamed("s0(Clone)").size(), 2u);
        step();
        // Clears the copies, or the next case would count these two as well as its own.
        for (SceneObject* o : copiesNamed("s0(Clone)")) SceneObject::destroy(o);
        SceneObject::destroy(&t->object());
        step();
    }
}

TEST_F(Trap, WithoutItsLaserBarrierTheTrapNeverFires) {
    MultiExplosionScript* t = trap();
    // The laser barrier is required for both ways of firing. Without it the electric barrier and
    // the controllers are left alone too.
    t->laserDaDistruggere = nullptr;
    step();
    t->onTriggerEnter(*shape3d("Player"));
    t->explosion();
    runFor(0.2f);
    EXPECT_TRUE(copiesNamed("s0(Clone)").empty());
    EXPECT_FALSE(t->electricDaDistruggere->isDestroying());
}

TEST_F(Trap, TheHerosTouchFiresOnceAndTheTrapStays) {
    MultiExplosionScript* t = trap();
    step();
    t->onTriggerEnter(*shape3d("Untagged"));
    EXPECT_FALSE(fired(t));
    t->onTriggerEnter(*shape3d("Player"));
    EXPECT_TRUE(fired(t));
    // A second contact in the same frame finds the controllers still present, yet the number of
    // copies must stay at two.
    t->onTriggerStay(*shape3d("Player"));
    step();
    EXPECT_EQ(copiesNamed("s0(Clone)").size(), 2u);
    // Fired by touch, the trap's object stays active, unlike after a release through its switches.
    EXPECT_TRUE(t->object().activeSelf());
}

TEST(CircularNames, ForContent) {
    // Each row holds a class name, its fields and its methods. The spelling counts, odd forms such
    // as posizoneEsplosione and is_Button_Activie included, so a rename in the class has to show
    // up here.
    expectRegistered({
        {"CircularExp", {"exploder", "poolerList", "offsetStartY", "offsetStartX", "exp", "listaElementExp", "isExpStart"},
         {"posizoneEsplosione", "explosionStart", "azionaExploder"}},
        {"MultiExplosionScript",
         {"laserDaDistruggere", "electricDaDistruggere", "listaBottoniAccesi", "isLaserEnemy", "isKeyControl", "isKeyExp",
          "listaExplosion"},
         {"checkIfDestroyBlocco", "explosion", "DestroyedDelay", "esplosioni", "setKeyExp", "speedZero"}},
        {"GameButtonOnOff", {"bloccoDaDistruggere", "gameobject_spriteOn", "isButtonActive"}, {"is_Button_Activie"}},
    });
}

}  // namespace
