/*
 * Checks that the tag look-up gives null for a tag that is undeclared, unused or held only by an
 * inactive object, and otherwise the earliest created active holder, with no candidate changed.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

// The one "first object with a tag" look-up the game's start-up steps share.
TEST(FirstWithTag, FindsTheFirstActiveOneAndLeavesItAsItIs) {
    engine::Log::setEcho(false);
    engine::Game game;
    game.settings().declareTag("Drago");
    game.settings().declareTag("fireBar");

    EXPECT_EQ(zStaticUtils::firstWithTag("never declared"), nullptr);
    EXPECT_EQ(zStaticUtils::firstWithTag("fireBar"), nullptr);

    // Created before the others, so a look-up that ignored the active flag would return it here
    // and again below.
    SceneObject* hidden = game.createObject("hidden");
    hidden->setTag("Drago");
    hidden->setActive(false);
    EXPECT_EQ(zStaticUtils::firstWithTag("Drago"), nullptr);

    SceneObject* first = game.createObject("first");
    first->setTag("Drago");
    SceneObject* second = game.createObject("second");
    second->setTag("Drago");
    EXPECT_EQ(zStaticUtils::firstWithTag("Drago"), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(second->tag(), "Drago");
}
