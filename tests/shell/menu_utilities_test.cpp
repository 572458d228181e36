// The small menu components: the world and level pickers, the animated
// button's triggers, the help area, the effects mute, scene changes and quitting.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/sound_manager.h"
#include "shell/AnimationEvents.h"
#include "shell/ExitApplication.h"
#include "shell/HelpGObject.h"
#include "shell/MenuLoadingScene.h"
#include "shell/MenuManager.h"
#include "shell/MenuScript.h"
#include "shell/MenuScriptSelectLevel.h"
#include "shell/MenuScriptSelectWorld.h"

#include "PanelScene.h"
#include "UiTap.h"

using engine::SceneObject;

namespace {

// Each test starts the game through startIn() and builds the components it needs by hand.
// MenuLoadingScene::loadScene is static, so a level name left there would carry over into the next
// test; the destructor clears it.
class MenuUtilities : public shelltest::PanelScene {
protected:
    MenuUtilities() { startIn(); }
    ~MenuUtilities() override { MenuLoadingScene::loadScene.clear(); }
};

// Builds the smallest controller a button needs: one idle state and three triggers. No transition
// is added, so nothing in the controller uses up a trigger and the test can still read it after
// the event. There is no PointerUp trigger, because releasing the pointer is expected to set
// PointerEnter again.
std::shared_ptr<engine::AnimatorController> buttonStates() {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState idle;
    idle.name = "idle";
    c->states.push_back(idle);
    for (const char* name : {"PointerEnter", "PointerDown", "PointerExit"}) {
        engine::AnimatorParameter p;
        p.name = name;
        p.type = engine::AnimatorParameterType::Trigger;
        c->parameters.push_back(p);
    }
    return c;
}

}  // namespace

TEST_F(MenuUtilities, WorldSelectHidesTheWorldPanelAndShowsOnlyWorldOnesLevels) {
    struct Case {
        int world;
        bool level1;
    };
    // World 1 turns on its level panel, while worlds 2 and 3 leave all three level panels hidden
    // although the world panel closes for them too. Each pass builds its own objects and keeps
    // pointers to them, so sharing names with the previous pass does no harm.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.world);
        auto* picker = ui("Picker")->addComponent<MenuScriptSelectWorld>();
        SceneObject* worlds = ui("Worlds");
        SceneObject* levels[3] = {ui("L1"), ui("L2"), ui("L3")};
        // The panels are hidden first, so one that is active afterwards was turned on by
        // worldSelect().
        for (SceneObject* l : levels) l->setActive(false);
        picker->worldPanel = worlds;
        picker->levelPanel_1 = levels[0];
        picker->levelPanel_2 = levels[1];
        picker->levelPanel_3 = levels[2];
        picker->worldSelect(c.world);
        EXPECT_FALSE(worlds->activeSelf());
        EXPECT_EQ(levels[0]->activeSelf(), c.level1);
        EXPECT_FALSE(levels[1]->activeSelf());
        EXPECT_FALSE(levels[2]->activeSelf());
    }
}

TEST_F(MenuUtilities, OnlyTheFirstLevelChoiceOpensItsLevelThroughTheMenu) {
    scene("MenuIniziale2");
    auto* chooser = ui("Chooser")->addComponent<MenuScriptSelectLevel>();
    chooser->levelSelect("Livello 16");
    // The first choice sets this flag, and the next levelSelect() call is then ignored. The static
    // name therefore stays "Livello 16" when "Livello 3" is asked for.
    EXPECT_TRUE(chooser->loadScene);
    chooser->levelSelect("Livello 3");
    EXPECT_EQ(MenuLoadingScene::loadScene, "Livello 16") << "the second choice does nothing";
    frames(2);
    // The active scene is the menu, not the level: the chooser leaves the level's name in
    // MenuLoadingScene::loadScene and goes to the menu scene.
    EXPECT_EQ(active(), "MenuIniziale2");
}

