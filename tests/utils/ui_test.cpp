/*
 * Checks the static UI helpers of z_UiUtils and zStaticUtils against small scenes built by hand.
 * The first group finds texts, images and buttons by object name and changes their content; the
 * second shows coins, opens and hides panels and sets scales and sprite colours. The helpers reach
 * the scene, the clock and the wallet without being handed them, so the fixture owns a fresh game
 * for each test and resets the shared coin counts afterwards. Missing elements are a normal input
 * throughout and must have no effect.
 */
#include "utils/z_UiUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/MoneyScript.h"
#include "utils/zStaticUtils.h"

using engine::Button;
using engine::Image;
using engine::Ref;
using engine::SceneObject;
using engine::Text;

namespace {

class UiUtils : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setEcho(false); }
    // MoneyScript is reached through a static getter rather than created in the test's game, so
    // coins left in it could leak into the next test.
    void TearDown() override {
        MoneyScript* m = MoneyScript::getInstance();
        m->conis_whyte = m->coins_blue = m->coins_red = 0;
    }
    // Creates a named object holding just a T; without a parent it stands at the top of the scene.
    template <class T>
    T* element(const std::string& name, SceneObject* parent = nullptr) {
        return game.createObject(name, parent)->addComponent<T>();
    }
    // Gives a reference that once pointed at a Text and no longer does, which differs from one
    // that was never set. The frame step lets the requested destruction take place before the
    // reference is handed out.
    Ref<Text> destroyedText() {
        Ref<Text> t(element<Text>("gone"));
        game.destroy(&t.checked()->object());
        game.step(1 / 60.f);
        return t;
    }

    engine::Game game;
};

}  // namespace

// ---------------------------------------------------------------- z_UiUtils

TEST_F(UiUtils, ElementsByObjectName) {
    SceneObject* panel = game.createObject("Panel");
    auto* text = element<Text>("Label", panel);
    auto* image = element<Image>("Icon", panel);
    auto* button = element<Button>("Ok", panel);
    // Added after the child's Text on purpose: the lookup must still prefer it, so the result does
    // not depend on creation order.
    auto* own = panel->addComponent<Text>();

    EXPECT_EQ(z_UiUtils::getTextFromUI("Label"), text);
    EXPECT_EQ(z_UiUtils::getTextFromUI("Panel"), own);  // the object's own comes first
    // Panel has no Image of its own, so the search goes on to its children and finds Icon.
    EXPECT_EQ(z_UiUtils::getImageFromUI("Panel"), image);
    // Despite its name this returns the Button itself, not a text.
    EXPECT_EQ(z_UiUtils::getTextFromUIButton("Panel"), button);
    EXPECT_EQ(z_UiUtils::getTextFromUI("no such object"), nullptr);
    EXPECT_EQ(z_UiUtils::getImageFromUI("no such object"), nullptr);
    // Label exists but has no Button on it or below it.
    EXPECT_EQ(z_UiUtils::getTextFromUIButton("Label"), nullptr);
}

TEST_F(UiUtils, WhiteCoinTextIsTheFirstCanvasChildNamedText) {
    EXPECT_EQ(z_UiUtils::getTextCoinsWhiteFromCanvas(), nullptr);  // no canvas
    SceneObject* canvas = game.createObject("Canvas");
    element<Image>("coinIcon", canvas);
    SceneObject* noText = game.createObject("textNoComponent", canvas);
    EXPECT_EQ(z_UiUtils::getTextCoinsWhiteFromCanvas(), nullptr);  // the first match has no text
    // Once renamed it no longer matches, so the search reaches the next child. TEXT_white against
    // textNoComponent shows that upper and lower case are treated alike, and TextBlue, being
    // later, is not picked.
    noText->setName("icon");
    auto* white = element<Text>("TEXT_white", canvas);
    element<Text>("TextBlue", canvas);
    EXPECT_EQ(z_UiUtils::getTextCoinsWhiteFromCanvas(), white);
}

