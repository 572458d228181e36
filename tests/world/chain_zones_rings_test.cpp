// What manages the chains from outside the grab: the zones that show them,
// the camera window that switches them, the passable links, the jump-off
// zone and the grappling hook; and the travelling rings and ring wheels.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "utils/RotateObj.h"
#include "world/AnelloAutomatico.h"
#include "world/AutoJump.h"
#include "world/DisableChainTime.h"
#include "world/MyRopeDistanceRemove.h"
#include "world/MyRopeRigidBody.h"
#include "world/RopeScript.h"
#include "world/RuotaAnelloChangeSpeedRotazione.h"
#include "world/ThrowHook.h"

#include "ChainScene.h"

using namespace chaintest;

namespace {

// The camera is made by a helper and not in the set-up, so only the tests that work with the view
// have one.
class ChainZones : public ChainScene {
protected:
    SceneObject* camera() {
        SceneObject* cam = game.createObject("Main Camera");
        cam->setTag("MainCamera");
        auto* c = cam->addComponent<engine::Camera>();
        c->orthographic = true;
        return cam;
    }
};

}  // namespace

// The window runs from the component's x minus one width to its x plus the other, with both ends
// outside. Around 100 with widths of 10, 105 is in while 90 and 110 are out. Zero widths give 60
// to 140: 139 is in, 60 is out, and the span is 80.
TEST_F(ChainZones, TheCameraWindowIsStrictAndZeroHalfWidthsActAsForty) {
    struct Case {
        const char* name;
        float maxAdd, minAdd, cameraX;
        bool on;
    };
    // The component stands at x 100.
    const Case cases[] = {
        {"inside", 10, 10, 105, true},         {"exactly at the right bound", 10, 10, 110, false},
        {"exactly at the left bound", 10, 10, 90, false}, {"zero reads as forty", 0, 0, 139, true},
        {"forty exactly", 0, 0, 60, false},    {"outside", 10, 10, 200, false},
    };
    SceneObject* cam = camera();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* links = chain("catena_" + std::to_string(n++), "rope2D", 2);
        SceneObject* o = game.createObject("distanza");
        o->setPosition({100, 0, 0});
        // Kept inactive while it is filled in, so that the component first runs with its chain,
        // its widths and the camera's place already set.
        o->setActive(false);
        auto* d = o->addComponent<MyRopeDistanceRemove>();
        d->catenaRealtiva = links;
        d->rangeXMax_add = c.maxAdd;
        d->rangeXMin_add = c.minAdd;
        cam->setPosition({c.cameraX, 0, -10});
        o->setActive(true);
        game.step(kStep);
        game.step(kStep);
        EXPECT_EQ(links->activeSelf(), c.on);
        EXPECT_FLOAT_EQ(d->rangeXMax - d->rangeXMin, c.maxAdd == 0 ? 80 : 20);
        SceneObject::destroy(o);
    }
}

TEST_F(ChainZones, AWindowWithoutAChainRemovesItsObject) {
    camera();
    // A Ref turns false once its object is destroyed. A plain pointer would be left dangling and
    // could not be checked.
    engine::Ref<SceneObject> o = game.createObject("distanza");
    o->addComponent<MyRopeDistanceRemove>();
    game.step(kStep);
    game.step(kStep);
    EXPECT_FALSE(o);
}

TEST_F(ChainZones, AZoneKeepsItsChainWhileTheHeroHangs) {
    SceneObject* links = chain("catena", "rope2D", 2);
    // The local variable has the name of the fixture's helper and hides it within its own
    // initialiser, so the call has to go through this.
    auto* zone = this->zone<MyRopeRigidBody>();
    zone->gameObjectDaAttivare = links;
    // The start hides the chain; re-run it with the chain now set.
    zone->start();
    EXPECT_FALSE(links->activeSelf());
    engine::Collider2D& heroBody = shape2D("CollisionTagPlayer");
    zone->onTriggerEnter2D(heroBody);
    EXPECT_TRUE(links->activeSelf());
    hero->setIsInRope(true);
    zone->onTriggerExit2D(heroBody);
    EXPECT_TRUE(links->activeSelf()) << "kept while hanging";
    // Letting go does not hide the chain by itself. It stays until the hero next leaves the zone,
    // hence the second enter and exit.
    hero->setIsInRope(false);
    zone->onTriggerEnter2D(heroBody);
    zone->onTriggerExit2D(heroBody);
    EXPECT_FALSE(links->activeSelf()) << "hidden when he leaves on foot";
    // A shape with another tag must not bring the chain back.
    zone->onTriggerEnter2D(shape2D("terrain"));
    EXPECT_FALSE(links->activeSelf());
}

