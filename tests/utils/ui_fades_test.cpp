/*
 * Steps a simulated game at 60 frames a second to pin down how FadeImageCanvas and AutoDeactive
 * change an image's alpha over time. The fixture builds a switched-off cover object, a test fills
 * in the component's fields and then activates it, and from there delayed calls and fades advance
 * as frames are stepped. AutoDeactive converts to a FadeImageCanvas pointer, so one table can
 * drive both, and it adds two timed destructions of its own. Expected alphas follow from rate
 * times elapsed game time, with tolerances of a few frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "utils/AutoDeactive.h"
#include "utils/FadeImageCanvas.h"

#include "RegistrationCheck.h"

using engine::Image;
using engine::Ref;
using engine::SceneObject;

namespace {

// At a rate of 1 alpha per second one frame moves the alpha by 1/60, about 0.0167, which is why
// the tolerances below are multiples of this step.
constexpr float kUiFadesFrame = 1.0f / 60.0f;

class UiFades : public ::testing::Test {
protected:
    // The log is reached through static calls and so is shared between tests; it is emptied first
    // because several tests end by requiring that nothing was logged.
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        panel = game.createObject("PanelBlack");
        picture = game.createObject("picture");
        pictureRenderer = picture->addComponent<engine::SpriteRenderer>();
        pictureRenderer->sprite = std::make_shared<engine::Sprite>();
    }

    // An inactive UI image object carrying T; activate it once configured.
    template <class T>
    T* fader(Image** image = nullptr) {
        SceneObject* o = game.createObject("Cover");
        // Switched off before the components are added, so their start-up cannot run while the
        // fields still hold default values.
        o->setActive(false);
        Image* img = o->addComponent<Image>();
        if (image) *image = img;
        return o->addComponent<T>();
    }
    // Takes an absolute game time, not a duration. The 1e-6 slack absorbs rounding in the summed
    // frame times, so a target that falls on a whole frame does not cost an extra one. Game time
    // stands still at time scale 0, where this loop would never end; use runFor there.
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kUiFadesFrame);
    }
    // Game time at which the image's alpha first drops to 0 or below.
    double timeOfClear(const Image* img, double limit) {
        while (img->color.a > 0 && game.time() < limit) game.step(kUiFadesFrame);
        // If the alpha never clears, this is roughly the limit, so the caller's comparison fails
        // instead of the test hanging.
        return game.time();
    }

    engine::Game game;
    SceneObject* panel = nullptr;
    SceneObject* picture = nullptr;
    engine::SpriteRenderer* pictureRenderer = nullptr;
};

TEST_F(UiFades, BothAreRegisteredWithTheirFieldsAndCommands) {
    const std::vector<const char*> common = {"isNewAlgoritm", "immagineDaUsare", "panelBlack", "ritardoStart",
                                             "imageToUse",    "useThisImage",    "fadeIn",     "fadeOnStart",
                                             "timeMultiplier"};
    const std::vector<const char*> commands = {"startSecond", "FadeInText", "FadeOutText"};
    // Both classes must offer the same fade fields and commands.
    expectRegistered({{"FadeImageCanvas", common, commands}, {"AutoDeactive", common, commands}});
    const engine::ClassInfo* info = engine::ClassRegistry::instance().find("AutoDeactive");
    ASSERT_NE(info, nullptr);
    // An ASSERT, because indexes 0 and 3 are read next.
    ASSERT_GE(info->fields.size(), 4u);
    EXPECT_EQ(info->fields[0].name, "A_secAutodestroy");  // its own four come first
    EXPECT_EQ(info->fields[3].name, "B_subObjectDestroy");
    EXPECT_NE(info->method("A_destroyAll"), nullptr);
    EXPECT_NE(info->method("B_destroyAll"), nullptr);
}

// The start fade, for both components: what the image shows and whether the
// black panel is switched off.
TEST_F(UiFades, StartFadeByComponentAndSettings) {
    struct Case {
        const char* name;
        bool autoDeactive;
        bool isNewAlgoritm;
        bool fadeIn;
        bool fadeOnStart;
        // Whether the sprite of immagineDaUsare ended up on the image.
        bool pictureCopied;
        float alphaJustAfter;  // the frame after ritardoStart
        float alphaLater;      // 1.5 s later
        bool panelOff;
    };
    // With timeMultiplier 1 a full fade lasts one second, so 1.5 s later it has ended. In the
    // second row the alpha is about 1 just after the delay, reaches 0 a second later, and the
    // panel goes off. In the fourth row the picture is still copied, but without a start fade the
    // alpha keeps the 0.6 set below.
    const std::vector<Case> cases = {
        {"canvas: clears at once", false, false, false, true, false, 0, 0, false},
        {"canvas: new algorithm fades out", false, true, false, true, true, 1, 0, true},
        {"canvas: fades in", false, false, true, true, false, 0, 1, false},
        {"canvas: no start fade", false, true, false, false, true, 0.6f, 0.6f, false},
        {"auto: clears at once", true, false, false, true, false, 0, 0, false},
        {"auto: new algorithm only clears", true, true, false, true, true, 0, 0, false},
        {"auto: fades in", true, false, true, true, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row where the canvas fades out switches the panel off, so it is turned back on for
        // the next one.
        panel->setActive(true);
        Image* img;
        FadeImageCanvas* f = c.autoDeactive ? fader<AutoDeactive>(&img) : fader<FadeImageCanvas>(&img);
        img->color.a = 0.6f;
        f->isNewAlgoritm = c.isNewAlgoritm;
        f->useThisImage = true;
        f->immagineDaUsare = picture;
        f->panelBlack = panel;
        f->fadeIn = c.fadeIn;
        f->fadeOnStart = c.fadeOnStart;
        f->timeMultiplier = 1;
        f->ritardoStart = 0.5f;
        img->gameObject()->setActive(true);
        // The clock runs on from one row to the next, so times are counted from here.
        double t0 = game.time();

        runUntil(t0 + 0.45);
        EXPECT_FLOAT_EQ(img->color.a, 0.6f);  // nothing before ritardoStart
        // Two frames past the delay make sure the delayed call has run; the three-frame tolerance
        // below covers the fade steps taken by then.
        runUntil(t0 + 0.5 + 2 * kUiFadesFrame);
        // useThisImage made the component pick up the Image on its own object.
        EXPECT_EQ(f->imageToUse.get(), img);
        EXPECT_EQ(img->sprite == pictureRenderer->sprite, c.pictureCopied);
        EXPECT_NEAR(img->color.a, c.alphaJustAfter, 3 * kUiFadesFrame);
        runUntil(t0 + 2);
        EXPECT_NEAR(img->color.a, c.alphaLater, kUiFadesFrame + 1e-4);
        EXPECT_EQ(!panel->activeSelf(), c.panelOff);
        // Removed at once so that no earlier component is still running during the next row.
        SceneObject::destroyImmediate(img->gameObject());
    }
}

TEST_F(UiFades, FadeOutEndsOneFrameAfterPassingZeroAndSwitchesThePanelOff) {
    Image* img;
    auto* f = fader<FadeImageCanvas>(&img);
    f->imageToUse = img;
    f->panelBlack = panel;
    img->gameObject()->setActive(true);
    game.step(kUiFadesFrame);
    f->FadeOutText(0.5f);
    // FadeOutText starts from alpha 1 and takes its first step inside the call: 1 - 0.5/60, about
    // 0.992, with no frame stepped since.
    EXPECT_FLOAT_EQ(img->color.a, 1 - 0.5f * kUiFadesFrame);  // the first step runs at once
    double start = game.time();
    double cleared = timeOfClear(img, 5);
    EXPECT_NEAR(cleared - start, 2.0, 1.5 * kUiFadesFrame);  // 0.5 alpha per second
    EXPECT_GE(img->color.a, -0.5f * kUiFadesFrame - 1e-5f);  // the last step may overshoot by one frame
    // The step that passes zero does not end the fade; the panel goes off when the fade resumes on
    // the following frame.
    EXPECT_TRUE(panel->activeSelf());
    game.step(kUiFadesFrame);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiFades, FadeRateOfZeroOrLessMeansTimeMultiplier) {
    // Pairs of requested rate and seconds to clear. 0 and -3 fall back to timeMultiplier 2, giving
    // 1/2 = 0.5 s; 4 is used as given, 1/4 = 0.25 s.
    const std::vector<std::pair<float, double>> cases = {{0, 0.5}, {-3, 0.5}, {4, 0.25}};
    for (auto [speed, seconds] : cases) {
        SCOPED_TRACE(speed);
        Image* img;
        auto* f = fader<FadeImageCanvas>(&img);
        f->imageToUse = img;
        f->timeMultiplier = 2;
        img->gameObject()->setActive(true);
        f->FadeOutText(speed);
        double start = game.time();
        EXPECT_NEAR(timeOfClear(img, game.time() + 5) - start, seconds, 1.5 * kUiFadesFrame);
        SceneObject::destroyImmediate(img->gameObject());
    }
}

TEST_F(UiFades, FadeInStopsOnceAtOrAboveOne) {
    Image* img;
    auto* f = fader<FadeImageCanvas>(&img);
    f->imageToUse = img;
    img->gameObject()->setActive(true);
    game.step(kUiFadesFrame);
    f->FadeInText(2);
    // The fade-in restarts from 0 whatever the alpha was, and its first step of 2/60 is immediate.
    EXPECT_NEAR(img->color.a, 2 * kUiFadesFrame, 1e-5);
    runUntil(1);
    float end = img->color.a;
    EXPECT_GE(end, 1);
    // The value is not clamped to 1, so it may end up to one step of 2/60 too high; the check at 2
    // s shows that it then stays put.
    EXPECT_LE(end, 1 + 2 * kUiFadesFrame + 1e-5f);
    runUntil(2);
    EXPECT_FLOAT_EQ(img->color.a, end);
}

TEST_F(UiFades, FadeInAtRateZeroStaysTransparentForever) {
    Image* img;
    auto* f = fader<FadeImageCanvas>(&img);
    // timeMultiplier keeps its default here, and the start fade-in gains nothing from it.
    f->useThisImage = true;
    f->fadeIn = true;
    f->fadeOnStart = true;
    f->ritardoStart = 0.1f;
    img->gameObject()->setActive(true);
    runUntil(0.2);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    // The fade-in at rate 0 still runs; a fade-out started now moves the alpha alone.
    f->FadeOutText(1);
    runUntil(0.7);
    // The fade-out jumps to 1 first, so half a second at rate 1 leaves about 0.5.
    EXPECT_NEAR(img->color.a, 0.5f, 2 * kUiFadesFrame);
    runUntil(3);
    EXPECT_LE(img->color.a, 0);
}

TEST_F(UiFades, FadesStandStillAtTimeScaleZero) {
    Image* img;
    auto* f = fader<FadeImageCanvas>(&img);
    f->imageToUse = img;
    img->gameObject()->setActive(true);
    f->FadeOutText(1);
    runUntil(0.3);
    game.setTimeScale(0);
    float held = img->color.a;
    // runFor counts unscaled seconds, so it returns even though game time is frozen.
    game.runFor(3);
    EXPECT_FLOAT_EQ(img->color.a, held);
    game.setTimeScale(1.25f);
    // 0.4 unscaled seconds at scale 1.25 are 0.5 s of game time, hence 0.5 less alpha at rate 1.
    // About 0.7 was left before, so the fade is still under way.
    game.runFor(0.4f);
    EXPECT_NEAR(img->color.a, held - 0.5f, 2 * kUiFadesFrame);
}

TEST_F(UiFades, StartScheduleStandsStillAtTimeScaleZero) {
    Image* img;
    auto* f = fader<FadeImageCanvas>(&img);
    f->useThisImage = true;
    f->fadeOnStart = true;
    img->gameObject()->setActive(true);
    game.setTimeScale(0);
    game.runFor(5);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    // Five unscaled seconds have passed and the delayed call is still pending, because its delay
    // counts game time.
    EXPECT_TRUE(f->isInvoking("startSecond"));
    game.setTimeScale(1);
    runUntil(2.05);
    EXPECT_FLOAT_EQ(img->color.a, 0);
}

TEST_F(UiFades, WithoutAnImageNothingIsWritten) {
    SceneObject* o = game.createObject("NoImage");
    o->setActive(false);
    auto* f = o->addComponent<FadeImageCanvas>();
    f->isNewAlgoritm = true;
    f->useThisImage = true;
    f->fadeOnStart = true;
    f->timeMultiplier = 1;
    f->panelBlack = panel;
    f->ritardoStart = 0.1f;
    o->setActive(true);
    runUntil(1);
    // Called directly as well, since the start schedule is not the sole way into a fade.
    f->FadeInText(1);
    f->FadeOutText(1);
    runUntil(2);
    EXPECT_FALSE(f->imageToUse);
    // These settings switch the panel off when there is an image to fade; here it must stay on.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(UiFades, AutoDeactiveDestroysItsTwoObjectsAfterTheirDelays) {
    SceneObject* a = game.createObject("A");
    SceneObject* b = game.createObject("B");
    // A Ref turns false once its object is destroyed, while the raw pointers a and b would dangle.
    Ref<SceneObject> ra(a), rb(b);
    auto* f = fader<AutoDeactive>();
    f->A_objectDestroy = a;
    f->A_secAutodestroy = 0.5f;
    f->B_subObjectDestroy = b;
    f->B_secAutodestroy = 1;
    f->gameObject()->setActive(true);
    runUntil(0.45);
    EXPECT_TRUE(ra);
    runUntil(0.55);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
    runUntil(1.1);
    EXPECT_FALSE(rb);
}

TEST_F(UiFades, AutoDeactiveWithDefaultDelaysDestroysOnTheNextFrameAndMayTakeItsOwnObject) {
    Image* img;
    auto* f = fader<AutoDeactive>(&img);
    img->color.a = 0.8f;
    f->useThisImage = true;
    f->fadeOnStart = true;
    f->A_objectDestroy = img->gameObject();
    Ref<SceneObject> self(img->gameObject());
    self->setActive(true);
    game.step(kUiFadesFrame);
    // The first frame after activation leaves the object alone; the destruction comes with the
    // second.
    EXPECT_TRUE(self);
    game.step(kUiFadesFrame);
    EXPECT_FALSE(self);  // so its start fade never runs
    game.runFor(3);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(UiFades, UnsetObjectsToDestroyAreSkipped) {
    auto* f = fader<AutoDeactive>();
    f->gameObject()->setActive(true);
    // Long enough for both scheduled destructions to have run with nothing set; the direct calls
    // below repeat the same case.
    game.runFor(0.5f);
    f->A_destroyAll();
    f->B_destroyAll();
    EXPECT_TRUE(engine::Log::entries().empty());
}

}  // namespace
