// Level start of the hero's controller.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene_manager.h"
#include "HeroScene.h"

using namespace herotest;
using engine::Screen;

namespace {

// Checks what the hero's controller does in its first frame: each test builds a level, steps the
// game once and inspects the result. Whatever start-up is to find or read, such as named objects,
// tags, flags and stored choices, must therefore be in place before that step. The table-driven
// tests construct a new DataFolder and Game for each row, because start-up has to run again for
// each of them.
class Startup : public HeroScene {};

}  // namespace

TEST_F(Startup, LevelStartRunsAtTimeScaleOneAndAQuarterWhateverItWasBefore) {
    // With 0.6 beforehand, a start-up that left the scale alone would show 0.6, and one that
    // multiplied it would show 0.75; only an assignment gives 1.25.
    game.setTimeScale(0.6f);
    ground();
    buildHero();
    game.step(kFrame);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.25f);
    EXPECT_EQ(Screen::vSyncCount(), 0);
    EXPECT_EQ(Screen::targetFrameRate(), -1);
}

TEST_F(Startup, RenderResolutionKeepsTheScreensAspectRatio) {
    struct Case {
        bool performance;
        int displayW, displayH;
        int width, height;
    };
    // The width is 1280, or 800 in performance mode, and the height is that width times displayH /
    // displayW, cut to a whole number. For the portrait display this is 1280 * 1280 / 720 =
    // 2275.56, so 2275: the width stays fixed and the height grows.
    const Case cases[] = {
        {false, 1280, 720, 1280, 720},  // whole numbers: no 719 from float rounding
        {true, 1280, 720, 800, 450},
        {false, 1000, 800, 1280, 1024},
        {true, 2340, 1080, 800, 369},   // 369.23: the whole part
        {false, 720, 1280, 1280, 2275},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.displayW << "x" << c.displayH << " performance " << c.performance);
        DataFolder folder;
        engine::Game local;
        // The display and the stored mode are set before the step, since the resolution is worked
        // out during it.
        Screen::setDisplay(c.displayW, c.displayH, 60);
        zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isPerformance, c.performance);
        auto* h = local.createObject("Player")->addComponent<CharacterMove>();
        local.step(kFrame);
        EXPECT_EQ(h->resoultionGame, c.width);
        // The resolution belongs to the class and outlives the row's Game, so start-up has to
        // overwrite what the previous row left there.
        EXPECT_FLOAT_EQ(CharacterMove::resolution[0], static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(CharacterMove::resolution[1], static_cast<float>(c.height));
        EXPECT_EQ(Screen::width(), c.width);
        EXPECT_EQ(Screen::height(), c.height);
        EXPECT_TRUE(Screen::fullScreen());
    }
}

TEST_F(Startup, HeroStartsAirborneInItsJumpPose) {
    ground();
    buildHero({0, 6, 0});
    game.step(kFrame);
    // No jump command was given: start-up itself sets the flag and counts one jump.
    EXPECT_TRUE(hero->jump);
    EXPECT_EQ(hero->jumpCount, 1);
    ASSERT_TRUE(hero->animatorWalk);
    EXPECT_TRUE(hero->animatorWalk->getCurrentAnimatorStateInfo(0).isName("jump_lumb"));
    EXPECT_EQ(hero->animatorBraccia.get(), arms->getComponent<engine::Animator>());
    EXPECT_TRUE(armSelect::getInstance()->isSword);
    EXPECT_TRUE(hero->isInAttaccoSword);
}

TEST_F(Startup, MotorboatLevelStartsInTheBoatJumpAndLeavesTheBarsAlone) {
    // The bar does exist, so the empty jumpBar below comes from the kind of level and not from a
    // missing object.
    SceneObject* bar = game.createObject("JumpBarAmount");
    bar->addComponent<engine::Image>();
    buildHero();
    // This must be set before the step, because start-up chooses the pose by it.
    hero->isMotoscafo = true;
    game.step(kFrame);
    EXPECT_TRUE(hero->animatorWalk->getCurrentAnimatorStateInfo(0).isName("motoscafo_jump"));
    EXPECT_FALSE(hero->jumpBar);
    EXPECT_FALSE(armSelect::getInstance()->isSword);
}

TEST_F(Startup, HeroAndMoverStartAtTheLevelsStartPoint) {
    buildHero({7, 3, 0});
    // Both objects are moved away from the start point given to buildHero, so only start-up can
    // bring them back to x 7 and x 6.
    playerObject->setPosition({-20, -20, 0});
    moverObject->setPosition({40, 40, 0});
    game.step(kFrame);
    EXPECT_EQ(hero->getAdaptorPlayer()->playerInstance.get(), hero);
    EXPECT_FLOAT_EQ(moverObject->position().x, 7);
    EXPECT_NEAR(moverObject->position().y, 3, 0.1f);
    EXPECT_FLOAT_EQ(playerObject->position().x, 6);  // one unit behind the mover, facing right
}

