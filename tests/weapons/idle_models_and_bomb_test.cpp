// The idle firearm models and holstering, the thrown hand bomb, the escort
// cannon and the straight missile, each in a small scene built in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "utils/z_nomi.h"
#include "weapons/CannoneScript.h"
#include "weapons/MissileScript.h"
#include "weapons/RinfoderaSicuro.h"
#include "weapons/SpegniArmaNonAttiva.h"
#include "weapons/z_parabolic_cannon.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// The 13 managed model names with their weapon ids, in an order where no
// name is found inside an earlier sibling's (lookups match by containment).
struct IdleModel {
    // Address of the z_nomi string, not a copy; it is dereferenced when a fixture or a test body
    // runs, not while the table is built.
    const std::string* name;
    // The number that spegniOggettiAttivi takes as the selected weapon and that a record carries
    // as tag_special.
    int id;
};
// The fixture creates its models in this order, so row i and models[i] belong together and on()
// can turn an id into an object. Inserting or moving a row is fine as long as both keep being
// filled from this table.
const IdleModel kIdleModels[] = {
    {&z_nomi::goMachin_gun_laser, 15},   {&z_nomi::goMachineGun331, 18},   {&z_nomi::goRifle_laser, 21},
    {&z_nomi::goArmaViola, 22},          {&z_nomi::goBlack_double_laser, 24}, {&z_nomi::goRifle_demolition, 20},
    {&z_nomi::goBazooka, 23},            {&z_nomi::goPistol_granade, 19},  {&z_nomi::goPistol_green, 17},
    {&z_nomi::goPistol_dark, 16},        {&z_nomi::goLauncher_granade, 12}, {&z_nomi::goFucile_militare, 11},
    {&z_nomi::goDoublePistol, 4},
};

// A gun arm with the managed models as its children. They are active after construction, so a
// model found off in a test was switched off by the code under test.
class IdleModels : public ::testing::Test {
protected:
    IdleModels() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        fire = game.createObject("pistol_animation");
        for (const IdleModel& m : kIdleModels) models.push_back(game.createObject(*m.name, fire));
    }
    // Finds the row with this id and reads the model at the same index: id 18 is row 1, so
    // models[1] answers.
    bool on(int id) const {
        for (std::size_t i = 0; i < std::size(kIdleModels); ++i)
            if (kIdleModels[i].id == id) return models[i]->activeSelf();
        // An id that is not in the table has to fail by itself, since the false returned below
        // would satisfy an EXPECT_FALSE.
        ADD_FAILURE() << "no model for " << id;
        return false;
    }
    // The raw pointers below refer to objects of this game and are valid only while it lives.
    engine::Game game;
    SceneObject* fire = nullptr;
    std::vector<SceneObject*> models;
};

// Id 18 comes first in the records although its model is the second child, so the record order is
// fixed by recuperaArmi and does not follow the order of the siblings.
TEST_F(IdleModels, RecordsComeInTheFixedOrderWithTheirIds) {
    SpegniArmaNonAttiva s;
    s.recuperaArmi(fire);
    const int expected[] = {18, 22, 24, 21, 20, 23, 19, 17, 16, 15, 12, 11, 4};
    // Fatal on purpose: the loop below indexes the records up to the expected size.
    ASSERT_EQ(s.getListaArmi().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(s.getListaArmi()[i].tag_special, expected[i]) << i;
        ASSERT_TRUE(s.getListaArmi()[i].gameGo) << i;
    }
    // Ties an id to a real object: the record with id 18 must hold the 331 model, not just some
    // model that was found.
    EXPECT_EQ(s.getListaArmi()[0].gameGo.get()->name(), z_nomi::goMachineGun331);
}

