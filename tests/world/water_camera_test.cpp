// The water camera presets and the screen-space water reflection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/texture.h"
#include "world/WaterFX.h"
#include "world/WaterParameter.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vector3;

constexpr float kWaterFrame = 1.0f / 60.0f;

// Fixture for the camera presets. A test makes its cameras in a chosen order, calls a preset on
// the shared WaterParameter and checks which camera took the new size and depth.
class WaterPresets : public ::testing::Test {
protected:
    WaterPresets() { engine::Log::setEcho(false); }
    // The order of calls matters: the presets change the second camera and leave the first alone.
    // Cameras start at z -10, so a preset that moves one can be noticed.
    Camera* camera(const std::string& name, float size) {
        SceneObject* o = game.createObject(name);
        o->setPosition({1, 2, -10});
        auto* c = o->addComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    }
    engine::Game game;
};

// The presets set the view size, and the closer water view also brings the camera forward from z
// -10 to -6.8. Its x and y are kept.
TEST_F(WaterPresets, TheSecondCameraTakesEachPreset) {
    Camera* first = camera("Main Camera", 8);
    Camera* second = camera("second", 10);
    struct Case {
        const char* name;
        void (WaterParameter::*preset)();
        float size, z;
    } cases[] = {
        {"water", &WaterParameter::settaCameraDistance16Water, 16, -10},
        {"runner", &WaterParameter::settaCameraDistanceRunnerGame, 18, -10},
        {"closer water view", &WaterParameter::settaCameraDistance14Water, 14, -6.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the depth a previous preset may have set, so that the z checked below comes from
        // this preset.
        second->object().setPosition({1, 2, -10});
        (WaterParameter::GetInstance()->*c.preset)();
        EXPECT_FLOAT_EQ(second->orthographicSize, c.size);
        EXPECT_EQ(second->object().position(), (Vector3{1, 2, c.z}));
        EXPECT_FLOAT_EQ(first->orthographicSize, 8);
    }
}

// With no second camera the presets must do nothing, and above all must not fall back on the main
// one.
TEST_F(WaterPresets, WithOneCameraNothingChanges) {
    Camera* only = camera("Main Camera", 8);
    WaterParameter* holder = WaterParameter::GetInstance();
    holder->settaCameraDistance16Water();
    holder->settaCameraDistanceRunnerGame();
    holder->settaCameraDistance14Water();
    EXPECT_FLOAT_EQ(only->orthographicSize, 8);
    EXPECT_EQ(only->object().position(), (Vector3{1, 2, -10}));
}

// Had the holder kept the second camera from an earlier call, the third would stay at 10. It takes
// 16, so the cameras are looked up when the preset is called.
TEST_F(WaterPresets, EachCallFindsTheCamerasAnew) {
    camera("Main Camera", 8);
    Camera* second = camera("second", 10);
    EXPECT_FALSE(WaterParameter::GetInstance()->isPresent()) << "made in code, it counts as missing";
    // Removed on the spot, so the camera made next is the second one in the scene.
    SceneObject::destroyImmediate(&second->object());
    Camera* third = camera("third", 10);
    WaterParameter::GetInstance()->settaCameraDistance16Water();
    EXPECT_FLOAT_EQ(third->orthographicSize, 16);
    // Leaves the main camera as the single enabled one. The runner preset would have set 18, so a
    // size still at 16 shows it found no second camera.
    third->setEnabled(false);
    WaterParameter::GetInstance()->settaCameraDistanceRunnerGame();
    EXPECT_FLOAT_EQ(third->orthographicSize, 16) << "only enabled cameras count";
}

// Fixture for the reflection effect: one orthographic target camera, two maps that a test can
// inspect after the effect has used them, and a log that starts empty so its messages can be
// compared as a whole.
class WaterReflection : public ::testing::Test {
protected:
    WaterReflection() {
        engine::Log::setEcho(false);
        // Messages from earlier tests would otherwise turn up in errorsAndWarnings().
        engine::Log::clear();
        SceneObject* o = game.createObject("Main Camera");
        o->setPosition({0, 3, -10});
        target = o->addComponent<Camera>();
        target->orthographic = true;
        target->orthographicSize = 8;
        map1 = std::make_shared<engine::Texture>();
        map2 = std::make_shared<engine::Texture>();
    }
    // The effect on its own object; its set-up runs when the object comes on.
    WaterFX* effect(bool withTarget = true, bool withMaps = true) {
        SceneObject* o = game.createObject("WaterFX");
        // Switched off before the component is added. On an active object the set-up would run at
        // once, before the target camera, the maps and the height are filled in.
        o->setActive(false);
        // A place the effect should not keep, so that its move to the target camera can be seen.
        o->setPosition({5, 5, 5});
        auto* fx = o->addComponent<WaterFX>();
        if (withTarget) fx->m_targetCamera = target;
        if (withMaps) {
            fx->m_displacementMap1 = map1;
            fx->m_displacementMap2 = map2;
        }
        fx->m_yPosition = -2;
        o->setActive(true);
        return fx;
    }
    // Joins the messages in logged order, each closed by a bar, so one comparison checks their
    // text, number and order. Plain information entries are left out.
    static std::string errorsAndWarnings() {
        std::string s;
        for (const auto& e : engine::Log::entries())
            if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Warning) s += e.message + "|";
        return s;
    }
    engine::Game game;
    Camera* target = nullptr;
    std::shared_ptr<engine::Texture> map1, map2;
};

