// Level areas switched by their entry triggers, and the guard-count display.
#include <gtest/gtest.h>

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "world/CameraSecurity.h"
#include "world/z_GestioneListArea.h"
#include "world/z_zListActive.h"

namespace {

using engine::SceneObject;

// Calls two components by hand and reads back what they switched. LevelAreas sets a current area,
// directly or through an entry trigger, and reads the manager's list as a string of 0s and 1s.
// SecurityGate fills listaNemici before the first frame, lets frames of 1/60 s pass and looks for
// the digit object that was moved to z = 20. The gate does not follow later deaths by itself in
// these tests: contaNumeroNemici is called after a guard is destroyed, and the display changes a
// tenth of a second later.
constexpr float kAreaFrame = 1.0f / 60.0f;

std::string areasOn(const z_GestioneListArea& m) {
    std::string s;
    // A missing entry reads as 0, the same as one that is switched off; the reference is tested
    // first, so activeSelf is not called on nothing.
    for (const auto& a : m.listArea) s += a && a->activeSelf() ? '1' : '0';
    return s;
}

class LevelAreas : public ::testing::Test {
protected:
    LevelAreas() {
        engine::Log::setEcho(false);
        game.settings().declareTag("GestioneArea");
        game.settings().declareTag("CollisionTagPlayer");
    }
    // Builds n areas that all start switched on, so a test sees which ones get switched off. The
    // entry trigger is not handed this manager and has to find it.
    z_GestioneListArea* manager(int n) {
        SceneObject* o = game.createObject("GestioneArea");
        o->setTag("GestioneArea");
        auto* m = o->addComponent<z_GestioneListArea>();
        for (int i = 0; i < n; ++i) m->listArea.emplace_back(game.createObject("area" + std::to_string(i)));
        return m;
    }
    engine::Game game;
};

// The window runs from current - 2 to current + 1, cut at both ends of the list: 5 of 10 gives 3
// to 6, 9 of 10 gives 7 to 9, and 0 gives 0 and 1.
TEST_F(LevelAreas, CurrentAreaKeepsTwoBehindAndOneAhead) {
    struct Case {
        const char* name;
        int areas;
        int current;
        std::string on;
    } cases[] = {
        {"area 0: 0 and 1 on", 10, 0, "1100000000"},
        {"area 1: from 0", 10, 1, "1110000000"},
        {"area 5 of 10: 3 to 6", 10, 5, "0001111000"},
        {"last area n - 1: n - 3 to n - 1", 10, 9, "0000000111"},
        {"two areas, second", 2, 1, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own game, so no areas are left over from the case before.
        engine::Game local;
        z_GestioneListArea* m = local.createObject("m")->addComponent<z_GestioneListArea>();
        for (int i = 0; i < c.areas; ++i) m->listArea.emplace_back(local.createObject("a"));
        m->settaAreaCorrente(c.current);
        EXPECT_EQ(areasOn(*m), c.on);
        m->settaAreaCorrente(c.current);
        EXPECT_EQ(areasOn(*m), c.on) << "re-entering changes nothing";
    }
}

TEST_F(LevelAreas, MissingEntriesAreSkipped) {
    z_GestioneListArea* m = manager(4);
    // The slot stays in the list but its reference is empty. With area 3 current the window starts
    // at 3 - 2 = 1, so the empty slot lies inside it and must be stepped over.
    SceneObject::destroyImmediate(m->listArea[1].get());
    m->settaAreaCorrente(3);
    EXPECT_EQ(areasOn(*m), "0011");
}

// isCurrentAreaUgualeA0 is more than a query: given 0 it returns true and also resets the list to
// the first two areas, while given 1 it returns false and leaves the list alone.
TEST_F(LevelAreas, StartResetKeepsTheFirstTwo) {
    z_GestioneListArea* m = manager(5);
    m->settaAreaCorrente(3);
    EXPECT_FALSE(m->isCurrentAreaUgualeA0(1));
    EXPECT_EQ(areasOn(*m), "01111");
    EXPECT_TRUE(m->isCurrentAreaUgualeA0(0));
    EXPECT_EQ(areasOn(*m), "11000");
}

TEST_F(LevelAreas, HeroShapeEnteringTheTriggerSetsItsArea) {
    z_GestioneListArea* m = manager(10);
    SceneObject* trigger = game.createObject("entry5");
    game.createObject("enemy", trigger);
    auto* entry = trigger->addComponent<z_zListActive>();
    entry->numeroArea = 5;
    SceneObject* other = game.createObject("shape");
    auto* shape = other->addComponent<engine::BoxCollider2D>();
    // The first frame fills the enemy list from the trigger's one child.
    game.step(kAreaFrame);
    EXPECT_EQ(entry->listaNemiciNellArea.size(), 1u);
    entry->onTriggerEnter2D(*shape);
    EXPECT_EQ(areasOn(*m), "1111111111") << "only the hero's shape counts";
    other->setTag("CollisionTagPlayer");
    entry->onTriggerEnter2D(*shape);
    EXPECT_EQ(areasOn(*m), "0001111000");
}

class SecurityGate : public ::testing::Test {
protected:
    SecurityGate() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        SceneObject* o = game.createObject("CameraSecurity");
        gate = o->addComponent<CameraSecurity>();
        green = game.createObject("green");
        green->setActive(false);
        gate->cameraGreen = green;
        // The gate has ten separate fields, so this table lets the loop tie digit i to field i.
        engine::Ref<SceneObject>* slots[] = {&gate->sprite_number_0, &gate->sprite_number_1, &gate->sprite_number_2,
                                             &gate->sprite_number_3, &gate->sprite_number_4, &gate->sprite_number_5,
                                             &gate->sprite_number_6, &gate->sprite_number_7, &gate->sprite_number_8,
                                             &gate->sprite_number_9};
        for (int i = 0; i < 10; ++i) {
            digits[i] = game.createObject("digit" + std::to_string(i));
            digits[i]->setPosition({static_cast<float>(i), 3, 0});
            *slots[i] = digits[i];
        }
    }
    // The shown digit, -1 for none; every digit keeps its x and y.
    int shown() const {
        // If several digits stood at z = 20, the highest would be returned.
        int d = -1;
        for (int i = 0; i < 10; ++i) {
            EXPECT_FLOAT_EQ(digits[i]->position().x, static_cast<float>(i));
            EXPECT_FLOAT_EQ(digits[i]->position().y, 3);
            if (digits[i]->position().z == 20) d = i;
        }
        return d;
    }
    void guards(int n) {
        for (int i = 0; i < n; ++i) gate->listaNemici.emplace_back(game.createObject("guard"));
    }
    // Rounds to whole frames: 0.1 s is 6 frames and 0.05 s is 3. Plain truncation could lose a
    // frame when the quotient falls just under a whole number.
    void run(float s) { game.runFrames(static_cast<int>(s / kAreaFrame + 0.5f), kAreaFrame); }

    engine::Game game;
    CameraSecurity* gate = nullptr;
    SceneObject* green = nullptr;
    SceneObject* digits[10] = {};
};

TEST_F(SecurityGate, StartCountShowsAfterATenth) {
    guards(3);
    game.step(kAreaFrame);
    EXPECT_EQ(shown(), -1);
    run(0.1f);
    EXPECT_EQ(shown(), 3);
    EXPECT_FALSE(green->activeSelf());
}

// Ten has no digit of its own, so the display stays blank until a death brings the count down to
// 9.
TEST_F(SecurityGate, TenAliveShowsNoDigit) {
    guards(10);
    run(0.2f);
    EXPECT_EQ(shown(), -1);
    SceneObject::destroy(gate->listaNemici[0].get());
    gate->contaNumeroNemici();
    run(0.2f);
    EXPECT_EQ(shown(), 9);
}

TEST_F(SecurityGate, LastDeathShowsZeroAndGreenATenthLater) {
    guards(1);
    run(0.2f);
    EXPECT_EQ(shown(), 1);
    SceneObject::destroy(gate->listaNemici[0].get());
    gate->contaNumeroNemici();
    // Three frames after the recount the old digit still shows; six more pass the tenth of a
    // second, and the zero and the green object come together.
    run(0.05f);
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(green->activeSelf());
    run(0.1f);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(green->activeSelf());
}

TEST_F(SecurityGate, MissingEntryCountsAsDeadAndSwitchedOffStillCounts) {
    guards(2);
    // Three slots, but only two hold an object, and one of those is inactive: the expected 2 shows
    // that existence counts, not activity.
    gate->listaNemici.emplace_back(nullptr);
    gate->listaNemici[1]->setActive(false);
    run(0.2f);
    EXPECT_EQ(shown(), 2);
}

TEST_F(SecurityGate, MissingDigitsAreSkipped) {
    guards(2);
    SceneObject::destroyImmediate(digits[2]);
    digits[2] = game.createObject("stand-in");
    digits[2]->setPosition({2, 3, 0});
    run(0.2f);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

}  // namespace
