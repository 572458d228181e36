// The sprite fragmentation trigger against the scene's fragmenter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "destruction/AzionaExploded2d.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/sprite_fragmentation.h"
#include "engine/texture.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// Drives AzionaExploded2d against a scene with at most one SpriteFragmenter and checks whether the
// sprite's renderer went off, how many SpriteFragment pieces exist and where the fragmenter ended
// up. The fixture leaves the fragmenter inactive and far away, and activates a sprite only once it
// is fully set up. A test then either steps the game, for objects that break on start, or calls
// azionaEsplosione itself.
constexpr int kOrtho = 8;

class Fragmentation : public ::testing::Test {
protected:
    Fragmentation() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        // Names the layer in this game's settings; a fragmented object is later expected to have
        // moved to it from layer 0.
        game.settings().layers[kOrtho] = "ortografica";
        texture->width = texture->height = 32;
    }
    // The scene's one fragmenter, switched off and far away until a request.
    engine::SpriteFragmenter* fragmenter() {
        SceneObject* o = game.createObject("Exploder");
        o->setPosition({-50, -50, 4});
        auto* f = o->addComponent<engine::SpriteFragmenter>();
        // Two columns by two rows cut one sprite into 2 * 2 = 4 pieces, the count the tests
        // expect.
        f->columns = f->rows = 2;
        o->setActive(false);
        return f;
    }
    // A sprite of one unit square centred on `at`.
    SceneObject* sprite(const std::string& name, Vector3 at, bool onStart) {
        SceneObject* o = game.createObject(name);
        // Kept inactive while it is built, so isExpOnStart already has its value when the object
        // comes on.
        o->setActive(false);
        o->setPosition(at);
        // The rectangle covers the whole texture: 32 pixels at 32 per unit make 1 unit a side, and
        // the 0.5 pivot centres it on the object.
        o->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32);
        o->addComponent<AzionaExploded2d>()->isExpOnStart = onStart;
        o->setActive(true);
        return o;
    }
    static std::size_t pieces(const engine::Game& g) { return g.findObjectsOfType<engine::SpriteFragment>().size(); }
    static bool whole(const SceneObject& o) { return o.getComponent<engine::SpriteRenderer>()->enabled(); }

    engine::Game game;
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>();
};

void expectFragmentAt(const SceneObject& o, Vector3 want) {
    EXPECT_NEAR(o.position().x, want.x, 1e-4f);
    EXPECT_NEAR(o.position().y, want.y, 1e-4f);
    EXPECT_NEAR(o.position().z, want.z, 1e-4f);
}

}  // namespace

// In its first frame the fragmenter comes on over the sprite's centre, at
// depth 0 with a radius of 0.1: only that sprite breaks, not one half a unit away.
TEST_F(Fragmentation, ASpriteBreaksUpInItsFirstFrame) {
    engine::SpriteFragmenter* f = fragmenter();
    SceneObject* crate = sprite("cassa", {3, 2, 5}, true);
    SceneObject* neighbour = game.createObject("vicina");
    // This square spans x 3 to 4, so its edge reaches the fragmenter's point at x = 3, but its
    // centre is 0.5 away against a radius of 0.1. Staying whole shows that touching the square is
    // not enough.
    neighbour->setPosition({3.5f, 2, 0});
    neighbour->addComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::create(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, 32);

    game.step(0.02f);
    EXPECT_TRUE(f->object().activeSelf());
    expectFragmentAt(f->object(), {3, 2, 0});
    EXPECT_FLOAT_EQ(f->radius, 0.1f);
    EXPECT_EQ(crate->layer(), kOrtho);
    EXPECT_FALSE(whole(*crate));
    EXPECT_EQ(pieces(game), 4u);
    EXPECT_TRUE(whole(*neighbour));
    EXPECT_EQ(neighbour->layer(), 0);
}

TEST_F(Fragmentation, ASpriteThatWaitsStaysWholeUntilAsked) {
    engine::SpriteFragmenter* f = fragmenter();
    SceneObject* crate = sprite("cassa", {1, 1, 0}, false);
    game.runFrames(5, 0.02f);
    EXPECT_TRUE(whole(*crate));
    EXPECT_FALSE(f->object().activeSelf());
    EXPECT_EQ(pieces(game), 0u);

    // No frame is stepped after this call, so the break has to be complete when it returns.
    crate->getComponent<AzionaExploded2d>()->azionaEsplosione();
    EXPECT_FALSE(whole(*crate));
    EXPECT_EQ(pieces(game), 4u);
    expectFragmentAt(f->object(), {1, 1, 0});
}

// No sprite: the fragmenter goes to the object's own position, not to the
// centre of its 2D shapes.
TEST_F(Fragmentation, AnObjectWithoutASpriteIsFragmentedAroundItsPosition) {
    engine::SpriteFragmenter* f = fragmenter();
    SceneObject* o = game.createObject("moneta");
    o->setActive(false);
    o->setPosition({7, 1, 3});
    // The shape's centre lies at x = 7 + 2 = 9, so an expected x of 7 can only come from the
    // object's position.
    o->addComponent<engine::BoxCollider2D>()->offset = {2, 0};
    o->addComponent<AzionaExploded2d>();
    o->setActive(true);
    game.step(0.02f);
    expectFragmentAt(f->object(), {7, 1, 0});
    EXPECT_EQ(o->layer(), kOrtho);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(Fragmentation, WithoutAFragmenterNothingHappens) {
    SceneObject* crate = sprite("cassa", {3, 2, 0}, true);
    game.step(0.02f);
    // Covers the second way in: the step above ran the start request, this is the direct one.
    crate->getComponent<AzionaExploded2d>()->azionaEsplosione();
    EXPECT_TRUE(whole(*crate));
    EXPECT_EQ(crate->layer(), 0);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}
