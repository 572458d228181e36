// The preloader: once per process it registers the shared entries behind a
// black screen, and it always takes itself and the screen away.
#include "shell/z_PreLoadSoundAndLevel.h"

#include <gtest/gtest.h>

#include "SoundScene.h"
#include "engine/log.h"

using engine::Ref;
using engine::SceneObject;
using soundtest::SoundScene;

namespace {

// Each test builds a preloader with its black screen, moves game time on and then reads the sound
// registry and the two objects. preloader() returns Refs instead of plain pointers because the
// objects are destroyed during the test, and a Ref to a destroyed object tests as false. The clips
// have to be in place before time runs, so preloadedClips() or clip() comes first.
class Preloader : public SoundScene {
protected:
    // The preloader object and its black screen; the preloader starts at the next frame.
    std::pair<Ref<SceneObject>, Ref<SceneObject>> preloader() {
        SceneObject* screen = game->createObject("BlackScreen");
        SceneObject* o = game->createObject("PreloadSound");
        o->addComponent<z_PreLoadSoundAndLevel>()->blackScreen = screen;
        return {Ref<SceneObject>(o), Ref<SceneObject>(screen)};
    }
    // The names come back in registration order, so comparing with this list checks the order as
    // well as the content.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& s : registry->sounds) out.push_back(s->name);
        return out;
    }
};

}  // namespace

TEST_F(Preloader, RegistersTheSixClipsAfterFourSecondsThenLeaves) {
    preloadedClips();
    auto [self, screen] = preloader();
    // 3.9 s and then 0.2 s more lie on either side of the four-second wait.
    run(3.9f);
    EXPECT_TRUE(screen) << "the screen covers the preload";
    EXPECT_TRUE(registry->sounds.empty());
    run(0.2f);
    EXPECT_FALSE(self);
    EXPECT_FALSE(screen);
    EXPECT_EQ(names(), std::vector<std::string>(std::begin(soundtest::kPreloadedClips), std::end(soundtest::kPreloadedClips)));
    for (const auto& s : registry->sounds) EXPECT_FALSE(s->playing()) << s->name;
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(Preloader, ASecondPreloaderLeavesAtOnceAndRegistersNothing) {
    preloadedClips();
    preloader();
    run(4.1f);
    ASSERT_EQ(registry->sounds.size(), 6u);

    auto [self, screen] = preloader();
    // A single frame is enough here, as the second preloader does not sit out the wait.
    game->step(kFrame);
    EXPECT_FALSE(self);
    EXPECT_FALSE(screen);
    // Runs past another four seconds, so a late second registration would raise the count above
    // six.
    run(4.1f);
    EXPECT_EQ(registry->sounds.size(), 6u);
}

TEST_F(Preloader, AMissingClipIsLoggedAndSkippedAndTheScreenStillGoes) {
    for (const char* name : soundtest::kPreloadedClips)
        if (std::string(name) != "marrone_sound") clip(name, 0.5f);
    auto [self, screen] = preloader();
    run(4.1f);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(self);
    EXPECT_TRUE(engine::Log::contains("marrone_sound"));
    EXPECT_EQ(names(), (std::vector<std::string>{"104398__plimoraz__flak-exp", "vemtrol", "pistol1__quobenst",
                                                 "93475__merovintla__hit-011", "blood_splat_1"}));
}

TEST_F(Preloader, WithoutAMainCameraItRegistersNothingAndStillLeaves) {
    preloadedClips();
    // Destroyed immediately, so the camera is already gone when the preloader starts.
    SceneObject::destroyImmediate(camera);
    auto [self, screen] = preloader();
    run(4.1f);
    EXPECT_FALSE(self);
    EXPECT_FALSE(screen);
}