// A trigger collider reports contacts without blocking, which makes the links passable. The extra
// circle on link 1 shows that all the colliders of a link are switched, not just its box. The
// delay is 0.2 s, so after 0.3 s they must be solid again.
TEST_F(ChainZones, LinksArePassableForAMomentThenSolidAgain) {
    SceneObject* links = chain("catena", "rope2D", 3);
    link(links, 1)->addComponent<engine::CircleCollider2D>();
    auto* timing = links->addComponent<DisableChainTime>();
    timing->secondDealy = 0.2f;
    game.step(kStep);
    timing->disableChainSecond();
    for (SceneObject* l : links->children()) EXPECT_TRUE(l->getComponent<engine::BoxCollider2D>()->isTrigger);
    EXPECT_TRUE(link(links, 1)->getComponent<engine::CircleCollider2D>()->isTrigger);
    wait(0.3f);
    for (SceneObject* l : links->children()) EXPECT_FALSE(l->getComponent<engine::BoxCollider2D>()->isTrigger);
    EXPECT_FALSE(link(links, 1)->getComponent<engine::CircleCollider2D>()->isTrigger);
    EXPECT_TRUE(timing->isInvoking("ripristinaTag")) << "the restore repeats";
}

// The same zone is entered twice. On foot it must leave the jump count and the rope state alone;
// once he hangs, the same call ends the hang.
TEST_F(ChainZones, AutoJumpThrowsOnlyAHangingHeroOff) {
    auto* jumpZone = zone<AutoJump>();
    engine::Collider& heroShape = shape3D("Player");
    hero->jumpBar = game.createObject("barra_salto")->addComponent<engine::Image>();
    hero->setIsInRope(false);
    const int before = hero->jumpCount;
    jumpZone->onTriggerEnter(heroShape);
    EXPECT_EQ(hero->jumpCount, before);
    EXPECT_FALSE(hero->getIsInRope());

    SceneObject* links = chain("catena", "rope2D", 3);
    touch(link(links, 1));
    ASSERT_TRUE(hero->getIsInRope());
    jumpZone->onTriggerEnter(heroShape);
    EXPECT_FALSE(hero->getIsInRope()) << "thrown off with a full jump";
}

TEST_F(ChainZones, OneHookAtATime) {
    SceneObject* cam = camera();
    cam->setPosition({0, 0, -10});
    SceneObject* hookTemplate = game.createTemplate("gancio");
    hookTemplate->addComponent<RopeScript>()->speed = 0.5f;
    SceneObject* thrower = game.createObject("lanciatore");
    auto* throwHook = thrower->addComponent<ThrowHook>();
    throwHook->hook = hookTemplate;
    engine::Input::mouseButton(0, true, {400, 300});
    game.step(kStep);
    ASSERT_TRUE(throwHook->curHook);
    SceneObject* first = throwHook->curHook.get();
    // The button stays down for five more frames. Neither a second clone nor a new current hook
    // may come from holding it.
    game.runFrames(5, kStep);
    EXPECT_EQ(throwHook->curHook.get(), first);
    EXPECT_EQ(named("gancio(Clone)").size(), 1u);
    // Input is static, so the button is released and not left held for whatever runs next.
    engine::Input::mouseButton(0, false, {400, 300});
    game.step(kStep);
}

TEST_F(ChainZones, TheHookPaysOutNodesAndTiesTheLastToTheHero) {
    // The last node is tied to a 2D body, so the hero needs one. Kinematic, he is not dragged
    // about by the rope's joints.
    auto* heroBody2d = playerObject->addComponent<engine::Rigidbody2D>();
    heroBody2d->bodyType = engine::RigidbodyType2D::Kinematic;
    SceneObject* node = game.createTemplate("nodo");
    // Without gravity the nodes stay where they are paid out and do not fall away during the run.
    node->addComponent<engine::Rigidbody2D>()->gravityScale = 0;
    node->addComponent<engine::HingeJoint2D>();
    SceneObject* hook = game.createObject("gancio");
    hook->setPosition(playerObject->position());
    // The hook flies by its transform; its hinge then holds the first node.
    hook->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    hook->addComponent<engine::HingeJoint2D>();
    auto* script = hook->addComponent<RopeScript>();
    script->nodePrefabs = node;
    script->speed = 1;
    script->destiny = {playerObject->position().x + 12, playerObject->position().y};
    game.runFrames(16, kStep);
    // Turns every logged message into a failure that carries its text, so an error inside the rope
    // script is shown and not just missed.
    for (const auto& e : engine::Log::entries()) ADD_FAILURE() << e.message;
    EXPECT_TRUE(script->done);
    EXPECT_GE(named("nodo(Clone)").size(), 1u);
    EXPECT_EQ(script->lastNode->getComponent<engine::HingeJoint2D>()->connectedBody.get(), heroBody2d);
}