// spegniOggettiAttivi only switches off. With 18 selected the other twelve models go off and 18 is
// left as it was; with 14, which no row has, all thirteen go off.
TEST_F(IdleModels, TheSelectedModelKeepsItsStateAndTheOthersGoOff) {
    struct Case {
        const char* name;
        int selected;
        // 0 works as "none" because no row has that id, so the comparison in the loop below
        // expects off for each model.
        int keptId;  // 0: none kept
    } cases[] = {
        {"the 331 machine-gun laser", 18, 18},
        {"the double pistol", 4, 4},
        {"a weapon with no managed model", 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before this one left most models off; without the reset a pass would prove
        // nothing.
        for (SceneObject* m : models) m->setActive(true);
        // A new object for each case, because recuperaArmi appends to the list it already holds.
        SpegniArmaNonAttiva s;
        s.recuperaArmi(fire);
        s.spegniOggettiAttivi(c.selected);
        for (const IdleModel& m : kIdleModels) EXPECT_EQ(on(m.id), m.id == c.keptId) << *m.name;
    }
    // The selected one is never switched on by it.
    for (SceneObject* m : models) m->setActive(false);
    // With all models off beforehand, selecting 18 must leave 18 off: showing the chosen model is
    // not the job of this call.
    SpegniArmaNonAttiva s;
    s.recuperaArmi(fire);
    s.spegniOggettiAttivi(18);
    EXPECT_FALSE(on(18));
}

TEST_F(IdleModels, NothingBeforeTheModelsAreCollectedAndMissingModelsAreSkipped) {
    // recuperaArmi was not called on this one, so its list is empty and the call has nothing to
    // switch off.
    SpegniArmaNonAttiva before;
    before.spegniOggettiAttivi(18);
    for (SceneObject* m : models) EXPECT_TRUE(m->activeSelf());

    // This arm has the double pistol as its only child. Collecting from it still yields 13
    // records, 12 of them without an object.
    SceneObject* bare = game.createObject("bare_arm");
    game.createObject(z_nomi::goDoublePistol, bare);
    SpegniArmaNonAttiva s;
    s.recuperaArmi(bare);
    s.recuperaArmi(nullptr);  // a hero without a gun arm: 13 empty records more
    // 13 from the bare arm plus 13 from the null arm: a record is added whether or not its model
    // was found, and a second call adds to the first.
    EXPECT_EQ(s.getListaArmi().size(), 26u);
    s.spegniOggettiAttivi(18);
    // The double pistol has id 4, not the selected 18, so it goes off even though it sits among
    // records without an object.
    EXPECT_FALSE(bare->child(0)->activeSelf());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(IdleModels, HolsteringFetchesTheHeroAndPutsTheGunsAway) {
    SceneObject* holder = game.createObject("arm_clip");
    auto* event = holder->addComponent<RinfoderaSicuro>();
    event->rinfoderaOnEnd();  // no hero yet: nothing
    for (SceneObject* m : models) EXPECT_TRUE(m->activeSelf());

    SceneObject* player = game.createObject("Player");
    auto* hero = player->addComponent<CharacterMove>();
    // The hero's link to the gun arm: the models to put away are the children of the object that
    // carries this animator.
    hero->animation_fire = fire->addComponent<engine::Animator>();
    event->rinfoderaOnEnd();
    EXPECT_FALSE(on(18));
    EXPECT_FALSE(on(12));
    EXPECT_FALSE(on(21));
    // The holstering list names neither the military rifle nor the double pistol.
    EXPECT_TRUE(on(11));
    EXPECT_TRUE(on(4));

    // The hero is kept: a later event needs no look-up.
    for (SceneObject* m : models) m->setActive(true);
    // With the old name gone, a search for "Player" would find nothing, so the models going off
    // again shows that the hero was remembered.
    player->setName("Player_renamed");
    event->rinfoderaOnEnd();
    EXPECT_FALSE(on(18));
}

// ------------------------------------------------------------------ bomb

class BombScene : public ::testing::Test {
protected:
    // One sixteenth of a second, which a float holds exactly. Summing it adds no rounding error,
    // so 80 frames are exactly 5 seconds and the frame counts in these tests cannot drift by one.
    static constexpr float kBombFrame = 0.0625f;
    BombScene() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // A template, so the flash in the scene can only be a copy; flashes() counts those copies.
        effect = game.createTemplate("bomb_flash");
        bomb = game.createObject("hand_bomb(Clone)");
        bomb->setPosition({3, 4, 0});
        bomb->addComponent<engine::SpriteRenderer>();
        body = bomb->addComponent<engine::Rigidbody2D>();
        // Without gravity the throw is the only thing that changes the velocity, which the throw
        // tests measure.
        body->gravityScale = 0;
        // A child of the bomb, so it disappears together with it.
        blast = game.createObject("blast", bomb);
        // A separate object and not a child, so hiding the bomb does not hide it; the explosion
        // has to switch it off itself.
        shadow = game.createObject("shadow");
        cannon = bomb->addComponent<z_parabolic_cannon>();
        cannon->esplosione = effect;
        cannon->colliderEsplosione = blast;
        cannon->blobShadowBomb = shadow;
    }
    // Counts live copies by the name that instantiating gives them, skipping templates.
    int flashes() const {
        int n = 0;
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == "bomb_flash(Clone)") ++n;
        return n;
    }
    engine::Game game;
    SceneObject* effect = nullptr;
    SceneObject* bomb = nullptr;
    SceneObject* blast = nullptr;
    SceneObject* shadow = nullptr;
    engine::Rigidbody2D* body = nullptr;
    z_parabolic_cannon* cannon = nullptr;
};

