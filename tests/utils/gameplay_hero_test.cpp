// The hero and partner helpers: health steps, the change of character, the push away from a hit.
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/AudioManager.h"
#include "shell/Sound.h"

#include "GameplayScene.h"

using engine::SceneObject;
using namespace gameplaytest;

// ------------------------------------------------------- hero and partner

TEST_F(Gameplay, HealthStepsKillOnlyBelowOnePoint) {
    CharacterMove* h = hero();
    auto* bar = game.createObject("EnergiaFill")->addComponent<engine::Image>();
    h->getAdaptorPlayer()->energiaFill = bar;
    h->getAdaptorPlayer()->setHelathPoints(2);

    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 1);
    // The bar shows the points in tenths, so 1 point fills 0.1 of it.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(h->getIsPlayerDead());
    // Reaching 0 left the hero alive. It takes one more hit at 0 to kill him, and the count stays
    // at 0 instead of going to -1.
    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_TRUE(h->getIsPlayerDead());
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 0);

    EXPECT_THROW(zStaticUtils::decreaseHelathPoints(nullptr), engine::MissingReferenceError);
}

TEST_F(Gameplay, ChangeCharacterEndsSlowSoundAndHandsControlOver) {
    CharacterMove* h = hero();
    SceneObject* camObj = game.createObject("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 14;
    auto* registry = camObj->addComponent<AudioManager>();
    // The slow state is spread over three places: this flag, the pitch of the playing sounds and
    // the game's time scale. All three are set here so that the checks can see each one reset.
    registry->isSlow = true;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 10;
    auto playing = std::make_shared<Sound>();
    playing->source = camObj->addComponent<engine::AudioSource>();
    playing->source->clip = clip;
    playing->source->play();
    playing->source->pitch = 0.6f;
    auto idle = std::make_shared<Sound>();
    idle->source = camObj->addComponent<engine::AudioSource>();
    // Keeps this source silent, so its pitch shows whether sources that aren't playing are
    // skipped.
    idle->source->playOnAwake = false;
    idle->source->pitch = 0.4f;
    registry->sounds = {playing, idle};
    game.setTimeScale(0.6f);

    zStaticUtils::changeCharacter(h, false);
    EXPECT_FALSE(registry->isSlow);
    EXPECT_FLOAT_EQ(playing->source->pitch, 1);
    EXPECT_FLOAT_EQ(idle->source->pitch, 0.4f);  // only sounds that play change
    EXPECT_FLOAT_EQ(game.timeScale(), 1);
    EXPECT_FALSE(h->enablePlayerMove);
    // The change also zooms the camera in, from the 14 set above to 8.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);

    zStaticUtils::changeCharacter(h, true);
    EXPECT_TRUE(h->enablePlayerMove);
}

TEST_F(Gameplay, ChangeCharacterPresumesASoundRegistry) {
    CharacterMove* h = hero();
    game.setTimeScale(0.6f);
    // The failure comes before anything else is changed: the hero keeps control and the time scale
    // stays at 0.6, so no half-finished change is left behind.
    EXPECT_THROW(zStaticUtils::changeCharacter(h, false), engine::MissingReferenceError);
    EXPECT_TRUE(h->enablePlayerMove);
    EXPECT_FLOAT_EQ(game.timeScale(), 0.6f);
}

TEST_F(Gameplay, PushAwayFromWhatHitTheHero) {
    CharacterMove* h = hero(false, 10);
    h->directionWater = game.createObject("direction");
    auto* mover = game.find("pInput")->getComponent<PlayerInput>();
    SceneObject* right = game.createObject("right");
    // The two objects stand on either side of x 10. A hit from 12 has to push toward negative x
    // and one from 8 toward positive x; only the sign of the speed is checked.
    right->setPosition({12, 0, 0});
    SceneObject* left = game.createObject("left");
    left->setPosition({8, 0, 0});

    game.step(kFrame);
    zStaticUtils::applicazioneForzaContrariaAlNemico(h, 20, right);
    EXPECT_LT(mover->currentSpeed, 0);
    EXPECT_FLOAT_EQ(mover->JForce, 0);
    EXPECT_TRUE(mover->isImpusleByAngle);
    // The flag marks a push in progress and has to be gone within two frames, so the second push
    // isn't started during the first.
    game.step(kFrame);
    game.step(kFrame);
    EXPECT_FALSE(mover->isImpusleByAngle);

    zStaticUtils::applicazioneForzaContrariaAlNemico(h, 20, left);
    EXPECT_GT(mover->currentSpeed, 0);
}

TEST(GameplayTables, PushStrengthByWholeDegrees) {
    // The fraction is dropped first. With factor 5, 1 degree gives 10 and n from 2 to 10 gives 40
    // x (n - 1), so 3.5 counts as 3 and gives 80. Angles from 350 to 359 mirror this with a minus
    // sign: 355 is 5 short of 360 and gives -160. The other listed angles give 0.
    const std::vector<std::pair<float, float>> cases = {
        {0, 0},      {0.9f, 0},     {1, 10},      {2, 40},      {3.5f, 80},   {5, 160},  {9.7f, 320},
        {10, 360},   {10.99f, 360}, {11, 0},      {180, 0},     {349.9f, 0},  {350, -360}, {351, -320},
        {355, -160}, {358, -40},    {359.5f, -10}, {360, 0},    {-1, 0},
    };
    for (const auto& [angle, strength] : cases)
        EXPECT_FLOAT_EQ(zStaticUtils::generaPotenzaXInBaseAllAngolo(angle, 5), strength) << angle;
}

TEST(GameplayTables, OppositeAngle) {
    // Positive angles give 180 - a, zero and negative ones -180 - a. So 30 becomes 150, -30
    // becomes -150, and 0 falls on the negative side with -180.
    const std::vector<std::pair<float, float>> cases = {{30, 150}, {-30, -150}, {0, -180}, {180, 0}, {-180, 0}};
    for (const auto& [angle, opposite] : cases)
        EXPECT_FLOAT_EQ(zStaticUtils::calcolaAngoloOpposto(angle), opposite) << angle;
}