TEST_F(UiUtils, ButtonTextAndPicture) {
    auto* button = element<Button>("Buy");
    auto* image = button->object().addComponent<Image>();
    // The text sits on a child of the button while the image is on the button's own object; the
    // helpers find both.
    auto* label = element<Text>("Label", &button->object());
    label->text = "10";
    EXPECT_EQ(z_UiUtils::getTextButton(button), "10");
    z_UiUtils::setTextButton(button, "20");
    EXPECT_EQ(label->text, "20");

    auto sprite = std::make_shared<engine::Sprite>();
    // Switched off first to show that setting a picture also makes the button usable again.
    button->interactable = false;
    z_UiUtils::setSpriteButton(button, sprite);
    EXPECT_TRUE(button->interactable);
    // The picture goes into overrideSprite; the base sprite stays unset.
    EXPECT_EQ(image->overrideSprite, sprite);
    EXPECT_EQ(image->sprite, nullptr);

    auto* bare = element<Button>("Bare");
    EXPECT_EQ(z_UiUtils::getTextButton(bare), "");
    EXPECT_NO_THROW(z_UiUtils::setTextButton(bare, "x"));
    EXPECT_EQ(z_UiUtils::getTextButton(nullptr), "");
}

TEST_F(UiUtils, ImagePictureAndTransparency) {
    auto* image = element<Image>("img");
    // Two different sprites show that the setters write separate fields: settaImmagine sets
    // sprite, setSpriteImage sets overrideSprite, and neither disturbs the other.
    auto a = std::make_shared<engine::Sprite>();
    auto b = std::make_shared<engine::Sprite>();
    z_UiUtils::settaImmagine(image, a);
    z_UiUtils::setSpriteImage(image, b);
    EXPECT_EQ(image->sprite, a);
    EXPECT_EQ(image->overrideSprite, b);

    image->color = {0.2f, 0.4f, 0.6f, 1};
    z_UiUtils::SetTransparency(image, 0.5f);
    // Just the alpha changes, from 1 to 0.5; red, green and blue are kept.
    EXPECT_EQ(image->color, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(UiUtils, DisabledImageStaysVisibleButTakesNoTouch) {
    auto* image = element<Image>("img");
    z_UiUtils::disableImageButton(image, false);
    // Disabling works through raycastTarget and an alpha of 0.3, leaving both the object and the
    // component on. Enabling restores the alpha to 1.
    EXPECT_TRUE(image->object().activeSelf());
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->color.a, 0.3f);
    z_UiUtils::disableImageButton(image, true);
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_FLOAT_EQ(image->color.a, 1);
}

TEST_F(UiUtils, MissingElementsDoNothing) {
    EXPECT_NO_THROW(z_UiUtils::settaImmagine(nullptr, nullptr));
    EXPECT_NO_THROW(z_UiUtils::setSpriteImage(nullptr, nullptr));
    EXPECT_NO_THROW(z_UiUtils::SetTransparency(nullptr, 0.5f));
    EXPECT_NO_THROW(z_UiUtils::disableImageButton(nullptr, false));
    EXPECT_NO_THROW(z_UiUtils::setSpriteButton(nullptr, nullptr));
    EXPECT_NO_THROW(z_UiUtils::setSpriteButtonTransparency(nullptr, 0.5f));
    // Mixes null references with a destroyed one; both count as missing.
    EXPECT_NO_THROW(zStaticUtils::updateTextCoins(nullptr, destroyedText(), nullptr));
    EXPECT_NO_THROW(zStaticUtils::settaButtonSwipe(true, nullptr));
    EXPECT_NO_THROW(zStaticUtils::panel_openPanelAndSetScale(nullptr, 1, 1, nullptr));
    EXPECT_FLOAT_EQ(game.timeScale(), 1);  // no panel: the game is not paused
    EXPECT_NO_THROW(zStaticUtils::panel_deactive(nullptr));
    EXPECT_NO_THROW(zStaticUtils::autoScaleTextUi(nullptr, 0.5f));
    EXPECT_NO_THROW(zStaticUtils::FadeInImmediately(nullptr));
    // Here the object exists but has no SpriteRenderer to recolour.
    EXPECT_NO_THROW(zStaticUtils::FadeOutImmediately(game.createObject("no sprite")));
}

// ----------------------------------------------------- zStaticUtils UI helpers

TEST_F(UiUtils, CoinTextsShowTheWallet) {
    MoneyScript* m = MoneyScript::getInstance();
    // A count of zero must be shown as "0", not left blank.
    m->conis_whyte = 0;
    m->coins_blue = 12;
    m->coins_red = 3;
    auto* w = element<Text>("w");
    auto* b = element<Text>("b");
    auto* r = element<Text>("r");
    zStaticUtils::updateTextCoins(w, b, r);
    EXPECT_EQ(w->text, "0");
    EXPECT_EQ(b->text, "12");
    EXPECT_EQ(r->text, "3");
}

TEST_F(UiUtils, SwipeButtonShowsOnlyWithoutAutomaticSwipe) {
    auto* swipe = element<Image>("<_swipe_button");
    zStaticUtils::settaButtonSwipe(true, swipe);
    EXPECT_FALSE(swipe->object().activeSelf());
    zStaticUtils::settaButtonSwipe(false, swipe);
    EXPECT_TRUE(swipe->object().activeSelf());
}

TEST_F(UiUtils, PanelFoundHiddenOpenedAndHidden) {
    SceneObject* panel = game.createObject("Panel_jumpAssisted");
    // The lookup has a side effect: it switches the panel off as it returns it. Since it sees
    // active objects alone, asking again gives nullptr, so a caller has to keep the pointer.
    EXPECT_EQ(zStaticUtils::panel_get_Panel_exist("Panel_jumpAssisted"), panel);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(zStaticUtils::panel_get_Panel_exist("Panel_jumpAssisted"), nullptr);  // hidden: not found
    EXPECT_EQ(zStaticUtils::panel_get_Panel_exist("no panel"), nullptr);

    // A scale other than 1 makes sure that opening really sets the clock to 0.
    game.setTimeScale(1.25f);
    zStaticUtils::panel_openPanelAndSetScale(panel, 0.8f, 0.9f, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    // The two numbers become the x and y scale; z is set to 0.
    EXPECT_EQ(panel->localScale(), engine::Vector3(0.8f, 0.9f, 0));

    zStaticUtils::panel_deactive(panel);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiUtils, OpeningAPanelEndsSlowMotionAndStaysPaused) {
    auto* hero = game.createObject("Player")->addComponent<CharacterMove>();
    SceneObject* panel = game.createObject("panel");
    panel->setActive(false);
    // The flag and the 0.6 scale together imitate slow motion in progress. Opening the panel must
    // end it, and the clock must still finish at 0 rather than at a running speed.
    hero->slowOn = true;
    game.setTimeScale(0.6f);
    zStaticUtils::panel_openPanelAndSetScale(panel, 1, 1, hero);
    EXPECT_FALSE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UiUtils, ScalesAndSpriteFades) {
    auto* text = element<Text>("t");
    zStaticUtils::autoScaleTextUi(text, 0.7f);
    EXPECT_EQ(text->object().localScale(), engine::Vector3(0.7f, 0.7f, 0));

    SceneObject* o = game.createObject("fade");
    auto* sprite = o->addComponent<engine::SpriteRenderer>();
    sprite->color = {0.1f, 0.2f, 0.3f, 0.5f};
    zStaticUtils::FadeOutImmediately(o);
    // The old colour is dropped altogether: the sprite turns white, and fading out stops at alpha
    // 0.2, not 0.
    EXPECT_EQ(sprite->color, engine::Color(1, 1, 1, 0.2f));
    zStaticUtils::FadeInImmediately(o);
    EXPECT_EQ(sprite->color, engine::Color(1, 1, 1, 1));

    auto* image = element<Image>("i");
    const engine::Vector3 before = image->object().localScale();
    zStaticUtils::autoScaleButton(image, 0.5f);
    zStaticUtils::canvasConfiguration(nullptr);
    // autoScaleButton leaves the scale as it was, whatever factor it is given here.
    EXPECT_EQ(image->object().localScale(), before);
}