// The start flag is static, so touching the free ring starts the roped one too. Both still wait
// for a grab. At speed 2, half a second is one unit: both reach 51; off the rope the free ring
// goes on to 52 while the roped one stays at 51, and it makes up its unit on the next grab.
TEST_F(ChainZones, OneTouchStartsEveryRing) {
    struct RingCase {
        SceneObject* o;
        AnelloAutomatico* ring;
    };
    auto makeRing = [&](const std::string& name, bool onlyInRope) {
        SceneObject* o = game.createObject(name);
        o->setPosition({50, 5, 0});
        auto* ring = o->addComponent<AnelloAutomatico>();
        ring->onlyIsInRope = onlyInRope;
        ring->speed = 2;
        return RingCase{o, ring};
    };
    // The time scale is static, and the distances below hold only at 1.
    engine::Time::setTimeScale(1);
    RingCase free = makeRing("anello_libero", false);
    RingCase roped = makeRing("anello_corda", true);
    game.step(kStep);
    wait(0.2f);
    EXPECT_FLOAT_EQ(free.o->position().x, 50) << "still before any touch";
    free.ring->onTriggerEnter2D(shape2D("CollisionTagPlayer"));
    EXPECT_TRUE(AnelloAutomatico::startRing);
    wait(0.2f);
    EXPECT_FLOAT_EQ(free.o->position().x, 50) << "the free ring waits for a first grab";
    EXPECT_FLOAT_EQ(roped.o->position().x, 50);

    hero->setIsInRope(true);
    wait(0.5f);
    EXPECT_NEAR(free.o->position().x, 51, 0.05f);
    EXPECT_NEAR(roped.o->position().x, 51, 0.05f);
    hero->setIsInRope(false);
    wait(0.5f);
    EXPECT_NEAR(free.o->position().x, 52, 0.05f) << "goes on after he lets go";
    EXPECT_NEAR(roped.o->position().x, 51, 0.05f) << "stops off the rope";
    hero->setIsInRope(true);
    wait(0.5f);
    EXPECT_NEAR(roped.o->position().x, 52, 0.05f) << "resumes";
}

// A static flag outlives its level, so a ring added under a new scene id has to clear it. A second
// ring in the same scene must not, or it would stop the rings already started.
TEST_F(ChainZones, ANewLevelClearsTheRingStart) {
    AnelloAutomatico::startRing = true;
    SceneObject* o = game.createObject("anello");
    o->addComponent<AnelloAutomatico>();
    // The flag belongs to this scene now; a ring of the same scene keeps it.
    AnelloAutomatico::startRing = true;
    game.createObject("anello_2")->addComponent<AnelloAutomatico>();
    EXPECT_TRUE(AnelloAutomatico::startRing);
    // Only the id changes and the old rings remain, so the reset is tied to the id and not to the
    // rings being destroyed.
    game.setActiveSceneId(game.newSceneId());
    game.createObject("anello_nuovo_livello")->addComponent<AnelloAutomatico>();
    EXPECT_FALSE(AnelloAutomatico::startRing);
}

// The whole name must match, case included: a clone's suffix or a capital letter leaves the wheel
// alone. A match gives 200, with the sign taken from isPositive. The starting -100 differs from
// both results, so an untouched wheel is easy to tell.
TEST_F(ChainZones, AWheelZoneSetsTheSpinOfTheExactlyNamedWheel) {
    struct Case {
        const char* wheel;
        bool positive;
        float spin;
    };
    const Case cases[] = {{"ruota_anelli", false, -200}, {"ruota_anelli", true, 200},
                          {"ruota_anelli(Clone)", false, -100}, {"Ruota_Anelli", false, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        auto* speedZone = zone<RuotaAnelloChangeSpeedRotazione>();
        speedZone->nameControlEquals = "ruota_anelli";
        speedZone->isPositive = c.positive;
        engine::Collider& wheelShape = shape3D("terrain");
        wheelShape.gameObject()->setName(c.wheel);
        auto* spin = wheelShape.gameObject()->addComponent<RotateObj>();
        spin->speed = -100;
        speedZone->onTriggerEnter(wheelShape);
        EXPECT_FLOAT_EQ(spin->speed, c.spin);
    }
}
