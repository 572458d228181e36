// Background layers that move against the camera or the hero, the texture
// scroller and the show-when-visible filter of the "background2" layer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "player/CharacterMove.h"
#include "utils/OnBecome.h"
#include "world/BackgroundBecomeVisibile.h"
#include "world/QWD_Infinite_CamFollow.h"
#include "world/TutorialParallaxLayer.h"
#include "world/TutorialParallaxOption.h"
#include "world/autoParallax.h"
#include "world/autoParallaxByPlayer.h"
#include "world/autoParallaxExactly.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// At 0.02 s a frame, frame counts convert directly into time: ten frames are 0.2 s, enough to
// outlast a delay of 0.1 s.
constexpr float kParallaxFrame = 1.0f / 50.0f;  // one physics step a frame

// Each test gets a new game with one orthographic camera at (10, 2, -10). The usual pattern is one
// frame to let a layer take its reference, then a move of the camera or hero, then another frame
// whose effect on the layer is checked. The expected numbers depend on that camera start.
class ParallaxScene : public ::testing::Test {
protected:
    ParallaxScene() {
        engine::Log::setEcho(false);
        // The log is static and shared between tests, so it is emptied here for the error counts
        // to start at 0. The game member is built before this body runs, so anything logged by its
        // construction is dropped too.
        engine::Log::clear();
        cameraObject = game.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<engine::Camera>();
        camera->orthographic = true;
        cameraObject->setPosition({10, 2, -10});
    }
    void frames(int n) { game.runFrames(n, kParallaxFrame); }
    engine::Game game;
    SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ParallaxScene, AutoParallaxTravelsAFractionOfTheCamera) {
    struct Case {
        const char* name;
        float offset;
        bool follow;
        float shift;
        // The wanted x is the camera's travel less the shift, divided by the offset: (30 - 10) / 2
        // = 10, negated when not following, and (30 - 10 - 8) / 4 = 3 with the shift.
        float want;  // layer x after the camera moved from 10 to 30
    } cases[] = {
        {"offset 2 follows at half", 2, true, 0, 10},
        {"offset 2 against the camera", 2, false, 0, -10},
        {"a shift moves the reference", 4, true, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera goes back to 10 for each case, because the layer takes its reference from
        // wherever the camera is in its first frame.
        cameraObject->setPosition({10, 2, -10});
        SceneObject* layer = game.createObject("layer");
        layer->setPosition({0, 0, 7});
        auto* p = layer->addComponent<autoParallax>();
        p->offset = c.offset;
        p->followCamera = c.follow;
        p->scosatamentoIniziale = c.shift;
        p->scosatamentoY = 5;
        // This frame must run before the camera moves, otherwise the layer would take 30 as its
        // reference and show no travel.
        frames(1);
        cameraObject->setPosition({30, 2, -10});
        frames(1);
        EXPECT_FLOAT_EQ(layer->position().x, c.want);
        EXPECT_EQ(layer->position().y, 5);
        // The layer was placed at z 7, so this shows that its depth is overwritten with 0 and not
        // kept.
        EXPECT_EQ(layer->position().z, 0);
    }
}

TEST_F(ParallaxScene, AutoParallaxExactlyAddsTheCameraAndTakesTheReferenceHeight) {
    SceneObject* ref = game.createObject("riferimento");
    ref->setPosition({40, 6, 12});
    SceneObject* layer = game.createObject("layer");
    auto* p = layer->addComponent<autoParallaxExactly>();
    p->objectREalPosition = ref;
    p->offset = 1;
    p->scosatamentoIniziale = 3;
    p->addspeedOffeset = 1;
    EXPECT_FALSE(p->updateParallax);
    frames(2);
    EXPECT_FLOAT_EQ(p->X, 42);
    // Here the camera's x is added to X, 42 + 10 = 52, while height and depth are copied from the
    // reference object.
    EXPECT_EQ(layer->position(), (Vector3{42 + 10, 6, 12}));
    cameraObject->setPosition({25, 2, -10});
    frames(1);
    EXPECT_FLOAT_EQ(layer->position().x, 42 + 25);
    frames(10);
    EXPECT_TRUE(p->updateParallax);  // set by its delayed call after 0.1 s

    // The "folly" start scales the shift with the reference x.
    SceneObject* layer2 = game.createObject("layer2");
    auto* q = layer2->addComponent<autoParallaxExactly>();
    q->objectREalPosition = ref;
    q->enableFollia = true;
    q->offset = 3;
    // Without following, the camera's x is subtracted from X before dividing by the offset: (80 -
    // 25) / 3 is about 18.33.
    q->followCamera = false;
    frames(1);
    EXPECT_FLOAT_EQ(q->offsetRis, 100);
    EXPECT_FLOAT_EQ(q->X, 80);
    EXPECT_FLOAT_EQ(layer2->position().x, (80 - 25) / 3.0f);

    // The camera within 90 units of the reference.
    EXPECT_TRUE(p->isStartParallase());
    // The reference stands at x 40, so the camera is now 90.5 away, just over the limit; at 25 it
    // was 15 away.
    cameraObject->setPosition({130.5f, 2, -10});
    EXPECT_FALSE(p->isStartParallase());
}

TEST_F(ParallaxScene, AutoParallaxByPlayerWaitsAfterASpeedChangeAndStandsWithTheHero) {
    SceneObject* heroObject = game.createObject("Player");
    auto* hero = heroObject->addComponent<CharacterMove>();
    // Disabled so that the component's own update can't change the speed and position the test
    // sets by hand.
    hero->setEnabled(false);  // only its speed and place are read
    hero->speed = 0;
    SceneObject* layer = game.createObject("layer");
    layer->setPosition({5, 1, 0});
    auto* p = layer->addComponent<autoParallaxByPlayer>();
    // The layer is its own reference, so the distance to the hero is measured from wherever the
    // layer currently is.
    p->objectREalPosition = layer;
    p->percentualeSpeed = 10;

    // Standing: every step counts as a change, the layer stays.
    for (int i = 0; i < 5; ++i) {
        // The hero does change place each frame here, so it is the speed of 0 that holds the layer
        // still, not a hero who stays put.
        heroObject->setPosition({static_cast<float>(i), 0, 0});
        frames(1);
    }
    EXPECT_EQ(layer->position().x, 5);

    hero->speed = 7;
    heroObject->setPosition({10, 0, 0});
    frames(1);  // the step of the change
    EXPECT_EQ(layer->position().x, 5);
    // The hero has to move again for this frame: a settled speed alone isn't enough, as the frame
    // after it shows.
    heroObject->setPosition({11, 0, 0});
    frames(1);  // settled: moves by speed x percent / 50 per step
    EXPECT_FLOAT_EQ(layer->position().x, 5 + 7 * 10 / 50.0f);
    frames(1);  // the hero did not move: nor does the layer
    EXPECT_FLOAT_EQ(layer->position().x, 5 + 7 * 10 / 50.0f);

    // Reversing the direction counts as a change of speed like any other, so the layer waits one
    // more step.
    hero->speed = -7;
    heroObject->setPosition({12, 0, 0});
    const float before = layer->position().x;
    frames(1);
    EXPECT_EQ(layer->position().x, before);

    // Too far from the reference.
    heroObject->setPosition({100, 0, 0});
    const float far = layer->position().x;
    frames(3);
    EXPECT_EQ(layer->position().x, far);
    EXPECT_FALSE(p->isStartParallase());
}

TEST_F(ParallaxScene, TutorialLayersFollowTheCameraMovement) {
    auto* option = cameraObject->addComponent<TutorialParallaxOption>();
    struct Case {
        const char* name;
        bool opposite;
        float wantX, wantY;
    } cases[] = {{"with the camera", false, 5, 0}, {"the other way", true, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameraObject->setPosition({10, 2, -10});
        SceneObject* layer = game.createObject("layer");
        auto* t = layer->addComponent<TutorialParallaxLayer>();
        // The horizontal speed is a percentage: the camera moves 10 to the right and the layer 10
        // * 50 / 100 = 5. The camera's rise of 4 must not show, as speedY is left alone.
        t->speedX = 50;
        t->moveInOppositeDirection = c.opposite;
        frames(1);
        cameraObject->setPosition({20, 6, -10});
        frames(1);
        EXPECT_FLOAT_EQ(layer->position().x, c.wantX);
        EXPECT_FLOAT_EQ(layer->position().y, c.wantY);
        // Removed at once so that the next case runs with its own layer only.
        game.destroyImmediate(layer);
    }
    // speedY is a whole factor, and switching the option on makes no jump.
    SceneObject* layer = game.createObject("layer");
    auto* t = layer->addComponent<TutorialParallaxLayer>();
    t->speedY = 0.5f;
    frames(1);
    cameraObject->setPosition({20, 10, -10});
    // The flag is switched on in the same frame as a camera rise from 6 to 10. At factor 0.5 that
    // would lift the layer by 2, but the rise is skipped and only the next one, from 10 to 14,
    // counts.
    option->moveParallax = true;
    frames(1);
    EXPECT_EQ(layer->position().y, 0);
    cameraObject->setPosition({20, 14, -10});
    frames(1);
    EXPECT_FLOAT_EQ(layer->position().y, 2);

    // Cleared first, so the position restored below can only have come from SavePosition.
    option->storedPosition = {};
    option->SavePosition();
    cameraObject->setPosition({0, 0, -10});
    option->RestorePosition();
    EXPECT_EQ(cameraObject->position(), (Vector3{20, 14, -10}));
}

TEST_F(ParallaxScene, TheTextureScrollsOnBothAxesWithEitherFlag) {
    struct Case {
        const char* name;
        bool h, v;
        // Both axes use the same factor of 0.2 on the camera's place: 10 gives 2 and 2 gives 0.4.
        // One flag is enough to scroll both axes.
        engine::Vector2 want;
    } cases[] = {{"horizontal flag", true, false, {2, 0.4f}},
                 {"vertical flag", false, true, {2, 0.4f}},
                 {"no flag", false, false, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* layer = game.createObject("sfondo");
        auto* look = layer->addComponent<engine::SpriteRenderer>();
        look->setSharedMaterial(std::make_shared<engine::Material>());
        auto* q = layer->addComponent<QWD_Infinite_CamFollow>();
        q->theCam = camera;
        q->isHorizontalScroll = c.h;
        q->isVerticalScroll = c.v;
        frames(1);
        EXPECT_EQ(q->textureMaterial, look->material());
        EXPECT_NEAR(look->material()->mainTextureOffset().x, c.want.x, 1e-5f);
        EXPECT_NEAR(look->material()->mainTextureOffset().y, c.want.y, 1e-5f);
    }
    // Checked before the broken layer is made, since that one is meant to log complaints.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);

    SceneObject* broken = game.createObject("sfondo_rotto");
    // It has neither a renderer nor a camera, and both messages are expected: the first missing
    // piece must not hide the second.
    broken->addComponent<QWD_Infinite_CamFollow>()->isHorizontalScroll = true;
    frames(2);
    EXPECT_TRUE(engine::Log::contains("There is no texture attached. Please assign one in the inspector."));
    EXPECT_TRUE(engine::Log::contains("There is no camera attached. Please assign one in the inspector."));
}

TEST_F(ParallaxScene, Background2ObjectsGetOneShowWhenVisibleEach) {
    // The name is given to layer 9 in this game's settings, so the 9 in the setLayer calls below
    // has to match it.
    game.settings().layers[9] = "background2";
    SceneObject* plain = game.createObject("collina");
    plain->setLayer(9);
    SceneObject* owned = game.createObject("collina_con");
    owned->setLayer(9);
    // This object already has the component, which is how the test shows that the filter adds none
    // where one exists.
    owned->addComponent<OnBecome>();
    SceneObject* other = game.createObject("primo_piano");
    SceneObject* later = game.createObject("collina_dopo");
    later->setLayer(9);
    // Inactive while the filter makes its delayed pass, so that pass misses it.
    later->setActive(false);
    auto* filter = game.createObject("filtro")->addComponent<BackgroundBecomeVisibile>();
    frames(1);
    EXPECT_EQ(plain->getComponent<OnBecome>(), nullptr);  // after its 0.01 s delay
    frames(2);
    EXPECT_EQ(plain->getComponents<OnBecome>().size(), 1u);
    EXPECT_EQ(owned->getComponents<OnBecome>().size(), 1u);
    EXPECT_EQ(other->getComponent<OnBecome>(), nullptr);
    later->setActive(true);
    frames(2);
    // Becoming active afterwards isn't enough, since the filter doesn't keep watching; the object
    // gets its component only when the pass is run again.
    EXPECT_EQ(later->getComponent<OnBecome>(), nullptr);
    filter->delayLayer();
    EXPECT_EQ(later->getComponents<OnBecome>().size(), 1u);
    // Running the pass twice must not add a second component to objects handled the first time.
    EXPECT_EQ(plain->getComponents<OnBecome>().size(), 1u);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);

    engine::Game bare;
    // A second game whose settings never name the layer: the pass must report that in the log. The
    // error count above is read first so that this message can't affect it.
    bare.createObject("filtro")->addComponent<BackgroundBecomeVisibile>()->delayLayer();
    EXPECT_TRUE(engine::Log::contains("no layer \"background2\""));
}

}  // namespace
