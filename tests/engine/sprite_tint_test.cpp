/*
 * Checks that a tint reaches its sprite through the renderer's property block, leaving the
 * sprite's own colour alone. The tests change the tint or its object, step a frame where the
 * change needs one, and read amount and colour back from the block; amount 0 means no tint is
 * shown.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/sprite_tint.h"

using namespace engine;

class SpriteTintTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    float amountShown(const SpriteRenderer& r) const { return r.propertyBlock().getFloat(SpriteTint::kAmountProperty); }
    Color colourShown(const SpriteRenderer& r) const { return r.propertyBlock().getColor(SpriteTint::kColorProperty); }
    Game game;
};

TEST_F(SpriteTintTest, SwitchedOnAndOffThroughThePropertyBlock) {
    SceneObject* o = game.createObject("enemy sprite");
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->color = {0.2f, 0.4f, 0.6f, 0.5f};
    auto* tint = o->addComponent<SpriteTint>();
    tint->tintColor = Color::red();
    tint->amount = 0.75f;
    game.step(1 / 60.f);
    EXPECT_TRUE(tint->isOn());
    EXPECT_FLOAT_EQ(amountShown(*sprite), 0.75f);
    EXPECT_EQ(colourShown(*sprite), Color::red());

    tint->setEnabled(false);
    EXPECT_FALSE(tint->isOn());
    // Read without stepping a frame: disabling must write the 0 at once, as no later update would
    // do it.
    EXPECT_FLOAT_EQ(amountShown(*sprite), 0);
    // The sprite's own colour is never touched.
    EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));

    // A colour changed while on shows from the next frame.
    tint->setEnabled(true);
    tint->tintColor = Color::blue();
    tint->amount = 3;  // held to full
    game.step(1 / 60.f);
    EXPECT_EQ(colourShown(*sprite), Color::blue());
    EXPECT_FLOAT_EQ(amountShown(*sprite), 1);

    // Switching the object off takes the tint off with it.
    o->setActive(false);
    // Again no frame is stepped after the switch.
    EXPECT_FLOAT_EQ(amountShown(*sprite), 0);
}

TEST_F(SpriteTintTest, StartsOffWhenDisabledAndBlendsKeepingAlpha) {
    SceneObject* o = game.createObject("flash");
    // Kept inactive while it is put together, so the tint is already disabled when the object
    // first becomes active.
    o->setActive(false);
    auto* sprite = o->addComponent<SpriteRenderer>();
    MaterialPropertyBlock b;
    // A leftover full tint, which activation must reset to 0 even though the tint component is
    // disabled.
    b.setFloat(SpriteTint::kAmountProperty, 1);
    sprite->setPropertyBlock(b);
    auto* tint = o->addComponent<SpriteTint>();
    tint->setEnabled(false);
    o->setActive(true);
    EXPECT_FLOAT_EQ(amountShown(*sprite), 0);

    tint->tintColor = {1, 1, 1, 1};
    tint->amount = 0.5f;
    // Black goes half way to white, giving 0.5, while alpha stays at the input's 0.25 despite the
    // tint's alpha of 1.
    Color c = tint->tinted({0, 0, 0, 0.25f});
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);

    // Without a sprite renderer the tint does nothing.
    SceneObject* bare = game.createObject("bare");
    bare->addComponent<SpriteTint>();
    game.step(1 / 60.f);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}
