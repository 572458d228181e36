/*
 * Checks how a sprite is broken into flying pieces: where an object's centre lies, how the picture
 * is cut, how the pieces move and fade, and when nothing is made. The fixture supplies a game, a
 * bare texture and helpers that build a sprite and a fragmenter cutting it 2 by 2. Tests explode
 * sprites, then collect the pieces by their SpriteFragment component and compare them with
 * positions and rectangles worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/sprite_fragmentation.h"
#include "engine/texture.h"

using namespace engine;

namespace {

void expectNear(Vector2 got, Vector2 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

class SpriteFragmentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        // The fragmenter names its layer by text; this entry makes "pieces" resolve to 9, the
        // number the tests look for.
        game.settings().layers[9] = "pieces";
        texture = std::make_shared<Texture>();
        texture->width = 256;
        texture->height = 256;
    }
    // A sprite of 2 x 1 world units (200 x 100 pixels at 100 per unit).
    SpriteRenderer* sprite(const std::string& name, Vector3 at, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        auto* r = o->addComponent<SpriteRenderer>();
        // The rectangle starts at (20, 40) and not at the texture's corner, so a cut that dropped
        // this offset would give wrong piece rectangles.
        r->sprite = Sprite::create(texture, Rect{20, 40, 200, 100}, pivot, 100);
        r->color = {1, 0.5f, 0.5f, 0.8f};
        r->sortingLayerName = "Default";
        r->sortingOrder = 7;
        return r;
    }
    // The small radius keeps explode to sprites at the fragmenter's own place. Two columns and two
    // rows cut a 2 x 1 sprite into four pieces of 1 x 0.5 units.
    SpriteFragmenter* fragmenter(Vector3 at) {
        SceneObject* o = game.createObject("fragmenter");
        o->setPosition(at);
        auto* f = o->addComponent<SpriteFragmenter>();
        f->columns = 2;
        f->rows = 2;
        f->radius = 0.1f;
        f->lifetime = 1;
        f->pieceLayer = "pieces";
        return f;
    }
    std::vector<SceneObject*> pieces() const {
        std::vector<SceneObject*> out;
        for (SpriteFragment* f : game.findObjectsOfType<SpriteFragment>()) out.push_back(f->gameObject());
        return out;
    }
    Game game;
    std::shared_ptr<Texture> texture;
};

TEST_F(SpriteFragmentationTest, CentroidFromSpriteShapesOrPosition) {
    SpriteFragmenter* f = fragmenter({0, 0, 0});
    // Pivot at the bottom-left corner: the picture spans (3, 2) to (5, 3).
    SpriteRenderer* cornered = sprite("cornered", {3, 2, 0}, {0, 0});
    expectNear(f->centroid(cornered->object()), {4, 2.5f});
    // The fragmenter's centroid also moves the object to the piece layer, so it is not a pure
    // query.
    EXPECT_EQ(cornered->object().layer(), 9);

    cornered->flipX = true;
    // Flipping mirrors about the pivot at x = 3: the picture now spans 1 to 3, with its centre at
    // 2.
    expectNear(objectCentroid(cornered->object()), {2, 2.5f});

    SceneObject* scaled = sprite("scaled", {0, 0, 0}, {0, 0})->gameObject();
    scaled->setLocalScale({2, -1, 1});
    // Scale 2 makes the width 4, spanning 0 to 4; scale -1 turns the height downwards, spanning -1
    // to 0.
    expectNear(objectCentroid(*scaled), {2, -0.5f});

    SceneObject* shaped = game.createObject("shaped");
    shaped->setPosition({-4, 1, 0});
    auto* box = shaped->addComponent<BoxCollider2D>();
    box->offset = {1, 0};
    box->size = {2, 2};
    // With no sprite the collider decides: position (-4, 1) plus offset (1, 0).
    expectNear(objectCentroid(*shaped), {-3, 1}, 2e-2f);

    SceneObject* bare = game.createObject("bare");
    bare->setPosition({7, -2, 5});
    expectNear(f->centroid(*bare), {7, -2});
    EXPECT_EQ(bare->layer(), 9);

    // An unknown layer name leaves the layer alone.
    f->pieceLayer = "no such layer";
    SceneObject* kept = game.createObject("kept");
    kept->setLayer(4);
    f->centroid(*kept);
    EXPECT_EQ(kept->layer(), 4);
}

TEST_F(SpriteFragmentationTest, ExplosionMakesFlyingPiecesThatFadeAndGo) {
    SpriteRenderer* source = sprite("crate", {3, 2, 0});
    SpriteRenderer* elsewhere = sprite("elsewhere", {8, 2, 0});
    SpriteFragmenter* f = fragmenter({3, 2, 0});
    int done = 0;

    EXPECT_EQ(f->explode([&] { ++done; }), 4);
    // The callback has already run when explode returns; it does not wait for the pieces to fade.
    EXPECT_EQ(done, 1);
    // Only the renderer is switched off, so the object and its other components stay active.
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(source->gameObject()->activeSelf());
    EXPECT_TRUE(elsewhere->enabled());

    std::vector<SceneObject*> made = pieces();
    ASSERT_EQ(made.size(), 4u);
    std::vector<Rect> rects;
    for (SceneObject* p : made) {
        auto* r = p->getComponent<SpriteRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->sprite, nullptr);
        EXPECT_EQ(r->sprite->texture, texture);
        EXPECT_EQ(r->sortingOrder, 7);
        EXPECT_EQ(p->layer(), 9);
        rects.push_back(r->sprite->rect);
        // Each quarter sits over its part of the picture and flies away from the centre.
        Vector2 offset = p->position().xy() - Vector2{3, 2};
        // Each piece's centre lies a quarter of the sprite's size from the middle: 2 / 4 = 0.5
        // across and 1 / 4 = 0.25 up or down.
        EXPECT_NEAR(std::fabs(offset.x), 0.5f, 1e-4f);
        EXPECT_NEAR(std::fabs(offset.y), 0.25f, 1e-4f);
        auto* body = p->getComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        // A positive dot product only asks that the velocity points outwards, leaving its exact
        // angle and speed free.
        EXPECT_GT(Vector2::dot(body->velocity(), offset), 0);
        Rect rc = r->sprite->rect;
        // Columns start at x 20 and 120 and rows at y 40 and 90, so 100 and 80 tell them apart;
        // the larger y is the upper half.
        bool rightHalf = rc.x > 100, topHalf = rc.y > 80;
        EXPECT_EQ(rightHalf, offset.x > 0);
        EXPECT_EQ(topHalf, offset.y > 0);
    }
    for (const Rect& want : {Rect{20, 40, 100, 50}, Rect{120, 40, 100, 50}, Rect{20, 90, 100, 50}, Rect{120, 90, 100, 50}})
        EXPECT_NE(std::find(rects.begin(), rects.end(), want), rects.end());

    // Half way through its life a piece is half as opaque; then it is gone.
    game.runFor(0.5f);
    ASSERT_EQ(pieces().size(), 4u);
    float alpha = pieces().front()->getComponent<SpriteRenderer>()->color.a;
    // Half of the starting alpha 0.8 is 0.4. Alpha falls by 0.8 a second, so the tolerance allows
    // about 0.04 s of drift.
    EXPECT_NEAR(alpha, 0.4f, 0.03f);
    game.runFor(0.6f);
    EXPECT_TRUE(pieces().empty());

    // Nothing shown near the fragmenter any more: no pieces, and the call still completes.
    EXPECT_EQ(f->explode([&] { ++done; }), 0);
    EXPECT_EQ(done, 2);
}

TEST_F(SpriteFragmentationTest, SingleInstanceAndOneObject) {
    EXPECT_EQ(SpriteFragmenter::instance(), nullptr);
    SpriteFragmenter* f = fragmenter({0, 0, 0});
    f->gameObject()->setActive(false);
    // The instance is found even though its object is inactive.
    EXPECT_EQ(SpriteFragmenter::instance(), f);

    SpriteRenderer* flipped = sprite("flipped", {-5, 0, 0}, {0, 0});
    flipped->flipX = true;
    // Exploding a given object ignores the radius: this one is 5 units from the fragmenter.
    EXPECT_EQ(f->explodeObject(flipped->object()), 4);
    // Mirrored about the pivot: the pieces lie to the left of the object.
    for (SceneObject* p : pieces()) EXPECT_LT(p->position().x, -5);
    // The first call disabled the renderer, so a repeat makes no second set of pieces.
    EXPECT_EQ(f->explodeObject(flipped->object()), 0);

    SceneObject* bare = game.createObject("bare");
    EXPECT_EQ(f->explodeObject(*bare), 0);
}