TEST_F(Startup, FindsTheDisplayAndLevelObjectsByName) {
    SceneObject* canvas = game.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    SceneObject* back = child(canvas, "FireBarBack");
    auto* ammo = child(back, "TextProiettili")->addComponent<engine::Text>();
    SceneObject* panel = child(canvas, "PanelRestartPosition");
    // The panel is switched off before the look-up, which therefore has to find inactive objects
    // too.
    panel->setActive(false);
    auto* white = child(canvas, "Text")->addComponent<engine::Text>();
    auto* blue = child(canvas, "Text_blue")->addComponent<engine::Text>();
    SceneObject* laser = game.createObject(z_nomi::tag_laser_fucile);
    SceneObject* left = game.createObject("left_button");
    // The coin count is set before the step so that start-up can write it into the white text.
    MoneyScript::getInstance()->conis_whyte = 42;
    buildHero();
    game.step(kFrame);

    EXPECT_EQ(hero->panelRestartPositionByVideo.get(), panel);
    EXPECT_EQ(hero->textProiettili.get(), ammo);
    EXPECT_EQ(hero->textCoinsWhite.get(), white);
    EXPECT_EQ(white->text, "42");
    EXPECT_EQ(hero->textCoinsBlue.get(), blue);
    // No red coin text and no laser_rosso object were made; their fields stay empty while the
    // look-ups after them still succeed.
    EXPECT_FALSE(hero->textCoinsRed);
    EXPECT_EQ(hero->laser_fucile.get(), laser);
    EXPECT_FALSE(hero->laser_rosso);
    EXPECT_EQ(hero->left_button.get(), left);
    EXPECT_EQ(hero->pInput.get(), moverObject);
    EXPECT_EQ(hero->nomeQuadro, "");
    EXPECT_FLOAT_EQ(hero->riferimento.y, 1);
}

TEST_F(Startup, ShadowStaysActiveAtItsOffsetAndTheFlyingBallIsHidden) {
    game.settings().declareTag("sfera");
    SceneObject* ball = game.createObject("ball");
    ball->setTag("sfera");
    buildHero();
    game.step(kFrame);
    EXPECT_EQ(hero->getBlob(), shadow);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_FLOAT_EQ(shadow->localPosition().x, 0.68f);
    EXPECT_FLOAT_EQ(shadow->localPosition().y, -0.2f);
    EXPECT_FLOAT_EQ(shadow->localPosition().z, -0.05f);
    EXPECT_EQ(hero->sferaVolante.get(), ball);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(hero->ruotaPlayer->getComponent<engine::SpriteRenderer>()->enabled());
}

// Auto-swipe on a first launch; the stored choice afterwards; none looked up on a runner level.
TEST_F(Startup, SwipeButtonFollowsTheStoredAutoSwipeChoice) {
    struct Case {
        const char* name;
        bool firstLaunch;
        bool storedAutoSwipe;
        bool runner;
        bool buttonFound, buttonShown, autoSwipe;
    };
    // Start-up hides the button when auto-swipe is on and shows it when it is off. The runner row
    // departs from this: the button is not looked up there, so it stays shown although auto-swipe
    // is on.
    const Case cases[] = {
        {"first launch", true, false, false, true, false, true},
        {"later launch, auto-swipe off", false, false, false, true, true, false},
        {"later launch, auto-swipe on", false, true, false, true, false, true},
        {"runner level", true, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        engine::Game local;
        for (const char* tag : {z_nomi::slowMotion.c_str(), z_nomi::name_swipe_button.c_str(), "key_button"})
            local.settings().declareTag(tag);
        // On a first launch nothing is stored, so storedAutoSwipe has no effect in those rows.
        if (!c.firstLaunch) {
            zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isConfigurazionePrimoLancio, true);
            zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString, c.storedAutoSwipe);
        }
        // The slow-motion text is needed even though the buttons are the subject: the look-up ends
        // at the first missing object, so without it neither button would be found.
        SceneObject* slow = local.createObject("slow");
        slow->setTag(z_nomi::slowMotion);
        slow->addComponent<engine::Text>();
        SceneObject* swipe = local.createObject("swipe");
        swipe->setTag(z_nomi::name_swipe_button);
        swipe->addComponent<engine::Image>();
        SceneObject* key = local.createObject("key");
        key->setTag("key_button");
        key->addComponent<engine::Image>();
        // The runner flag sits on the PlayerInput component and has to be set before start-up
        // reads it.
        local.createObject("pInput")->addComponent<PlayerInput>()->isRunnerGame = c.runner;
        auto* h = local.createObject("Player")->addComponent<CharacterMove>();
        local.step(kFrame);
        EXPECT_EQ(h->isAutoSwipe, c.autoSwipe);
        EXPECT_EQ(static_cast<bool>(h->button_image_swipe), c.buttonFound);
        EXPECT_EQ(static_cast<bool>(h->key_button), c.buttonFound);
        EXPECT_EQ(swipe->activeSelf(), c.buttonShown);
        EXPECT_TRUE(h->text_slowMotion);
    }
}

TEST_F(Startup, LookUpOfTheSlowMotionTextAndButtonsEndsAtTheFirstMissingObject) {
    game.settings().declareTag(z_nomi::name_swipe_button);
    // The swipe button is complete, with its tag and image, so its field can stay empty only
    // because the look-up stopped at the absent slow-motion text. Stopping there is a normal
    // outcome and must log nothing.
    SceneObject* swipe = game.createObject("swipe");
    swipe->setTag(z_nomi::name_swipe_button);
    swipe->addComponent<engine::Image>();
    buildHero();
    game.step(kFrame);
    EXPECT_FALSE(hero->text_slowMotion);
    EXPECT_FALSE(hero->button_image_swipe);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Startup, BodyPartsAreFoundOnlyWhenTheirTagExists) {
    {
        // This game never declares the tag, and the result is no list at all, which is different
        // from an empty list.
        engine::Game local;
        auto* h = local.createObject("Player")->addComponent<CharacterMove>();
        local.step(kFrame);
        EXPECT_FALSE(h->listaSpriteRotate.has_value());
    }
    ground();
    buildHero();
    // The arm is added after the hero was built but before the step, so it is found only if the
    // search runs at start-up and not on construction.
    SceneObject* arm = game.createObject("arm");
    arm->setTag("?braccias");
    game.step(kFrame);
    ASSERT_TRUE(hero->listaSpriteRotate.has_value());
    ASSERT_EQ(hero->listaSpriteRotate->size(), 1u);
    EXPECT_EQ((*hero->listaSpriteRotate)[0].get(), arm);
}
