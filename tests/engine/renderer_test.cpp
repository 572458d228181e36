/*
 * Drives renderers and particle systems on objects of a real Game and reads back what they would
 * draw with. Materials start out shared and turn into a renderer's own copy on first request,
 * while property blocks put per-renderer values on top of a material that stays shared. A block
 * can also be filled by a source, which marks changes and is asked for values when the block is
 * next read. The remaining tests cover sorting layers, bounds that must follow their inputs, and
 * particle lifetimes advanced by stepping the game.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// Log is static state shared by the whole process, so it is emptied and silenced before each test.
// The Game is a member and therefore new for each test.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    Game game;
};

TEST_F(RendererTest, OwnMaterialIsACopyMadeOnFirstUse) {
    auto shared = std::make_shared<Material>(Shader::find("Sprites/Default"));
    shared->name = "coin";
    shared->setColor(Color{1, 0, 0, 1});
    auto* a = game.createObject("a")->addComponent<SpriteRenderer>();
    auto* b = game.createObject("b")->addComponent<SpriteRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first call copies the shared material and puts the copy in this renderer's slot. Later
    // calls return that copy, so edits through it reach neither the original nor the other
    // renderer.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(own->name, "coin (Instance)");
    own->setColor(Color{0, 1, 0, 0.5f});
    EXPECT_EQ(shared->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A copy of the object draws with the same material until it asks for its own.
    SceneObject* copy = game.instantiate(a->object());
    auto* c = copy->getComponent<SpriteRenderer>();
    // The object's copy takes over the material now in the slot, which is a's own, but not the
    // standing as its owner. Asking for its own therefore makes a further copy and leaves a with
    // the one it had.
    EXPECT_EQ(c->sharedMaterial(), own);
    EXPECT_NE(c->material(), own);
    EXPECT_EQ(a->material(), own);
}

TEST_F(RendererTest, SeveralMaterialsAndRenderQueues) {
    auto shader = Shader::find("Standard");
    auto* r = game.createObject("boss")->addComponent<MeshRenderer>();
    r->setMaterials({std::make_shared<Material>(shader), std::make_shared<Material>(shader),
                     std::make_shared<Material>(shader)});
    // Copies every slot at once and stores the copies back in sharedMaterials, which is why the
    // queues set through mats are visible there below.
    auto mats = r->materials();
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_EQ(mats[1]->renderQueue(), 2000);  // the shader's
    // A queue set on a material hides the shader's value for that material alone, so slots sharing
    // one shader can still be ordered among themselves.
    mats[0]->setRenderQueue(-9);
    for (std::size_t i = 1; i < mats.size(); ++i) mats[i]->setRenderQueue(-10);
    EXPECT_EQ(r->sharedMaterials[0]->renderQueue(), -9);
    EXPECT_EQ(r->sharedMaterials[2]->renderQueue(), -10);
    EXPECT_EQ(r->materials(), mats);  // no further copies
}

TEST_F(RendererTest, MaterialPropertiesByNameAndId) {
    Material m(Shader::find("Unlit/WaterShader"));
    // The same name always maps to the same id, so a value set by id can be read by name.
    int id = Shader::propertyToID("_ReflDistort");
    EXPECT_EQ(Shader::propertyToID("_ReflDistort"), id);
    EXPECT_EQ(Shader::propertyName(id), "_ReflDistort");
    m.setFloat(id, 0.1f);
    EXPECT_FLOAT_EQ(m.getFloat("_ReflDistort"), 0.1f);
    // A property that was never set is reported as absent, and reading it gives 0 instead of
    // failing.
    EXPECT_FALSE(m.hasProperty("_WaterSpeed1"));
    EXPECT_FLOAT_EQ(m.getFloat("_WaterSpeed1"), 0);
    auto tex = std::make_shared<Texture>();
    m.setMainTexture(tex);
    // The main texture is simply the "_MainTex" property, so an offset set under that name is the
    // one mainTextureOffset returns.
    m.setTextureOffset("_MainTex", {0.3f, 0.2f});
    EXPECT_EQ(m.mainTexture(), tex);
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.3f, 0.2f}));
    EXPECT_EQ(m.getTextureScale("_MainTex"), (Vector2{1, 1}));
    EXPECT_EQ(m.color(), Color::white());
    EXPECT_EQ(Shader::find("Unlit/WaterShader"), m.shader);
}

TEST_F(RendererTest, PropertyBlocksArePerRenderer) {
    auto shared = std::make_shared<Material>(Shader::find("QuadTransition"));
    auto* a = game.createObject("a")->addComponent<MeshRenderer>();
    auto* b = game.createObject("b")->addComponent<MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    int ramp = Shader::propertyToID("_RampUV"), life = Shader::propertyToID("_LifeColor");
    MaterialPropertyBlock block;
    block.setVector(ramp, {0, 1, 0, 1});
    block.setVector(life, {1, 0.5f, 0, 1});
    // The renderer has to copy the values here, because the same block is cleared and refilled for
    // b right after.
    a->setPropertyBlock(block);
    block.clear();
    EXPECT_TRUE(block.isEmpty());
    block.setVector(life, {0, 0, 0, 1});
    b->setPropertyBlock(block);

    MaterialPropertyBlock read;
    a->getPropertyBlock(read);
    EXPECT_EQ(read.getVector(life), (Vector4{1, 0.5f, 0, 1}));
    EXPECT_EQ(read.getVector(ramp), (Vector4{0, 1, 0, 1}));
    EXPECT_EQ(b->propertyBlock().getVector(life), (Vector4{0, 0, 0, 1}));
    // The clear must remove entries and not merely zero them, or the ramp meant for a would show
    // up on b.
    EXPECT_FALSE(b->propertyBlock().hasProperty("_RampUV"));
    // Per-renderer values leave the material shared, unlike a call to material().
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
}

// Values that change every frame, filled in when the block is read.
struct CountingBlockSource final : PropertyBlockSource {
    float value = 0;
    int fills = 0;
    // Stores the value before marking the change. Nothing is filled here; the renderer asks for
    // values at its next read.
    void set(float v) {
        value = v;
        blockChanged();
    }
    void fillPropertyBlock(MaterialPropertyBlock& block) override {
        // The count shows when and how often the renderer asks, which the values alone could not.
        ++fills;
        // Entries left by a block set from outside would otherwise survive the fill.
        block.clear();
        block.setFloat("_Value", value);
    }
};

TEST_F(RendererTest, ABlockSourceFillsTheBlockWhenItIsReadAfterAChange) {
    auto* r = game.createObject("quad")->addComponent<MeshRenderer>();
    CountingBlockSource source;
    source.value = 1;
    r->setPropertyBlockSource(&source);
    EXPECT_EQ(source.fills, 1);  // at once
    EXPECT_EQ(r->propertyBlock().getFloat("_Value"), 1);
    // Three changes with no read in between cost a single fill later, and that fill sees just the
    // last value, 4.
    for (int i = 2; i <= 4; ++i) source.set(static_cast<float>(i));
    EXPECT_EQ(source.fills, 1);  // nobody read it
    MaterialPropertyBlock read;
    r->getPropertyBlock(read);
    EXPECT_EQ(read.getFloat("_Value"), 4);
    EXPECT_EQ(r->propertyBlock().getFloat("_Value"), 4);
    EXPECT_EQ(source.fills, 2);

    // A block set from outside stands until the source's next change.
    MaterialPropertyBlock other;
    other.setFloat("_Value", 9);
    r->setPropertyBlock(other);
    EXPECT_EQ(r->propertyBlock().getFloat("_Value"), 9);
    // The source's change outranks the block set from outside, so the next read refills and the 9
    // is gone.
    source.set(5);
    EXPECT_EQ(r->propertyBlock().getFloat("_Value"), 5);

    // A copy keeps the values the original shows, without the source.
    source.set(6);
    SceneObject* copy = SceneObject::instantiate(*r->gameObject());
    auto* rc = copy->getComponent<MeshRenderer>();
    EXPECT_EQ(rc->propertyBlockSource(), nullptr);
    source.set(7);
    EXPECT_EQ(rc->propertyBlock().getFloat("_Value"), 6);

    // Without its source the block keeps what it holds.
    r->setPropertyBlockSource(nullptr);
    // The 7 set earlier had not been read when the source was removed, yet it is what the block
    // holds: removal takes in a pending change first. The 8 comes too late to count.
    source.set(8);
    EXPECT_EQ(r->propertyBlock().getFloat("_Value"), 7);
}

// Members of a group whose values all move in one step of the group.
struct GroupMember final : PropertyBlockSource {
    // Takes pointers to a step counter and a value owned by the group, and both must outlive the
    // member. Handing the counter to shareChanges makes one increment count as a change of all
    // members.
    explicit GroupMember(const std::uint64_t* groupSteps, float* groupValue) : value(groupValue) {
        shareChanges(groupSteps);
    }
    float* value;
    int fills = 0;
    using PropertyBlockSource::blockChanged;
    // Writes its one property over the old value without clearing, so other entries of the block
    // would stay.
    void fillPropertyBlock(MaterialPropertyBlock& block) override {
        ++fills;
        block.setFloat("_Value", *value);
    }
};

TEST_F(RendererTest, SourcesSharingACounterRefillAfterEitherCountMoves) {
    std::uint64_t steps = 0;
    float value = 1;
    // Both members watch the same counter and value, which are declared first so that they are
    // destroyed last.
    GroupMember a(&steps, &value), b(&steps, &value);
    auto* ra = game.createObject("a")->addComponent<MeshRenderer>();
    auto* rb = game.createObject("b")->addComponent<MeshRenderer>();
    ra->setPropertyBlockSource(&a);
    rb->setPropertyBlockSource(&b);
    EXPECT_EQ(ra->propertyBlock().getFloat("_Value"), 1);

    // A step of the group is a change of every member.
    value = 2;
    // One increment makes both blocks out of date without calling either member.
    ++steps;
    EXPECT_EQ(ra->propertyBlock().getFloat("_Value"), 2);
    EXPECT_EQ(rb->propertyBlock().getFloat("_Value"), 2);
    // One fill from attaching the source and one from the step.
    EXPECT_EQ(a.fills, 2);
    EXPECT_EQ(ra->propertyBlock().getFloat("_Value"), 2);
    EXPECT_EQ(a.fills, 2);  // read again with no change: no fill

    // A member's own change moves only its own block.
    value = 3;
    // Only a's own count moves. b still shows 2 although the shared value is already 3, since
    // nothing told it of a change.
    a.blockChanged();
    EXPECT_EQ(ra->propertyBlock().getFloat("_Value"), 3);
    EXPECT_EQ(rb->propertyBlock().getFloat("_Value"), 2);

    // Own and shared changes in the same frame still differ from what was seen.
    value = 4;
    a.blockChanged();
    ++steps;
    EXPECT_EQ(ra->propertyBlock().getFloat("_Value"), 4);
    EXPECT_EQ(rb->propertyBlock().getFloat("_Value"), 4);
    // Attach, step, own change and this pair make four fills for a: an own and a shared change
    // before one read cost one fill together. b missed the own change and has three.
    EXPECT_EQ(a.fills, 4);
    EXPECT_EQ(b.fills, 3);
}

TEST_F(RendererTest, SortingLayerByName) {
    game.settings().sortingLayers = {"Default", "background", "Foreground"};
    auto* r = game.createObject("r")->addComponent<SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerIndex(), 0);
    r->sortingLayerName = "Foreground";
    r->sortingOrder = -3;
    // The index is the name's place in the settings list, worked out from the current name at each
    // call. A name that is not listed counts as the first layer, 0.
    EXPECT_EQ(r->sortingLayerIndex(), 2);
    r->sortingLayerName = "no such layer";
    EXPECT_EQ(r->sortingLayerIndex(), 0);
}

TEST_F(RendererTest, SpriteBoundsFollowPivotFlipAndScale) {
    auto tex = std::make_shared<Texture>();
    tex->width = 200;
    tex->height = 100;
    // 2 x 1 units with the pivot at the bottom-left corner.
    auto sprite = Sprite::create(tex, {0, 0, 200, 100}, {0, 0});
    SceneObject* o = game.createObject("s");
    o->setPosition({10, 0, 0});
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = sprite;
    EXPECT_EQ(r->bounds().min(), (Vector3{10, 0, 0}));
    EXPECT_EQ(r->bounds().max(), (Vector3{12, 1, 0}));
    // The pivot at x = 10 stays put, so the span 10 to 12 turns into 8 to 10.
    r->flipX = true;  // mirrored about the pivot
    EXPECT_EQ(r->bounds().min(), (Vector3{8, 0, 0}));
    // A negative scale turns the y span 0 to 1 into 0 to -2, and min and max must still come out
    // in order.
    o->setLocalScale({1, -2, 1});
    EXPECT_EQ(r->bounds().min(), (Vector3{8, -2, 0}));
    r->color.a = -0.1f;  // fades may go past the ends
    EXPECT_FLOAT_EQ(r->color.a, -0.1f);
}

TEST_F(RendererTest, LineBoundsAreKeptUntilWhatTheyComeFromChanges) {
    // Each change touches a different input of the bounds, some by writing a public field
    // directly, so no setter can be relied on to notice it.
    struct Case {
        const char* name;
        std::function<void(LineRenderer&, SceneObject& parent)> change;
        Vector3 min, max;  // afterwards
    };
    // Points (0,0)..(2,1) of a line 0.2 wide, in the object's space, the object at x = 10 under a parent.
    const Case cases[] = {
        {"a point written in place", [](LineRenderer& l, SceneObject&) { l.positions[1].x = 4; }, {9.9f, -0.1f, -0.1f}, {14.1f, 1.1f, 0.1f}},
        {"new points", [](LineRenderer& l, SceneObject&) { l.setPositions({{0, 0, 0}, {0, 3, 0}}); }, {9.9f, -0.1f, -0.1f}, {10.1f, 3.1f, 0.1f}},
        {"one point more", [](LineRenderer& l, SceneObject&) {
             // The new point lies at -1 in local space, so the left edge moves to 10 - 1 - 0.1 =
             // 8.9.
             l.setPositionCount(3);
             l.setPosition(2, {-1, 0, 0});
         }, {8.9f, -0.1f, -0.1f}, {12.1f, 1.1f, 0.1f}},
        {"a wider end", [](LineRenderer& l, SceneObject&) { l.endWidth = 1; }, {9.5f, -0.5f, -0.5f}, {12.5f, 1.5f, 0.5f}},
        {"its parent moved", [](LineRenderer&, SceneObject& p) { p.setPosition({0, 5, 0}); }, {9.9f, 4.9f, -0.1f}, {12.1f, 6.1f, 0.1f}},
        {"points in world space", [](LineRenderer& l, SceneObject&) { l.useWorldSpace = true; }, {-0.1f, -0.1f, -0.1f}, {2.1f, 1.1f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = game.createObject("parent");
        SceneObject* o = game.createObject("line", parent);
        o->setLocalPosition({10, 0, 0});
        auto* l = o->addComponent<LineRenderer>();
        l->useWorldSpace = false;
        l->setPositions({{0, 0, 0}, {2, 1, 0}});
        l->setWidth(0.2f, 0.2f);
        // This read makes the renderer work out and keep its bounds before the change, without
        // which a stale result could not show. The edge is 10 + 2 plus half the width, 0.1.
        EXPECT_NEAR(l->bounds().max().x, 12.1f, 1e-5f);
        c.change(*l, *parent);
        const Bounds b = l->bounds();
        // Compared by distance, as sums of floats need not match exactly. In the wider end case,
        // half of the larger width, 0.5, pads the whole box.
        EXPECT_LT((b.min() - c.min).magnitude(), 1e-5f);
        EXPECT_LT((b.max() - c.max).magnitude(), 1e-5f);
        game.destroyImmediate(parent);
    }
}

TEST_F(RendererTest, ParticleSystemEmitsStopsAndDies) {
    SceneObject* o = game.createObject("burst");
    // Components are set up while the object is inactive, so that playOnAwake is already false
    // when activation would act on it.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 10;
    ps->burstCount = 5;
    o->setActive(true);
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    game.step(0.1f);
    EXPECT_TRUE(ps->isPlaying());
    // 5 from the burst plus 10 per second x 0.1 s.
    EXPECT_EQ(ps->particleCount(), 6);  // the burst and one tenth of a second of emission
    game.runFor(1.0f, 0.1f);            // emission has ended; the last particles still live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive());
    // This brings the time to 1.7 s. The last particles, emitted around 1 s, live 0.5 s and are
    // gone by about 1.5 s.
    game.runFor(0.6f, 0.1f);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ps->loop = true;
    ps->play();
    // Three seconds are well past the duration of 1, so emission can go on only by looping.
    game.runFor(3.0f, 0.1f);
    EXPECT_TRUE(ps->isEmitting());
    ps->stop();
    EXPECT_TRUE(ps->isAlive());  // stopping keeps the particles out
    // Removes the particles still out. With emission already stopped, nothing keeps the system
    // alive.
    ps->clear();
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(RendererTest, ParticleChildrenAndPlayOnAwake) {
    SceneObject* root = game.createObject("fx");
    root->setActive(false);
    auto* parent = root->addComponent<ParticleSystem>();
    parent->playOnAwake = false;
    // playOnAwake is left at its default here, and that default is what starts the child on
    // activation.
    auto* child = game.createObject("sparks", root)->addComponent<ParticleSystem>();
    root->setActive(true);
    EXPECT_TRUE(child->isPlaying());  // played when it was enabled
    EXPECT_TRUE(parent->isAlive());   // alive through its child
    // With false the children are left out, and the parent itself was never started.
    EXPECT_FALSE(parent->isAlive(false));
    // The stop reaches down to the child, which is no longer alive right away, without any step of
    // the game.
    parent->stop(true, true);
    EXPECT_FALSE(child->isAlive());
    // Playing the parent starts its children too.
    parent->play();
    EXPECT_TRUE(child->isEmitting());
    // Deactivating the root ends playback and drops the particles at once, instead of pausing
    // them.
    root->setActive(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

}  // namespace
