// Pointer input reaching the UI after frames in which nothing was fed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/input.h"

#include "UiScene.h"

using namespace engine;

// In the fixture's own namespace: a using-directive here would reach the files a unity
// build puts after this one.
namespace uitest {

TEST_F(UiTest, TapsAndClicksAfterQuietFramesStillPressButtons) {
    Button* fire = button("FireButton", 10, 10);
    fire->onClick = {call(player, "say", std::string("bang"))};
    game.runFrames(30, 1 / 60.f);  // nothing fed: the polls have nothing to do
    double now = game.realtimeSinceStartup();
    Input::feed(InputTimeline().tap(now + 0.01, 0, {60, 35}, 0.05));
    game.runFrames(6, 1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"say bang"}));
    game.runFrames(30, 1 / 60.f);
    now = game.realtimeSinceStartup();
    Input::feed(InputTimeline().mouseButton(now + 0.01, 0, true, {60, 35}).mouseButton(now + 0.05, 0, false, {60, 35}));
    game.runFrames(6, 1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"say bang", "say bang"}));
}

}  // namespace uitest