TEST_F(MenuUtilities, PointerDownThenUpEndsInPointerEnter) {
    SceneObject* o = ui("Bottone");
    o->addComponent<engine::Animator>()->setController(buttonStates());
    o->addComponent<AnimationEvents>();
    // The test adds no EventTrigger itself; it comes with AnimationEvents, which also fills in the
    // four entries. The first is checked to be the press and the last the release.
    auto* trigger = o->getComponent<engine::EventTrigger>();
    ASSERT_TRUE(trigger);
    ASSERT_EQ(trigger->triggers.size(), 4u);
    EXPECT_EQ(trigger->triggers[0].eventID, engine::EventTriggerType::PointerDown);
    EXPECT_EQ(trigger->triggers[3].eventID, engine::EventTriggerType::PointerUp);
    auto* anim = o->getComponent<engine::Animator>();
    trigger->fire(engine::EventTriggerType::PointerEnter);
    // An event sets its own trigger and clears the one before it. After enter and then down, only
    // the PointerDown of these two is set; the release swaps them back, and leaving clears
    // PointerEnter.
    trigger->fire(engine::EventTriggerType::PointerDown);
    EXPECT_TRUE(anim->getBool("PointerDown"));
    EXPECT_FALSE(anim->getBool("PointerEnter"));
    trigger->fire(engine::EventTriggerType::PointerUp);
    EXPECT_TRUE(anim->getBool("PointerEnter"));
    EXPECT_FALSE(anim->getBool("PointerDown"));
    trigger->fire(engine::EventTriggerType::PointerExit);
    EXPECT_TRUE(anim->getBool("PointerExit"));
    EXPECT_FALSE(anim->getBool("PointerEnter"));
}

TEST_F(MenuUtilities, AButtonWithoutAnimatorStillTakesItsPointerEvents) {
    SceneObject* o = ui("Bottone");
    o->addComponent<AnimationEvents>();
    o->getComponent<engine::EventTrigger>()->fire(engine::EventTriggerType::PointerDown);
    // With no Animator on the object the press has nothing to set, and it must pass without an
    // error in the log.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(MenuUtilities, TheHelpPanelShowsWhileTheHeroStandsInTheArea) {
    SceneObject* help = ui("PanelHelp");
    SceneObject* area = ui("Area");
    area->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* component = area->addComponent<HelpGObject>();
    component->panelHelpCorrispettivo = help;
    // The panel was set before the area was made, as content does.
    component->awake();
    // awake() itself hides the panel, so it is out of sight before anyone has come near the area.
    EXPECT_FALSE(help->activeSelf());

    SceneObject* body = ui("Corpo");
    body->setTag("Player");
    // Ten units along x is outside the area and the origin is inside it, so moving an object
    // between these two points makes it enter or leave.
    body->setPosition({10, 0, 0});
    // A kinematic body is not pulled by gravity, so both objects stay exactly where the test puts
    // them.
    body->addComponent<engine::Rigidbody>()->isKinematic = true;
    body->addComponent<engine::BoxCollider>()->isTrigger = true;
    SceneObject* other = ui("Altro");
    other->setPosition({10, 0, 0});
    other->addComponent<engine::Rigidbody>()->isKinematic = true;
    other->addComponent<engine::BoxCollider>()->isTrigger = true;
    // The second round shows that the area still reacts after a full visit, not just to the first
    // one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        other->setPosition({0, 0, 0});
        frames(3);
        EXPECT_FALSE(help->activeSelf()) << "another tag changes nothing";
        other->setPosition({10, 0, 0});
        body->setPosition({0, 0, 0});
        frames(3);
        EXPECT_TRUE(help->activeSelf());
        body->setPosition({10, 0, 0});
        frames(3);
        EXPECT_FALSE(help->activeSelf());
    }
}

TEST_F(MenuUtilities, TheMenuMutesEffectsForFourSecondsFromTheLastRequest) {
    auto* manager = ui("Menu")->addComponent<MenuManager>();
    // The mute begins as soon as the component is added, before any frame has run.
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsVolume(), 0);
    runGame(3);
    // The second request comes at 3 s and moves the end of the mute from 4 s to 7 s. At 6.5 s the
    // volume is still 0, and at 7.1 s it is back at 1.
    manager->disableEnableSound();
    runGame(3.5f);
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsVolume(), 0) << "the second call restarted the 4 s";
    runGame(0.6f);
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsVolume(), 1);
}

TEST_F(MenuUtilities, GoToLoadsAtOnceAndAChangeOfSceneWaitsTwoSeconds) {
    scene("Livello 16");
    scene("MenuIniziale2");
    ui("Menu")->addComponent<MenuManager>()->GoTo("Livello 16");
    frames(1);
    EXPECT_EQ(active(), "Livello 16");

    auto* changer = ui("Changer")->addComponent<MenuScript>();
    changer->loadScene = true;
    changer->changeScene("MenuIniziale2");
    // The two runs stand on either side of the two-second wait: 1.9 s is too early and 2.1 s is
    // past it. The extra frames let the scene load finish.
    runGame(1.9f);
    EXPECT_EQ(active(), "Livello 16");
    runGame(0.2f);
    frames(3);
    EXPECT_EQ(active(), "MenuIniziale2");
}

TEST_F(MenuUtilities, TheQuitButtonsEndTheRun) {
    ui("Quit")->addComponent<ExitApplication>()->quitApplication();
    // Quitting is only a request recorded on the game object, so the test can read it afterwards.
    EXPECT_TRUE(game->quitRequested());
}
