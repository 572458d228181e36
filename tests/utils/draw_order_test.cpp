/*
 * Checks the components that set draw order, render queue, shader and visibility on renderers.
 * Each test builds a small scene in code, sets the component's fields, steps the game so that the
 * component acts, and reads the result from the renderer. Some components act as soon as their
 * object is activated, others during the step, so the place of the step among the checks is part
 * of what is tested. GrayShaders extends the common fixture with shader resources written to a
 * temporary folder. An empty log at the end stands for a case that passed without complaint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "utils/BallsOrderLayer.h"
#include "utils/BlobFakeParameter.h"
#include "utils/GrayScaleShader.h"
#include "utils/MeshOrderOk.h"
#include "utils/MeshSortingOrder.h"
#include "utils/OnBecome.h"
#include "utils/OrderLayerFrom.h"
#include "utils/SetSortingLayer.h"
#include "utils/SpriteRemove.h"

#include "TempFolder.h"

using engine::Material;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vector3;

namespace {

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by all tests in the process, so it has to start empty for the checks
        // that expect no entries.
        engine::Log::clear();
        engine::Log::setEcho(false);
    }

    // The order is set here, before the component under test gets its first frame, because that
    // frame already reads or changes it.
    SpriteRenderer* spriteChild(SceneObject* parent, int order, const std::string& name = "child") {
        SceneObject* o = game.createObject(name, parent);
        auto* s = o->addComponent<SpriteRenderer>();
        s->sortingOrder = order;
        return s;
    }
    static std::vector<int> orders(const std::vector<SpriteRenderer*>& s) {
        std::vector<int> out;
        for (auto* r : s) out.push_back(r->sortingOrder);
        return out;
    }

    engine::Game game;
};

}  // namespace

// ---------------------------------------------------------------- OrderLayerFrom

TEST_F(DrawOrder, OrderLayerFromShiftsTheChildSpritesOnce) {
    struct Case {
        std::vector<int> children;
        int sortPadre;
        bool inPositivo;
        std::vector<int> expected;
    };
    // In positive mode the lowest negative child ends at sortPadre: with -3 and 10 the shift is 10
    // + 3 = 13, giving 10, 13, 18. With -8 and -5 it is -5 + 8 = 3, giving -5 and 1. Otherwise
    // sortPadre is added as it stands, so -3 becomes 7.
    const Case cases[] = {
        {{-3, 0, 5}, 10, true, {10, 13, 18}},
        {{-3, 0, 5}, 10, false, {7, 10, 15}},
        // No negative child: the shift is |sortPadre|.
        {{2, 4}, -6, true, {8, 10}},
        {{2, 4}, -6, false, {-4, -2}},
        {{-8, -2}, -5, true, {-5, 1}},
    };
    for (const Case& c : cases) {
        SceneObject* group = game.createObject("group");
        std::vector<SpriteRenderer*> sprites;
        for (int o : c.children) sprites.push_back(spriteChild(group, o));
        auto* shift = group->addComponent<OrderLayerFrom>();
        shift->sortPadre = c.sortPadre;
        shift->inPositivo = c.inPositivo;
        game.step(1 / 60.f);
        EXPECT_EQ(orders(sprites), c.expected) << c.sortPadre << (c.inPositivo ? " in positive" : "");
        // Applied once: the component has gone, so further frames change nothing.
        EXPECT_EQ(group->getComponent<OrderLayerFrom>(), nullptr);
        game.runFrames(2);
        EXPECT_EQ(orders(sprites), c.expected);
        game.destroyImmediate(group);
    }
}

// Only direct children count, both for finding the lowest order and for being shifted. From -3 the
// shift is 4 + 3 = 7 and the child ends at 4; had -20 counted, the shift would be 24 and the child
// would end at 21.
TEST_F(DrawOrder, OrderLayerFromLeavesGrandchildrenAndPlainChildrenAlone) {
    SceneObject* group = game.createObject("group");
    SpriteRenderer* child = spriteChild(group, -3);
    SpriteRenderer* grandchild = spriteChild(child->gameObject(), -20, "grandchild");
    game.createObject("no sprite", group);
    auto* shift = group->addComponent<OrderLayerFrom>();
    shift->sortPadre = 4;
    shift->inPositivo = true;
    game.step(1 / 60.f);
    EXPECT_EQ(child->sortingOrder, 4);  // the grandchild's -20 is not the lowest
    EXPECT_EQ(grandchild->sortingOrder, -20);
}

TEST_F(DrawOrder, DecreaseIfPositiveBeforeStartSeesNoChildren) {
    SceneObject* group = game.createObject("group");
    spriteChild(group, -30);
    auto* shift = group->addComponent<OrderLayerFrom>();
    shift->sortPadre = -7;
    // No frame has run, so the child sprites have not been collected and the result is |sortPadre|
    // = 7. Had the -30 been seen, it would be -7 + 30 = 23.
    EXPECT_EQ(shift->decreaseIfPositive(), 7);
}

// ---------------------------------------------------------------- BallsOrderLayer

TEST_F(DrawOrder, BallsOrderLayerByNumberOfChildren) {
    struct Case {
        int children;
        bool reordered;
    };
    // Four children lie just below the threshold and five just reach it. Seven show the upper
    // limit: the child at index 6 keeps its order.
    for (Case c : {Case{4, false}, Case{5, true}, Case{6, true}, Case{7, true}}) {
        SceneObject* balls = game.createObject("balls");
        balls->setPosition({1, 2, 3});
        auto* own = balls->addComponent<SpriteRenderer>();
        std::vector<SpriteRenderer*> kids, firstGrandchildren;
        for (int i = 0; i < c.children; ++i) {
            kids.push_back(spriteChild(balls, 0));
            firstGrandchildren.push_back(spriteChild(kids.back()->gameObject(), 0, "inner"));
            spriteChild(kids.back()->gameObject(), 0, "second inner");
        }
        balls->addComponent<BallsOrderLayer>();
        game.step(1 / 60.f);
        // The object moves 10 back in z, from 3 to 13, whether or not its sprites are reordered.
        EXPECT_FLOAT_EQ(balls->position().z, 13) << c.children;
        EXPECT_EQ(own->sortingOrder, c.reordered ? -10 : 0) << c.children;
        for (int i = 0; i < c.children; ++i) {
            const bool lowered = c.reordered && i < 6;
            EXPECT_EQ(kids[i]->sortingOrder, lowered ? -10 : 0) << c.children << " child " << i;
            // Only children 4 and 5 take their first child along.
            const bool innerLowered = c.reordered && (i == 4 || i == 5);
            // With five children only index 4 exists, so one inner sprite changes; with six or
            // seven there are two.
            EXPECT_EQ(firstGrandchildren[i]->sortingOrder, innerLowered ? -10 : 0) << c.children << " inner " << i;
        }
        game.destroyImmediate(balls);
    }
}

// Five children are enough to trigger the reordering, so the code does reach the objects that have
// no sprite renderer and must pass over each of them.
TEST_F(DrawOrder, BallsOrderLayerSkipsObjectsWithoutSprites) {
    SceneObject* balls = game.createObject("balls");
    for (int i = 0; i < 5; ++i) game.createObject("plain", balls);
    balls->addComponent<BallsOrderLayer>();
    game.step(1 / 60.f);
    EXPECT_FLOAT_EQ(balls->position().z, 10);
    EXPECT_TRUE(engine::Log::entries().empty());
}

// ---------------------------------------------------------------- meshes

TEST_F(DrawOrder, MeshSortingOrderQueuesItsOwnMaterials) {
    SceneObject* coin = game.createObject("coin");
    auto* rend = coin->addComponent<MeshRenderer>();
    std::vector<std::shared_ptr<Material>> shared{std::make_shared<Material>(), std::make_shared<Material>(),
                                                  std::make_shared<Material>()};
    rend->setMaterials(shared);
    // The layer and order are applied on activation, so they must be set while the object is
    // inactive. The checks before the step rely on this.
    coin->setActive(false);
    auto* m = coin->addComponent<MeshSortingOrder>();
    m->layerName = "Front";
    m->order = 5;
    coin->setActive(true);
    EXPECT_EQ(m->rend.get(), rend);
    EXPECT_EQ(rend->sortingLayerName, "Front");
    EXPECT_EQ(rend->sortingOrder, 5);
    game.step(1 / 60.f);
    ASSERT_EQ(rend->sharedMaterials.size(), 3u);
    std::vector<int> queues;
    for (auto& mat : rend->sharedMaterials) queues.push_back(mat->renderQueue());
    // The first material gets a queue one higher than the rest, so it is drawn after them.
    EXPECT_EQ(queues, (std::vector<int>{-9, -10, -10}));
    // The shared materials other meshes draw with keep their queue.
    for (auto& mat : shared) EXPECT_EQ(mat->renderQueue(), 2000);
}

// Two separate gaps: a renderer with an empty material list, and an object with no renderer at
// all.
TEST_F(DrawOrder, MeshSortingOrderWithoutMaterialsOrRendererDoesNothing) {
    SceneObject* bare = game.createObject("bare");
    auto* rend = bare->addComponent<MeshRenderer>();
    bare->addComponent<MeshSortingOrder>();
    game.createObject("nothing")->addComponent<MeshSortingOrder>();
    game.step(1 / 60.f);
    EXPECT_TRUE(rend->sharedMaterials.empty());
    EXPECT_TRUE(engine::Log::entries().empty());
}

// The values are applied on activation, and a second time in the first frame if the renderer has a
// material. Changing the order between the two tells them apart: it ends at 8 with a material and
// stays at 3 without one.
TEST_F(DrawOrder, MeshOrderOkSetsLayerAndOrderAndAgainAtStartWithAMaterial) {
    for (bool withMaterial : {false, true}) {
        SceneObject* crate = game.createObject("crate");
        auto* rend = crate->addComponent<MeshRenderer>();
        if (withMaterial) rend->setSharedMaterial(std::make_shared<Material>());
        crate->setActive(false);
        auto* m = crate->addComponent<MeshOrderOk>();
        m->layerName = "Middle";
        m->order = 3;
        crate->setActive(true);
        EXPECT_EQ(rend->sortingLayerName, "Middle");
        EXPECT_EQ(rend->sortingOrder, 3);
        m->order = 8;
        game.step(1 / 60.f);
        EXPECT_EQ(rend->sortingOrder, withMaterial ? 8 : 3) << withMaterial;
    }
}

TEST_F(DrawOrder, FakeBlobShadowSitsUnderTheMeshAtItsOffset) {
    SceneObject* blob = game.createTemplate("blob");
    // A position unlike any expected below, so a clone that kept the template's own place would be
    // noticed.
    blob->setPosition({9, 9, 9});
    auto* param = blob->addComponent<BlobFakeParameter>();
    param->parameterPosX = 0.5f;
    param->parameterPosY = -1;
    param->parameterPosZ = 4;
    SceneObject* mesh = game.createObject("boss");
    mesh->setPosition({10, 3, 2});
    auto* m = mesh->addComponent<MeshOrderOk>();
    m->blobFake = blob;
    m->istanziaOmbraFake();
    ASSERT_EQ(mesh->childCount(), 1);
    SceneObject* shadow = mesh->child(0);
    EXPECT_EQ(shadow->name(), "blob(Clone)");
    // The offset is relative to the mesh, which stands at (10, 3, 2). The depth parameter of 4 is
    // not used at this point, so z is 0.
    EXPECT_EQ(shadow->localPosition(), (Vector3{0.5f, -1, 0}));

    // Its own parameter component applies the depth when asked to.
    shadow->getComponent<BlobFakeParameter>()->isEnableZ = true;
    game.step(1 / 60.f);
    EXPECT_EQ(shadow->localPosition(), (Vector3{0.5f, -1, 4}));
}

// The first call has no template at all, the second one a template without BlobFakeParameter.
// Neither may leave a child behind.
TEST_F(DrawOrder, FakeBlobShadowNeedsATemplateWithItsParameters) {
    SceneObject* mesh = game.createObject("boss");
    auto* m = mesh->addComponent<MeshOrderOk>();
    m->istanziaOmbraFake();
    m->blobFake = game.createTemplate("plain blob");
    m->istanziaOmbraFake();
    EXPECT_EQ(mesh->childCount(), 0);
}

// The component writes the local position in its first frame. With the depth disabled z becomes 0,
// not parameterPosZ.
TEST_F(DrawOrder, BlobFakeParameterUsesItsDepthOnlyWhenEnabled) {
    for (bool enableZ : {false, true}) {
        SceneObject* blob = game.createObject("blob");
        auto* p = blob->addComponent<BlobFakeParameter>();
        p->isEnableZ = enableZ;
        p->parameterPosX = 1;
        p->parameterPosY = 2;
        p->parameterPosZ = 3;
        game.step(1 / 60.f);
        EXPECT_EQ(blob->localPosition(), (Vector3{1, 2, enableZ ? 3.0f : 0.0f}));
    }
}

// ---------------------------------------------------------------- SetSortingLayer

TEST_F(DrawOrder, SetSortingLayerRestoresItsOrderOnTheNextFrame) {
    SceneObject* o = game.createObject("sign");
    auto* rend = o->addComponent<SpriteRenderer>();
    auto* s = o->addComponent<SetSortingLayer>();
    s->MySortingLayer = "Foreground";
    s->MySortingOrderInLayer = 12;
    game.step(1 / 60.f);
    EXPECT_EQ(rend->sortingLayerName, "Foreground");
    EXPECT_EQ(rend->sortingOrder, 12);
    // A value written straight to the renderer lasts only until the next step, when the component
    // writes its own layer and order again.
    rend->sortingOrder = -4;
    rend->sortingLayerName = "Default";
    game.step(1 / 60.f);
    EXPECT_EQ(rend->sortingLayerName, "Foreground");
    EXPECT_EQ(rend->sortingOrder, 12);
}

// When renderObject is set, that object's renderer is used and the one on the component's own
// object keeps its order of 0.
TEST_F(DrawOrder, SetSortingLayerTakesTheRendererOfItsRenderObject) {
    SceneObject* art = game.createObject("art");
    auto* artRend = art->addComponent<SpriteRenderer>();
    SceneObject* o = game.createObject("holder");
    auto* ownRend = o->addComponent<SpriteRenderer>();
    auto* s = o->addComponent<SetSortingLayer>();
    s->renderObject = art;
    s->MySortingOrderInLayer = 7;
    game.step(1 / 60.f);
    EXPECT_EQ(artRend->sortingOrder, 7);
    EXPECT_EQ(ownRend->sortingOrder, 0);
}

// ---------------------------------------------------------------- sprites off

TEST_F(DrawOrder, SpriteRemoveSwitchesOffChildSpritesOnly) {
    SceneObject* group = game.createObject("group");
    auto* own = group->addComponent<SpriteRenderer>();
    SpriteRenderer* child = spriteChild(group, 0);
    SpriteRenderer* grandchild = spriteChild(child->gameObject(), 0, "grandchild");
    game.createObject("plain", group);
    group->addComponent<SpriteRemove>();
    game.step(1 / 60.f);
    EXPECT_FALSE(child->enabled());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(grandchild->enabled());
}

TEST_F(DrawOrder, OnBecomeSwitchesItsSpriteWithVisibility) {
    // A 16 x 10 view around the origin.
    engine::Screen::setResolution(160, 100, false);
    auto* cam = game.createObject("Main Camera")->addComponent<engine::Camera>();
    cam->object().setTag("MainCamera");
    cam->object().setPosition({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 5;

    auto tex = std::make_shared<engine::Texture>();
    tex->width = tex->height = 100;
    SceneObject* o = game.createObject("bush");
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->sprite = engine::Sprite::create(tex, {0, 0, 100, 100});
    o->addComponent<OnBecome>();
    game.step(1 / 60.f);
    ASSERT_TRUE(sprite->isVisible());
    EXPECT_TRUE(sprite->enabled());

    // Well beyond the right edge at 8, so no part of the sprite remains in view.
    o->setPosition({20, 0, 0});
    game.step(1 / 60.f);
    EXPECT_FALSE(sprite->enabled());

    // The sprite is disabled at this point, so its return shows that coming into view is still
    // noticed while the renderer is off.
    o->setPosition({0, 0, 0});
    game.step(1 / 60.f);
    EXPECT_TRUE(sprite->enabled());
}

// ---------------------------------------------------------------- GrayScaleShader

namespace {

// Provides a deliberately incomplete set of shaders: grey levels 3 and 10, and fade 2 for level 3.
// Tests ask for other combinations to see what happens when a resource is absent.
class GrayShaders : public DrawOrder {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so the log is cleared and silenced only if it is
        // called here.
        DrawOrder::SetUp();
        shader("ShaderGray/shader_gray3", "Gray/Level3");
        shader("ShaderGray/shader_gray10", "Gray/Level10");
        shader("ShaderGray/ShaderFade3/shader_gray02", "Gray/Fade3-2");
        engine::Content::setDirectory(dir.path());
    }
    // The content directory is process-wide, and left in place it would point later tests to this
    // fixture's temporary folder.
    void TearDown() override { engine::Content::setDirectory({}); }

    void shader(const std::string& path, const std::string& name) {
        // The raw string stops just after the quote that opens the name, and the last piece closes
        // both quote and brace, giving for example {"type": "shader", "name": "Gray/Level3"}.
        dir.write("resources/" + path + ".json", R"({"type": "shader", "name": ")" + name + "\"}");
    }
    std::vector<std::string> shaderNames() const {
        std::vector<std::string> out;
        // A material without a shader yields an empty string, so that positions in the result
        // still match positions in the material list.
        for (auto& m : rend->sharedMaterials) out.push_back(m->shader ? m->shader->shaderName : "");
        return out;
    }
    // Each call makes a new rock and points rend and original at it, so shaderNames() describes
    // the latest one and must not be called before this.
    GrayScaleShader* grey(int opacity, int fade) {
        SceneObject* o = game.createObject("rock");
        rend = o->addComponent<SpriteRenderer>();
        // Two materials, so that a change to the first alone can be told from a change to all of
        // them.
        original = {std::make_shared<Material>(engine::Shader::find("Sprites/Default")),
                    std::make_shared<Material>(engine::Shader::find("Sprites/Default"))};
        rend->setMaterials(original);
        auto* g = o->addComponent<GrayScaleShader>();
        g->opacityGray = opacity;
        g->fade = fade;
        return g;
    }

    TempFolder dir;
    SpriteRenderer* rend = nullptr;
    // The materials handed to the renderer, kept so that a test can check they were not modified.
    std::vector<std::shared_ptr<Material>> original;
};

}  // namespace

// Fade 0 selects the plain grey level, which replaces the shader of the first material only. The
// original keeps its shader because the change is made on the renderer's own copy.
TEST_F(GrayShaders, GreyLevelGoesToTheRenderersOwnFirstMaterial) {
    grey(3, 0);
    game.step(1 / 60.f);
    EXPECT_EQ(shaderNames(), (std::vector<std::string>{"Gray/Level3", "Sprites/Default"}));
    EXPECT_EQ(original[0]->shader->shaderName, "Sprites/Default");
}

// The level picks the folder and the fade picks the file: level 3 with fade 2 is
// ShaderFade3/shader_gray02. There is no file for fade 1, so that lookup gives null.
TEST_F(GrayShaders, FadeVariantGoesToEveryMaterial) {
    GrayScaleShader* g = grey(3, 2);
    ASSERT_NE(g->recuperaShader(2), nullptr);
    EXPECT_EQ(g->recuperaShader(2)->shaderName, "Gray/Fade3-2");
    EXPECT_EQ(g->recuperaShader(1), nullptr);
    game.step(1 / 60.f);
    EXPECT_EQ(shaderNames(), (std::vector<std::string>{"Gray/Fade3-2", "Gray/Fade3-2"}));
}

TEST_F(GrayShaders, OutOfRangeLevelsAndMissingShadersLeaveTheMaterials) {
    struct Case {
        int opacity, fade;
    };
    // 11 and -1 are outside the levels, and 5 has no file. For 3/1 and 10/2 the plain level exists
    // but the fade variant does not, and there is no falling back to the plain one.
    for (Case c : {Case{11, 0}, Case{-1, 0}, Case{5, 0}, Case{3, 1}, Case{10, 2}}) {
        grey(c.opacity, c.fade);
        game.step(1 / 60.f);
        EXPECT_EQ(shaderNames(), (std::vector<std::string>{"Sprites/Default", "Sprites/Default"}))
            << c.opacity << "/" << c.fade;
    }
    // Level 10 is still within range, so the refusal of 11 above marks the upper limit.
    grey(10, 0);
    game.step(1 / 60.f);
    EXPECT_EQ(shaderNames()[0], "Gray/Level10");
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(GrayShaders, NoRendererDoesNothing) {
    SceneObject* o = game.createObject("empty");
    // Two components on one object, to go through both the grey level and the fade setting without
    // a renderer.
    o->addComponent<GrayScaleShader>()->opacityGray = 3;
    o->addComponent<GrayScaleShader>()->fade = 2;
    game.step(1 / 60.f);
    EXPECT_TRUE(engine::Log::entries().empty());
}
