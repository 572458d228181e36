/*
 * Exercises components that react to the hero's position, along with a few small helpers that
 * involve no timing. For trigger zones, zone() builds the collider with the component under test,
 * body() makes something that can enter it, and moveTo() changes its place and runs frames so that
 * the enter or exit is noticed. RangeColor is tested without colliders, since it compares x
 * positions. The last test adds a long list of components by name and expects a frame without
 * logged errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "player/CharacterMove.h"
#include "utils/AccendiSpriteOnTouch.h"
#include "utils/BoxColliderActive.h"
#include "utils/IncraseBoxCollider.h"
#include "utils/ObjectOffset.h"
#include "utils/RandomSprite.h"
#include "utils/RangeColor.h"
#include "utils/y_remove.h"

using engine::Game;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kTriggersFrame = 1 / 50.f;

class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        game.setTimeScale(1.25f);
        // Declared before body() puts this tag on an object, so that zones can be tested with a
        // visitor they must ignore.
        game.settings().declareTag("Enemy");
    }
    // A 3D trigger zone at the origin with the component under test.
    template <class T>
    T* zone() {
        // The component is added with its fields still unset; a test fills them in before the
        // first step, when the start runs.
        SceneObject* z = game.createObject("zone");
        z->addComponent<engine::BoxCollider>()->isTrigger = true;
        return z->addComponent<T>();
    }
    // A body that the zone reacts to (tag "Player") or not, far from the zone.
    SceneObject* body(const char* tag) {
        SceneObject* b = game.createObject(tag);
        b->setTag(tag);
        b->setPosition({50, 0, 0});
        auto* rb = b->addComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the body stays exactly where moveTo puts it instead of
        // falling out of the zone.
        rb->isKinematic = true;
        rb->useGravity = false;
        b->addComponent<engine::SphereCollider>()->radius = 0.3f;
        return b;
    }
    // Setting the position alone triggers nothing; 0.1 s at 1/50 s a frame gives about five frames
    // in which the zone can notice the change.
    void moveTo(SceneObject* b, Vector3 p) {
        b->setPosition(p);
        game.runFor(0.1f, kTriggersFrame);
    }

    Game game;
};

}  // namespace

// The sprite goes dark once the component has started, and then follows the hero in and out. The
// enemy is left standing in the zone throughout, so its presence neither lights the sprite nor
// keeps it lit after the hero leaves.
TEST_F(Triggers, SpriteLightsWhileTheHeroIsInside) {
    auto* sprite = game.createObject("lamp")->addComponent<engine::SpriteRenderer>();
    auto* t = zone<AccendiSpriteOnTouch>();
    t->spriteOn = &sprite->object();
    SceneObject* enemy = body("Enemy");
    SceneObject* hero = body("Player");
    game.step(kTriggersFrame);
    EXPECT_FALSE(sprite->enabled());

    moveTo(enemy, {0, 0, 0});
    EXPECT_FALSE(sprite->enabled());
    moveTo(hero, {0, 0, 0});
    EXPECT_TRUE(sprite->enabled());
    moveTo(hero, {50, 0, 0});
    EXPECT_FALSE(sprite->enabled());
    moveTo(hero, {0, 0, 0});
    EXPECT_TRUE(sprite->enabled());
}

// The wall starts visible and is hidden by the component's start. The first entry shows it, and
// leaving does not undo that.
TEST_F(Triggers, BoxColliderActiveShowsForGood) {
    SceneObject* wall = game.createObject("wall");
    auto* t = zone<BoxColliderActive>();
    t->activeObject = wall;
    SceneObject* hero = body("Player");
    game.step(kTriggersFrame);
    EXPECT_FALSE(wall->activeSelf());
    moveTo(hero, {0, 0, 0});
    EXPECT_TRUE(wall->activeSelf());
    moveTo(hero, {50, 0, 0});
    EXPECT_TRUE(wall->activeSelf());
}

TEST_F(Triggers, RemoveZoneSwapsTwoObjectsWhileTheHeroIsInside) {
    SceneObject* shown = game.createObject("shown");
    shown->setActive(false);
    SceneObject* gone = game.createObject("gone");
    auto* t = zone<y_remove>();
    t->gameObjectActive = shown;
    t->elementiDeact = gone;
    SceneObject* hero = body("Player");
    game.step(kTriggersFrame);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(gone->activeSelf());
    moveTo(hero, {0, 0, 0});
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(gone->activeSelf());
    moveTo(hero, {50, 0, 0});
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(gone->activeSelf());

    // The field is cleared while the hero is outside and gone is visible, so gone staying visible
    // on the next entry shows that the null field is skipped without harm to the other switch.
    t->elementiDeact = nullptr;  // unset: only gameObjectActive switches
    moveTo(hero, {0, 0, 0});
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(gone->activeSelf());
}

// The range runs from -2 to 3 and includes both ends, so -2, 3 and 0.5 each reveal the child. The
// start hides the child and stores it in firstChild.
TEST_F(Triggers, RangeMarkerRevealsItsChildWithTheEndsIncluded) {
    for (float heroX : {-2.0f, 3.0f, 0.5f}) {
        SCOPED_TRACE(heroX);
        // As a revealed child is never hidden again, each position needs a new Game with a new
        // marker.
        Game local;
        SceneObject* hero = local.createObject("Player");
        hero->addComponent<CharacterMove>();
        hero->setPosition({-10, 0, 0});
        SceneObject* minRed = local.createObject("red");
        minRed->setPosition({-2, 5, 0});
        SceneObject* maxGreen = local.createObject("green");
        maxGreen->setPosition({3, -5, 0});
        SceneObject* marker = local.createObject("marker");
        SceneObject* child = local.createObject("child", marker);
        auto* r = marker->addComponent<RangeColor>();
        r->rangeMinRed = minRed;
        r->rangeMaxGreen = maxGreen;
        local.runFor(0.2f, kTriggersFrame);
        EXPECT_FALSE(child->activeSelf());
        EXPECT_EQ(r->firstChild.get(), child);
        hero->setPosition({heroX, 100, 0});  // only x counts
        local.runFor(0.1f, kTriggersFrame);
        EXPECT_TRUE(child->activeSelf());
        hero->setPosition({20, 0, 0});
        local.runFor(0.1f, kTriggersFrame);
        EXPECT_TRUE(child->activeSelf());  // never hidden again
    }
}

TEST_F(Triggers, RangeMarkerOutsideTheRangeStaysHidden) {
    SceneObject* hero = game.createObject("Player");
    hero->addComponent<CharacterMove>();
    // Just 0.01 past the upper end at 3, which shows that the inclusive bound has no slack.
    hero->setPosition({3.01f, 0, 0});
    SceneObject* minRed = game.createObject("red");
    SceneObject* maxGreen = game.createObject("green");
    maxGreen->setPosition({3, 0, 0});
    SceneObject* marker = game.createObject("marker");
    SceneObject* child = game.createObject("child", marker);
    auto* r = marker->addComponent<RangeColor>();
    r->rangeMinRed = minRed;
    r->rangeMaxGreen = maxGreen;
    game.runFor(0.5f, kTriggersFrame);
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(Triggers, RandomSpriteDrawsFromItsList) {
    auto a = std::make_shared<engine::Sprite>();
    auto b = std::make_shared<engine::Sprite>();
    auto keep = std::make_shared<engine::Sprite>();

    auto* emptyRenderer = game.createObject("empty")->addComponent<engine::SpriteRenderer>();
    emptyRenderer->sprite = keep;
    emptyRenderer->object().addComponent<RandomSprite>();

    std::set<engine::Sprite*> seen;
    // With two sprites drawn evenly, 40 draws that miss one of them have a chance of 2 in 2^40, so
    // the test can ask for both. A null sprite would also land in the set and break the
    // comparison.
    for (int i = 0; i < 40; ++i) {
        auto* r = game.createObject("leaf")->addComponent<engine::SpriteRenderer>();
        r->object().addComponent<RandomSprite>()->spriteList = {a, b};
        game.step(kTriggersFrame);
        seen.insert(r->sprite.get());
    }
    EXPECT_EQ(seen, (std::set<engine::Sprite*>{a.get(), b.get()}));
    // An empty spriteList leaves the renderer's sprite alone instead of clearing it.
    EXPECT_EQ(emptyRenderer->sprite, keep);

    auto* noRenderer = game.createObject("bare")->addComponent<RandomSprite>();
    noRenderer->spriteList = {a};
    EXPECT_NO_THROW(game.step(kTriggersFrame));
}

// The first two calls go through callMethod, so the strings must match the registered method
// names. With goBoxCollider unset the direct call does nothing and does not throw.
TEST_F(Triggers, LargerColliderSwitchesOnAndOff) {
    SceneObject* big = game.createObject("big");
    big->setActive(false);
    auto* c = game.createObject("boss")->addComponent<IncraseBoxCollider>();
    c->goBoxCollider = big;
    ASSERT_TRUE(c->callMethod("changeSizeToDesiderate"));
    EXPECT_TRUE(big->activeSelf());
    ASSERT_TRUE(c->callMethod("restoreSizeToDesiderate"));
    EXPECT_FALSE(big->activeSelf());
    c->goBoxCollider = nullptr;
    EXPECT_NO_THROW(c->changeSizeToDesiderate());
}

// Only a facing of exactly 1 flips the sign, giving -2 for an offset of 2. Other values, -1
// included, return the offset unchanged.
TEST(ObjectOffsetRecord, XOffsetByFacing) {
    ObjectOffset o;
    o.x_offset = 2;
    o.y_offset = 1;
    EXPECT_FLOAT_EQ(o.getX(1), -2);
    EXPECT_FLOAT_EQ(o.getX(0), 2);
    EXPECT_FLOAT_EQ(o.getX(2), 2);
    EXPECT_FLOAT_EQ(o.getX(-1), 2);
}

TEST(ContentPlacement, SmallBehavioursAreRegisteredByName) {
    Game game;
    engine::Log::setEcho(false);
    // The error count at the end covers the whole log, so entries left by earlier tests have to go
    // first.
    engine::Log::clear();
    // The registry is finalized before any lookup by name.
    engine::ClassRegistry::instance().finalize();
    const char* names[] = {
        "ActiveAfter", "ActiveAfterDelay", "ActiveAfterSecond", "ActiveCanvasRuntime", "Attivami",
        "DeactiveOnStart", "changeSpriteafterDelay", "ActiveAfterSequnce", "AttivaDeattivaTime", "DestorySelf",
        "DestroyObject", "AutoDestroyDelay", "MotoscafoSpriteOutOfScreen", "TimedSelfDestruct",
        "AnimatorBaseController", "AnimazioneRun", "InvokeAnimation", "AnimazioneVecchia", "AnimationHandler",
        "PlayAnimOnKeyUp", "AccendiSpriteOnTouch", "BoxColliderActive", "y_remove", "RangeColor", "RandomSprite",
        "IncraseBoxCollider", "ObjectOffset", "CheckController", "AttivaTestoAlloStart", "COSEDAFARE",
        "CodiceUtile", "CollisionNormalResetJump", "E", "HeightInvisible", "MeshColor", "NewBehaviourScript",
        "RenderQueueChange", "y", "z_shader", "z_spunti", "HideComponente",
    };
    // One object carries all the components with their fields unset, so the single step runs their
    // starts with nothing wired up. None of them may log an error in that state, which also holds
    // for a class newly added to the list.
    SceneObject* o = game.createObject("holder");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_NE(engine::ClassRegistry::instance().find(name), nullptr);
        EXPECT_NE(o->addComponent(name), nullptr);
    }
    game.step(kTriggersFrame);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}