TEST_F(WaterReflection, SetUpCopiesTheCameraIntoAHalfSizeTextureAndBuildsTheQuad) {
    WaterFX* fx = effect();
    EXPECT_EQ(errorsAndWarnings(), "");
    Camera* own = fx->effectCamera();
    ASSERT_TRUE(own);
    EXPECT_EQ(&own->object(), &fx->object());
    // 8 * 1.18 = 9.44: the effect's own camera sees somewhat more than the target camera does.
    EXPECT_NEAR(own->orthographicSize, 8 * 1.18f, 1e-4);
    ASSERT_TRUE(fx->m_waterPlane);
    EXPECT_EQ(own->targetTexture, fx->m_waterPlane);
    EXPECT_EQ(fx->m_waterPlane->width, target->pixelWidth() / 2);
    EXPECT_EQ(fx->m_waterPlane->height, target->pixelHeight() / 2);
    EXPECT_TRUE(fx->m_waterPlane->isCreated());

    SceneObject* plane = fx->waterObject();
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->name(), "WaterPlane");
    EXPECT_EQ(plane->parent(), &fx->object());
    engine::Material* m = fx->material();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader->shaderName, "Unlit/WaterShader");
    // The texture the effect camera draws into is the same one the plane shows; that link is what
    // makes the plane a reflection.
    EXPECT_EQ(m->mainTexture(), fx->m_waterPlane);
    EXPECT_EQ(m->getTexture("_DispMap1"), map1);
    EXPECT_EQ(m->getTexture("_DispMap2"), map2);

    // Placed at the target camera's x, the effect height, just past the near plane.
    EXPECT_EQ(fx->object().position(), (Vector3{0, -2, -10 + target->nearClipPlane}));
    const auto& mesh = *plane->getComponent<engine::MeshFilter>()->mesh;
    // Half extents. The quad reaches from -w to w and from h to -h, so it fills the effect
    // camera's view exactly.
    const float h = own->orthographicSize, w = h * own->aspect();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0], (Vector3{-w, h, 0}));
    EXPECT_EQ(mesh.vertices[2], (Vector3{w, -h, 0}));
    // The two triangles share the edge from corner 1 to corner 3, opposite corners of the quad.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 3, 1, 2, 3}));
    // Corner 0 is the top left, yet it takes the bottom of the picture (v 0), while the bottom
    // right takes v 1.
    EXPECT_EQ(mesh.uv[0], (engine::Vector2{0, 0})) << "upside down, as a reflection";
    EXPECT_EQ(mesh.uv[2], (engine::Vector2{1, 1}));
    EXPECT_FLOAT_EQ(fx->m_orthographicWidth, 2 * w);
}