// In seconds: the explosion comes at 80 x 0.0625 = 5, the blast is back to zero size one frame
// later, and the bomb is removed at 87 x 0.0625 = 5.4375.
TEST_F(BombScene, ExplodesAtFrame80ShrinksAt81AndGoesAt87) {
    // A Ref turns false once its object is destroyed. The raw pointers of the fixture cannot tell,
    // and must not be used after frame 87.
    engine::Ref<SceneObject> alive = bomb;
    engine::Ref<SceneObject> blastRef = blast;
    // Up to 4.9375 seconds, one frame short of the explosion.
    for (int frame = 1; frame <= 79; ++frame) game.step(kBombFrame);
    EXPECT_FALSE(cannon->esplosioneInCorso);
    EXPECT_EQ(blast->localScale(), (Vector3{0, 0, 0}));

    game.step(kBombFrame);  // 80
    EXPECT_TRUE(cannon->esplosioneInCorso);
    EXPECT_EQ(blast->localScale(), (Vector3{1.2f, 1.4f, 0}));
    EXPECT_FALSE(bomb->getComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_EQ(flashes(), 1);

    // The blast has its size for a single frame, so whatever it is to reach must be met between
    // frames 80 and 81.
    game.step(kBombFrame);  // 81
    EXPECT_EQ(blast->localScale(), (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(cannon->getTimeRemaning(), -1);

    for (int frame = 82; frame <= 86; ++frame) {
        game.step(kBombFrame);
        // Fatal, because the next line reads the cannon, which is gone if the bomb is.
        ASSERT_TRUE(alive) << frame;
        EXPECT_FLOAT_EQ(cannon->getTimeRemaning(), -1) << frame;
    }
    game.step(kBombFrame);  // 87
    EXPECT_FALSE(alive);
    EXPECT_FALSE(blastRef);
    // Still one: the flash outlives the bomb, and the frames after the explosion did not spawn
    // another.
    EXPECT_EQ(flashes(), 1);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(BombScene, TheExplosionNarrowsTheSecondCharactersCameraAndMissingPartsAreSkipped) {
    SceneObject* friendObject = game.createObject("Friend");
    // Inactive while the component is added, so that it is already disabled when the object
    // becomes active.
    friendObject->setActive(false);
    auto* other = friendObject->addComponent<Character_friend_script>();
    // Only its zoom flag is read; keep its own behaviour out of the way.
    other->setEnabled(false);
    friendObject->setActive(true);
    other->superJumpCamera = 1;
    // With neither effect nor shadow the explosion must still run to its end: the flag is set, the
    // camera value goes from 1 to 2, and no error is logged.
    cannon->esplosione = nullptr;
    cannon->blobShadowBomb = nullptr;
    game.runFrames(80, kBombFrame);
    EXPECT_TRUE(cannon->esplosioneInCorso);
    EXPECT_EQ(other->superJumpCamera, 2);
    EXPECT_EQ(flashes(), 0);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// The push is 400 across and 1200 up, so without gravity the velocity must have the ratio 1200 /
// 400 = 3. Comparing the ratio keeps the test independent of mass and step length.
TEST_F(BombScene, TheThrowPushesTheBodyOnce) {
    cannon->lanciaBomba(400, 1200);
    game.step(0.02f);
    const engine::Vector2 v = body->velocity();
    EXPECT_GT(v.x, 0);
    EXPECT_GT(v.y, 0);
    EXPECT_NEAR(v.y / v.x, 3.0f, 0.01f);
    game.step(0.02f);
    EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);  // no further push

    // A throw without a body must be reported in the log and not crash.
    SceneObject* bare = game.createObject("bomb_without_body");
    bare->addComponent<z_parabolic_cannon>()->lanciaBomba(400, 1200);
    EXPECT_TRUE(engine::Log::contains("no Rigidbody2D"));
}

// The copy appears 1.5 to the right of the hero and 0.6 below, at depth 0: from (10, 2, 5) to
// (11.5, 1.4, 0). The hero's own depth of 5 is not carried over.
TEST_F(BombScene, TheHeroThrowsAndPlacesItsHandBomb) {
    SceneObject* tmpl = game.createTemplate("bomba_a_mano");
    tmpl->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
    tmpl->addComponent<z_parabolic_cannon>();
    SceneObject* player = game.createObject("Player");
    player->setPosition({10, 2, 5});
    auto* hero = player->addComponent<CharacterMove>();
    hero->bombaAMano = tmpl;
    hero->lanciaLaBomba();
    SceneObject* copy = game.find("bomba_a_mano(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (Vector3{11.5f, 1.4f, 0}));
    game.step(0.02f);
    // Moving upwards shows that the hero also threw the copy and did not merely place it.
    EXPECT_GT(copy->getComponent<engine::Rigidbody2D>()->velocity().y, 0);
}

// --------------------------------------------------------- escort cannon

class EscortCannon : public ::testing::Test {
protected:
    EscortCannon() {
        engine::Log::setEcho(false);
        hero = game.createObject("Player");
        hero->setTag("Player");
        hero->setPosition({20, 3, 0});
        gun = game.createObject("cannone");
        escort = gun->addComponent<CannoneScript>();
    }
    engine::Game game;
    SceneObject* hero = nullptr;
    SceneObject* gun = nullptr;
    CannoneScript* escort = nullptr;
};

TEST_F(EscortCannon, UprightItGrowsToItsSizeAtTheOffset) {
    game.runFrames(120);
    EXPECT_NEAR(gun->position().x, 20 + 35.7f, 1e-4f);
    EXPECT_NEAR(gun->position().y, 3 - 10.08f, 1e-4f);
    EXPECT_NEAR(gun->localScale().x, 1.7f, 1e-3f);
    EXPECT_NEAR(gun->localScale().y, 1.7f, 1e-3f);
    EXPECT_NEAR(gun->localScale().z, 0, 1e-3f);
    EXPECT_FALSE(escort->isChange);
}

// The angle counts by its whole degrees: 0.5 gives 0 and is upright, while 1 and 359.5 (359) are
// turned. So 359.5 counts as turned although it is only half a degree from upright.
TEST_F(EscortCannon, OnlyAWholeDegreeOfTurnShrinksIt) {
    struct Case {
        const char* name;
        float z;
        bool over;
    } cases[] = {{"half a degree is upright", 0.5f, false}, {"one degree", 1, true}, {"359.5 degrees", 359.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from full size, so that the shrinking seen is its own.
        gun->setLocalScale({1.7f, 1.7f, 0});
        hero->setEulerAngles({0, 0, c.z});
        game.runFrames(120);
        EXPECT_EQ(escort->isChange, c.over);
        if (c.over) {
            EXPECT_NEAR(gun->localScale().x, 0, 1e-3f);
            EXPECT_NEAR(gun->localScale().z, 2, 1e-3f);
            // When turned, the offset also shifts: 55.7 - 0.1 = 55.6 across and -7.08 + 0.65 =
            // -6.43 up.
            EXPECT_NEAR(gun->position().x, 20 + 35.7f - 0.1f, 1e-4f);
            EXPECT_NEAR(gun->position().y, 3 - 10.08f + 0.65f, 1e-4f);
        } else {
            EXPECT_NEAR(gun->localScale().x, 1.7f, 1e-3f);
        }
    }
}

TEST_F(EscortCannon, WithoutAHeroItStaysPut) {
    // A game of its own, because the fixture's game already contains a hero.
    engine::Game other;
    SceneObject* lone = other.createObject("cannone");
    lone->setPosition({1, 2, 3});
    lone->addComponent<CannoneScript>();
    other.runFrames(10);
    EXPECT_EQ(lone->position(), (Vector3{1, 2, 3}));
}

// ------------------------------------------------------ straight missile

TEST(StraightMissile, FliesRightAndEndsPastTheRightEdgeOrAtABlocker) {
    engine::Log::setEcho(false);
    engine::Game game;
    game.settings().declareTag("missileBlock1");
    SceneObject* camera = game.createObject("Main Camera");
    camera->setTag("MainCamera");
    auto* cam = camera->addComponent<engine::Camera>();
    cam->orthographic = true;
    camera->setPosition({0, 0, -10});
    // Taken while the camera is at x = 0, so it is also half the width of the view; the camera
    // positions further down rely on that.
    const float rightEdge = cam->viewportToWorldPoint({1, 1, 0}).x;

    SceneObject* fast = game.createObject("missile");
    fast->setPosition({rightEdge - 1, 0, 4});
    // 30 units a second for a sixtieth of a second is 0.5, so one step leads from one unit before
    // the edge to half a unit before it. The start depth of 4 is set to 0 on the way.
    fast->addComponent<MissileScript>()->speed = 30;
    engine::Ref<SceneObject> fastRef = fast;
    game.step(1.0f / 60.0f);
    EXPECT_NEAR(fast->position().x, rightEdge - 0.5f, 1e-3f);
    EXPECT_EQ(fast->position().z, 0);
    // Two more steps of 0.5 reach the edge and then pass it, so three frames are enough for the
    // missile to end.
    game.runFrames(3);
    EXPECT_FALSE(fastRef);

    // Speed 0: the view leaving it behind on the left keeps it; passing it to the left ends it.
    SceneObject* still = game.createObject("missile");
    still->setPosition({0, 0, 0});
    still->addComponent<MissileScript>();
    engine::Ref<SceneObject> stillRef = still;
    camera->setPosition({100, 0, -10});
    game.runFrames(3);
    EXPECT_TRUE(stillRef);
    // The right edge of the view is now at -rightEdge - 1 + rightEdge = -1, so the missile resting
    // at 0 lies beyond it.
    camera->setPosition({-rightEdge - 1, 0, -10});
    game.runFrames(2);
    EXPECT_FALSE(stillRef);

    // A blocker.
    camera->setPosition({0, 0, -10});
    SceneObject* blocked = game.createObject("missile");
    blocked->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    blocked->addComponent<engine::BoxCollider2D>()->isTrigger = true;
    blocked->addComponent<MissileScript>();
    engine::Ref<SceneObject> blockedRef = blocked;
    // Survival without a wall comes first, so that the later end can be put down to the wall.
    game.runFrames(3);
    EXPECT_TRUE(blockedRef);
    // Neither the wall nor the missile is given a position, so they overlap from the start and no
    // flight is needed for the contact.
    SceneObject* wall = game.createObject("muro");
    wall->setTag("missileBlock1");
    wall->addComponent<engine::BoxCollider2D>();
    game.runFrames(3);
    EXPECT_FALSE(blockedRef);
}

}  // namespace