// Counting physics steps from zero, steps 0 and 2 send values and step 1 is skipped. A change made
// after step 0 therefore reaches the shader on the third step.
TEST_F(WaterReflection, EverySecondPhysicsStepSendsTheShaderItsValues) {
    WaterFX* fx = effect();
    fx->m_distorsionAmount = 0.3f;
    game.step(0.02f);
    engine::Material* m = fx->material();
    EXPECT_FLOAT_EQ(m->getFloat("_xPositionOffset"), 1) << "a target camera at x 0";
    EXPECT_FLOAT_EQ(m->getFloat("_ReflDistort"), 0.3f);
    EXPECT_FLOAT_EQ(m->getFloat("_WaterHeight"), 0.5f);
    EXPECT_FLOAT_EQ(m->getFloat("_WaterSpeed1"), 0.4f);
    EXPECT_FLOAT_EQ(m->getFloat("_transparency"), 1);

    // Moved and changed between two sends. The skipped step must still show 0.3, and the one after
    // it must bring both the new distortion and the new offset.
    target->object().setPosition({12, 3, -10});
    fx->m_distorsionAmount = 0.7f;
    game.step(0.02f);
    EXPECT_FLOAT_EQ(m->getFloat("_ReflDistort"), 0.3f) << "odd steps send nothing";
    game.step(0.02f);
    EXPECT_FLOAT_EQ(m->getFloat("_ReflDistort"), 0.7f);
    // The offset is x divided by the quad's width, halved, plus 1, which is why a camera at x 0
    // gave exactly 1.
    EXPECT_FLOAT_EQ(m->getFloat("_xPositionOffset"), 12 / fx->m_orthographicWidth * 0.5f + 1);
}

// The filter is set on the maps themselves and not on copies, so the test sees it through its own
// pointers. Changing m_pixelated takes effect when the quad is updated.
TEST_F(WaterReflection, PixelatedMapsArePointFiltered) {
    WaterFX* fx = effect();
    EXPECT_EQ(map1->filterMode, engine::FilterMode::Bilinear);
    fx->m_pixelated = true;
    fx->UpdateScreenQuad();
    EXPECT_EQ(map1->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(map2->filterMode, engine::FilterMode::Point);
}

// The effect switches its own object off when its target is gone. A later camera with the same
// name does not bring it back.
TEST_F(WaterReflection, ARemovedTargetCameraSwitchesTheEffectOffForGood) {
    WaterFX* fx = effect();
    game.step(0.02f);
    SceneObject::destroyImmediate(&target->object());
    game.step(0.02f);
    EXPECT_FALSE(fx->object().activeSelf());
    SceneObject* o = game.createObject("Main Camera");
    o->addComponent<Camera>()->orthographic = true;
    game.step(0.02f);
    EXPECT_FALSE(fx->object().activeSelf()) << "no re-creation";
}

TEST_F(WaterReflection, ConfigurationFaultsAreLogged) {
    struct Case {
        const char* name;
        // withTarget and withMaps choose what effect() fills in; perspective turns the target
        // camera's orthographic flag off.
        bool withTarget, perspective, withMaps;
        std::string logged;
    } cases[] = {
        {"no target camera", false, false, true, "Water effect added but no target camera set.|"},
        {"a perspective target", true, true, true, "Camera added but should be orthographic to work as intended.|"},
        {"no displacement maps", true, false, false,
         "Water effect added but no displacement map 1 set.|Water effect added but no displacement map 2 set.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log gathers entries, so it is emptied to leave just this case's messages.
        engine::Log::clear();
        target->orthographic = !c.perspective;
        WaterFX* fx = effect(c.withTarget, c.withMaps);
        EXPECT_EQ(errorsAndWarnings(), c.logged);
        if (c.withTarget) {
            EXPECT_TRUE(fx->material()) << "it still renders";
        } else {
            // Without a target the set-up stops before building the plane; the other two faults
            // are reported and the effect carries on.
            EXPECT_FALSE(fx->waterObject());
        }
        // Removes this effect so that the next case is the single one running.
        SceneObject::destroyImmediate(&fx->object());
    }
}

}  // namespace
