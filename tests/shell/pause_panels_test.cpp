// The pause panel's five buttons and the in-level settings panels: sound and
// music switches, graphics choice, controls, the resolution dialog and the
// assisted-jump panels.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/resources.h"
#include "engine/sound_manager.h"
#include "shell/save/Save_Load.h"
#include "shell/LevelList.h"
#include "shell/ControlMusic.h"
#include "shell/z_RESTART_GAME.h"
#include "shell/ui/GraphicPanel.h"
#include "shell/ui/OnPausePanelAutoconfig.h"
#include "shell/ui/PanelAssistedFromControl.h"
#include "shell/ui/PanelGraphic.h"
#include "shell/ui/PanelGraphicDialog.h"
#include "shell/ui/PanelJumpAssisted.h"
#include "shell/ui/PanelSoundAutoConfig.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

#include "PanelScene.h"

using engine::Button;
using engine::Color;
using engine::SceneObject;

namespace {

// The pure pair is what the assisted-jump pop-up paints its texts with. The editor pair below is
// what the controls panel's labels are built with and what that panel goes on using.
constexpr Color kPureGreen{0, 1, 0, 1};
constexpr Color kPureRed{1, 0, 0, 1};
constexpr Color kEditorGreen{0.1f, 0.7f, 0.1f, 1};
constexpr Color kEditorRed{0.8f, 0.1f, 0.1f, 1};

// A button that is not set counts as hidden, so the checks need no null test of their own.
bool shown(const Button* b) { return b && b->object().activeSelf(); }
bool stored(const std::string& key) { return zStaticUtils::getValueFromSharedPreferencesBool(key); }

// Starts a level with no panels in it and offers one builder for each piece, so a test can leave a
// piece out and see how the others manage. Builders that make several objects keep pointers to
// them in the members below; the scene owns the objects.
class PausePanels : public shelltest::PanelScene {
protected:
    PausePanels() {
        // These files are written before the level starts, because the panels and tests later load
        // them by name. The two check button templates refer to the sprite "check", so it has to
        // exist as well.
        content.write("resources/music.json", R"({"type": "audioClip", "length": 30})");
        content.write("resources/check.json", R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})");
        for (const char* name : {"check_button_on", "check_button_off"})
            content.write(std::string("resources/GraphicPanel/") + name + ".json",
                          R"({"type": "template", "object": {"name": "m", "components": [{"class": "SpriteRenderer", "fields": {"sprite": "check"}}]}})");
        startIn("Livello_1_first");
        LevelList::getInstance()->inizializzaLista();
    }

    // ---- the pieces of a level
    void music() {
        ui("control_music")->addComponent<ControlMusic>();
        auto* source = ui("MusicaCorrente")->addComponent<engine::AudioSource>();
        // The source must not start by itself, otherwise a test could not tell whether the music
        // switch started it.
        source->playOnAwake = false;
        source->clip = engine::Resources::load<engine::AudioClip>("music");
        musicSource = source;
    }
    // Several tests leave this out on purpose: both the menu button and the graphics restart
    // depend on it and do nothing without it.
    z_RESTART_GAME* gameManager() { return ui("GameManager")->addComponent<z_RESTART_GAME>(); }
    // The buttons are handed over through the fields. With the pause panel as parent, the result
    // becomes a sub-panel that openPanel() can find without being told.
    PanelSoundAutoConfig* soundPanel(SceneObject* parent = nullptr) {
        SceneObject* o = ui("PanelSound", parent);
        auto* panel = o->addComponent<PanelSoundAutoConfig>();
        panel->SoundON = button("SoundON", o);
        panel->SoundOFF = button("SoundOFF", o);
        panel->MusicON = button("MusicON", o);
        panel->MusicOFF = button("MusicOFF", o);
        return panel;
    }
    // "Canvas"/"QualityGra" with the panel "PanelQualityGraphic" and its pop-up.
    GraphicPanel* qualityPanel() {
        // Uses an existing canvas if there is one, since a second object of that name would make
        // the lookup by name ambiguous.
        SceneObject* canvas = SceneObject::find("Canvas");
        if (!canvas) canvas = ui("Canvas");
        SceneObject* holder = ui("QualityGra", canvas);
        SceneObject* panel = ui("PanelQualityGraphic", holder);
        // None of these buttons is given to GraphicPanel through a field, so the object names are
        // the only link to it and must stay as they are.
        bestPerformance = button("ImageBestPerformance", panel);
        bestQuality = button("ImageBestQuality", panel);
        back = button("ImageBackButton", panel);
        apply = button("ButtonEnableChanged", panel);
        popUp = ui("PanelPopUpGraphic", panel);
        restart = button("ButtonRestartLevel", popUp);
        button("ImageBackButtonUnder", popUp);
        // The component is added last, when its whole tree of children is in place.
        return holder->addComponent<GraphicPanel>();
    }
    PanelGraphic* controlsPanel(SceneObject* parent = nullptr) {
        SceneObject* o = ui("GraphicPanel", parent);
        // The label of res_700 starts red and the others green. That is the opposite of what the
        // panel shows while automatic swipe is off, so the tests can see that the panel set the
        // colours itself.
        for (const char* name : {"res_600", "res_700", "res_800", "res_900", "res_1000", "res_1100", "res_1200"})
            labelled(name, o, std::string(name) == "res_700" ? kEditorRed : kEditorGreen)->text = name;
        dialog = ui("Dialog", o);
        // The dialog starts hidden because the panel's buttons and its Back do nothing while it
        // shows.
        dialog->setActive(false);
        auto* panel = o->addComponent<PanelGraphic>();
        panel->graphicPanelDialog = dialog;
        return panel;
    }
    // Gives the hero the image that the controls panel shows or hides. The tests call it after the
    // first frame, once the hero has started.
    engine::Image* swipeButton(CharacterMove* h) {
        auto* image = ui("SwipeButton")->addComponent<engine::Image>();
        h->button_image_swipe = image;
        return image;
    }
    // "OnPauseGame" with its five buttons, the sub-panels under it.
    OnPausePanelAutoconfig* pausePanel() {
        // Kept in a member because pauseButton() looks below it; that helper can be used only
        // after this builder has run.
        pause = ui("OnPauseGame");
        auto* panel = pause->addComponent<OnPausePanelAutoconfig>();
        for (const char* name : {"btn_on_resume", "btn_back_menu", "btn_graphic", "btn_sound", "btn_control"})
            button(name, pause);
        return panel;
    }
    // The name must be one of the five made by pausePanel(), since the child found is used
    // directly.
    Button* pauseButton(const char* name) { return pause->findChild(name)->getComponent<Button>(); }

    engine::AudioSource* musicSource = nullptr;
    SceneObject* pause = nullptr;
    SceneObject* dialog = nullptr;
    SceneObject* popUp = nullptr;
    Button *bestPerformance = nullptr, *bestQuality = nullptr, *back = nullptr, *apply = nullptr, *restart = nullptr;
};

}  // namespace

// ------------------------------------------------------------------ pause panel

TEST_F(PausePanels, TheFirstOpeningHidesTheSubPanelsAndWiresTheFiveButtons) {
    hero();
    OnPausePanelAutoconfig* panel = pausePanel();
    // Both sub-panels hang under the pause panel and neither is assigned to its fields. The checks
    // after the opening show that openPanel() found them and hid them.
    PanelSoundAutoConfig* sound = soundPanel(pause);
    PanelGraphic* controls = controlsPanel(pause);
    qualityPanel();
    gameManager();
    // The menu scene has to exist for the last step, where the menu button loads it.
    scene("MenuIniziale2");
    frames(2);
    ASSERT_FALSE(pause->activeSelf()) << "the hero hides it when it starts";
    panel->openPanel();
    frames(1);
    EXPECT_EQ(panel->panelSoundAutoconfig.get(), sound);
    EXPECT_EQ(panel->panelGraphic.get(), controls);
    EXPECT_FALSE(sound->object().activeSelf());
    EXPECT_FALSE(controls->object().activeSelf());
    // Closes and opens again to show that the wiring happens once. If each opening added
    // listeners, the counts would be 2 and a single click would act twice.
    panel->clsosePanel();
    panel->openPanel();
    for (const char* name : {"btn_on_resume", "btn_back_menu", "btn_graphic", "btn_sound", "btn_control"})
        EXPECT_EQ(pauseButton(name)->listenerCount(), 1u) << name;

    pauseButton("btn_sound")->click();
    EXPECT_TRUE(sound->object().activeSelf());
    pauseButton("btn_control")->click();
    EXPECT_TRUE(controls->object().activeSelf());
    pauseButton("btn_graphic")->click();
    EXPECT_TRUE(SceneObject::find("PanelQualityGraphic")->activeSelf());
    // The graphics button also shrinks the panel to 0.7 in x and y, leaving z at 1.
    EXPECT_EQ(SceneObject::find("PanelQualityGraphic")->localScale(), (engine::Vector3{0.7f, 0.7f, 1}));
    EXPECT_TRUE(pause->activeSelf()) << "the pause panel stays open under them";

    // The game stands still while paused. The button must raise the time scale first, because a
    // wait counted in game time would never end at 0; the menu is then loaded within the 4.1 s run
    // below.
    engine::Time::setTimeScale(0);
    pauseButton("btn_back_menu")->click();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.15f);
    runGame(4.1f);
    frames(3);
    EXPECT_EQ(active(), "MenuIniziale2");
}

TEST_F(PausePanels, OpeningKeepsTheYScaleOnBothAxes) {
    hero();
    OnPausePanelAutoconfig* panel = pausePanel();
    // Three different values show where each result comes from: y is copied to x, so 0.5 becomes
    // 0.8, and z is set to 1 whatever it was.
    pause->setLocalScale({0.5f, 0.8f, 0});
    frames(1);
    panel->openPanel();
    EXPECT_EQ(pause->localScale(), (engine::Vector3{0.8f, 0.8f, 1}));
}

TEST_F(PausePanels, ASoundPanelSetInTheEditorLeavesTheButtonsUnwired) {
    hero();
    OnPausePanelAutoconfig* panel = pausePanel();
    // The first opening takes an assigned sound panel as a sign that the set-up is already done.
    // It then skips the wiring of all five buttons, not only the one for sound.
    panel->panelSoundAutoconfig = soundPanel();
    frames(1);
    panel->openPanel();
    for (const char* name : {"btn_on_resume", "btn_back_menu", "btn_graphic", "btn_sound", "btn_control"})
        EXPECT_EQ(pauseButton(name)->listenerCount(), 0u) << name;
}

TEST_F(PausePanels, WithoutAGameManagerTheMenuButtonDoesNothing) {
    hero();
    OnPausePanelAutoconfig* panel = pausePanel();
    frames(1);
    panel->openPanel();
    frames(1);
    engine::Time::setTimeScale(0);
    pauseButton("btn_back_menu")->click();
    // The time scale stays at 0, so the game remains paused instead of running on behind the
    // panel, and the missing manager is not reported as an error.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// ------------------------------------------------------------------ sound panel

TEST_F(PausePanels, TheSoundSwitchPressedTwiceWritesTheLevelFileEachTime) {
    hero();
    PanelSoundAutoConfig* panel = soundPanel();
    frames(1);
    EXPECT_TRUE(shown(panel->SoundON.get()));
    EXPECT_FALSE(shown(panel->SoundOFF.get()));
    // Starting the panel only reads the switch. The level file must not exist yet, or the check
    // after the first press would prove nothing.
    ASSERT_FALSE(written(kLevelFile));

    // The same handler serves both buttons and flips the stored text between "true" and "false",
    // so the second call below turns the sound on again.
    panel->onCLickSoundOn();
    EXPECT_EQ(LevelList::getInstance()->soundOn, "false");
    EXPECT_FALSE(shown(panel->SoundON.get()));
    EXPECT_TRUE(shown(panel->SoundOFF.get()));
    EXPECT_TRUE(written(kLevelFile));
    // Removes the file written by the first press, so the next check can only pass if the second
    // press writes it anew.
    forget(kLevelFile);

    panel->onCLickSoundOn();
    EXPECT_EQ(LevelList::getInstance()->soundOn, "true");
    EXPECT_TRUE(shown(panel->SoundON.get()));
    EXPECT_TRUE(written(kLevelFile)) << "written again";
}

TEST_F(PausePanels, MusicOnPlaysAtTwoTenthsAndOffStopsAtOnce) {
    // Set before the panel starts, because the panel picks the button to show from this value on
    // its first frame.
    LevelList::getInstance()->musicOn = "false";
    music();
    hero();
    PanelSoundAutoConfig* panel = soundPanel();
    frames(1);
    EXPECT_TRUE(shown(panel->MusicOFF.get()));
    ASSERT_FALSE(musicSource->isPlaying());

    panel->onCLickMusicOn();
    EXPECT_EQ(LevelList::getInstance()->musicOn, "true");
    // The press goes through to the level music at once: the source plays without any frame being
    // run, at the volume ControlMusic uses.
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.2f);
    EXPECT_TRUE(shown(panel->MusicON.get()));
    EXPECT_FALSE(shown(panel->MusicOFF.get()));
    EXPECT_TRUE(written(kLevelFile));

    panel->onCLickMusicOn();
    // Checked straight after the press with no game time passing, which a fade would need.
    EXPECT_FALSE(musicSource->isPlaying()) << "no fade";
    EXPECT_TRUE(shown(panel->MusicOFF.get()));
}

TEST_F(PausePanels, TheEffectsVolumeFollowsTheSoundSwitchWhenApplied) {
    hero();
    PanelSoundAutoConfig* panel = soundPanel();
    frames(1);
    // Starts from full volume so that both steps can be seen: the press turns the switch off and
    // leaves the volume at 1, then delay_isStartSound() reads the switch and sets it to 0.
    engine::SoundManager::setEffectsVolume(1);
    panel->onCLickSoundOn();
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsVolume(), 1) << "the switch alone leaves the volume";
    panel->delay_isStartSound();
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsVolume(), 0);
}

// --------------------------------------------------------------- graphics panel

TEST_F(PausePanels, BestPerformanceLeftByTheBackButtonStoresNothing) {
    hero();
    GraphicPanel* graphics = qualityPanel();
    gameManager();
    frames(1);
    EXPECT_FALSE(popUp->activeSelf());
    graphics->openPanelGraphic();
    bestPerformance->click();
    // The choice is held only by the panel at this point. Back closes the panel without storing
    // it, and the next opening reads the stored value again, which brings best quality back.
    EXPECT_TRUE(graphics->isBestPerformanceShown());
    back->click();
    EXPECT_FALSE(graphics->panelGraphic->activeSelf());
    EXPECT_FALSE(stored(z_nomi::isPerformance));
    graphics->openPanelGraphic();
    EXPECT_FALSE(graphics->isBestPerformanceShown()) << "the stored choice is shown again";
    EXPECT_EQ(bestQuality->getComponent<engine::Image>()->sprite, engine::Resources::load<engine::Sprite>("check"));
}

TEST_F(PausePanels, TheRestartButtonStoresTheChoiceAndRestartsTheLevel) {
    hero();
    GraphicPanel* graphics = qualityPanel();
    gameManager();
    frames(1);
    graphics->openPanelGraphic();
    bestPerformance->click();
    // The apply button stores nothing yet; it only opens the pop-up. The choice is saved when the
    // restart button in that pop-up is pressed.
    apply->click();
    EXPECT_TRUE(popUp->activeSelf());
    restart->click();
    EXPECT_TRUE(stored(z_nomi::isPerformance));
    // The press sets the time scale to 1, which lets the wait before the reload run; 3.1 s is
    // enough to pass it.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(SceneObject::find("GameManager"));
    runGame(3.1f);
    frames(3);
    // The test made this object by hand in the running scene and the stored level does not contain
    // it, so it disappears when the level is loaded afresh.
    EXPECT_FALSE(SceneObject::find("GameManager")) << "the level loaded again";
}

TEST_F(PausePanels, WithoutAGameManagerTheRestartStoresNothing) {
    hero();
    GraphicPanel* graphics = qualityPanel();
    frames(1);
    // Calls the handlers directly, without clicks or pop-up. With no game manager to restart the
    // level the choice is not saved either, so the setting cannot change without the restart that
    // goes with it.
    graphics->BestPerfromanceGO();
    graphics->restartLevelAndGraphic();
    EXPECT_FALSE(stored(z_nomi::isPerformance));
}

// --------------------------------------------------------------- controls panel

TEST_F(PausePanels, TheControlsPanelNamesTheAutoSwipeButtonsAndColoursTheStoredChoice) {
    hero();
    PanelGraphic* controls = controlsPanel();
    frames(1);
    // Only the first two buttons get new captions when the panel starts; the third keeps the text
    // it was built with.
    EXPECT_EQ(controls->buttonText(0)->text, "Autoswipe On");
    EXPECT_EQ(controls->buttonText(1)->text, "No Autoswipe");
    EXPECT_EQ(controls->buttonText(2)->text, "res_800");
    EXPECT_EQ(controls->buttonText(0)->color, kEditorRed) << "automatic swipe is off";
    EXPECT_EQ(controls->buttonText(1)->color, kEditorGreen);
    // The value 600 belongs to the first button and turns automatic swipe on. The choice is stored
    // at once and the two colours change places, green marking the one in force.
    controls->onClickSetResolution(600);
    EXPECT_TRUE(stored(z_nomi::isAutoSwipeString));
    EXPECT_EQ(controls->buttonText(0)->color, kEditorGreen);
    EXPECT_EQ(controls->buttonText(1)->color, kEditorRed);
}

TEST_F(PausePanels, ButtonsEightHundredToTwelveHundredChangeNothing) {
    CharacterMove* h = hero();
    PanelGraphic* controls = controlsPanel();
    frames(1);
    engine::Image* swipe = swipeButton(h);
    // Besides the five remaining buttons, this tries 650 and 0, which belong to no button. The
    // stored choice, the colours and the swipe button must stay as they are for all of them.
    for (int value : {800, 900, 1000, 1100, 1200, 650, 0}) {
        SCOPED_TRACE(value);
        controls->onClickSetResolution(value);
        EXPECT_FALSE(stored(z_nomi::isAutoSwipeString));
        EXPECT_EQ(controls->buttonText(0)->color, kEditorRed);
        EXPECT_TRUE(swipe->object().activeSelf());
    }
}

TEST_F(PausePanels, WhileTheDialogShowsNoButtonActsAndBackDoesNotClose) {
    hero();
    PanelGraphic* controls = controlsPanel();
    frames(1);
    // With the dialog up even 600, which would otherwise store automatic swipe, is ignored. Once
    // the dialog is hidden again, the same Back call closes the panel.
    dialog->setActive(true);
    for (int value : {600, 700, 800, 1200}) controls->onClickSetResolution(value);
    EXPECT_FALSE(stored(z_nomi::isAutoSwipeString));
    controls->onClickBack();
    EXPECT_TRUE(controls->object().activeSelf());
    dialog->setActive(false);
    controls->onClickBack();
    EXPECT_FALSE(controls->object().activeSelf());
}

TEST_F(PausePanels, AutoSwipeLeavesTheSwipeButtonOfAFirearmAndShowsItWhenOff) {
    struct Case {
        const char* name;
        bool blade;
        int press;
        bool shownAfter;
    };
    // The press value 600 turns automatic swipe on and 700 turns it off. Turning it on hides the
    // swipe button only when the hero holds a blade, which is what isSpada says; turning it off
    // shows the button with either weapon.
    const Case cases[] = {
        {"on with a firearm: left as it is", false, 600, true},
        {"on with a blade: hidden", true, 600, false},
        {"off with a firearm: shown", false, 700, true},
        {"off with a blade: shown", true, 700, true},
    };
    CharacterMove* h = hero();
    PanelGraphic* controls = controlsPanel();
    frames(1);
    engine::Image* swipe = swipeButton(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h->isSpada = c.blade;
        // The button is made visible before each press, so finding it hidden afterwards is the
        // work of that press and not of the case before.
        swipe->object().setActive(true);
        controls->onClickSetResolution(c.press);
        EXPECT_EQ(swipe->object().activeSelf(), c.shownAfter);
    }
}

TEST_F(PausePanels, GetResolutionKeepsTheWidthAndTruncatesTheHeight) {
    struct Case {
        int width, height, expectedHeight;
        const char* text;
    };
    // The height follows the screen's own proportions: 800 * 1080 / 1920 is exactly 450, while 800
    // * 1080 / 2340 is 369.23 and is cut to 369.
    const Case cases[] = {{1920, 1080, 450, "800 x 450"}, {2340, 1080, 369, "800 x 369"}};
    for (const Case& c : cases) {
        engine::Screen::setResolution(c.width, c.height, false);
        EXPECT_EQ(PanelGraphic::getResolution(800), (std::pair<int, int>{800, c.expectedHeight}));
        EXPECT_EQ(PanelGraphic::getResolutionString(800), c.text);
    }
}

// ------------------------------------------------------------ resolution dialog

TEST_F(PausePanels, YesBeforeAnySelectionOnlyClosesTheDialog) {
    // openPanel() is never called here, so the dialog has no size to apply. Yes must then leave
    // the screen, the static resolution and the resolution file alone, since a size of 0 by 0
    // would be useless.
    auto* dlg = ui("Dialog")->addComponent<PanelGraphicDialog>();
    frames(1);
    dlg->onClickYes();
    EXPECT_FALSE(dlg->object().activeSelf());
    EXPECT_FALSE(written(kResolutionFile));
    EXPECT_EQ(CharacterMove::resolution, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kHeadlessWidth);
}

TEST_F(PausePanels, YesAppliesTheSelectionStoresItAndReloadsTheScene) {
    // Puts the running level in the list of build scenes before onClickYes() reloads it.
    content.write("project.json", R"({"buildScenes": ["Start", "Livello_1_first"]})");
    engine::Content::loadProjectSettings(*game);
    auto* dlg = ui("Dialog")->addComponent<PanelGraphicDialog>();
    // The dialog finds its title by this object name and writes the question into it when it
    // opens.
    ui("title_text")->addComponent<engine::Text>();
    frames(1);
    // The size given here is only remembered. onClickYes() then applies it to the screen, copies
    // it to the static field of CharacterMove, writes the file and reloads the scene.
    dlg->openPanel({1024, 576});
    EXPECT_EQ(SceneObject::find("title_text")->getComponent<engine::Text>()->text, "Are You sure");
    dlg->onClickYes();
    EXPECT_EQ(engine::Screen::width(), 1024);
    EXPECT_EQ(CharacterMove::resolution, (std::array<float, 2>{1024, 576}));
    EXPECT_TRUE(written(kResolutionFile));
    // Reads the height back through the loader, which shows that the file holds the chosen size
    // and not merely that it exists.
    EXPECT_EQ(Save_Load::getInstance()->LoadResolution().resolution_height, 576);
    frames(2);
    EXPECT_FALSE(SceneObject::find("Dialog")) << "the scene loaded again";
    EXPECT_EQ(active(), "Livello_1_first");
}

// ---------------------------------------------------------- assisted-jump panels

TEST_F(PausePanels, TheAssistedJumpSwitchPressedTwiceEndsWhereItStarted) {
    CharacterMove* h = hero();
    // The object must carry this exact name, because the hero looks the pop-up up by it when it
    // starts, hides it and hands itself over.
    SceneObject* o = ui(z_nomi::nome_panleJumpAssisted);
    auto* popUp = o->addComponent<PanelJumpAssisted>();
    popUp->btn_asssisted_on = button("on", o);
    popUp->btn_asssisted_off = button("off", o);
    engine::Text* onText = labelled("gr_on", o);
    engine::Text* offText = labelled("gr_off", o);
    // The helper returns the text, but the field wants the button, which sits on the text's parent
    // object.
    popUp->btn_gr_asssisted_on = onText->object().parent()->getComponent<Button>();
    popUp->btn_gr_asssisted_off = offText->object().parent()->getComponent<Button>();
    frames(1);
    EXPECT_FALSE(o->activeSelf()) << "the hero hides it when it starts";
    // The starting value is kept so that the checks can be written as "flipped" and "back again";
    // the assertion below fixes it as off, which the expected colours rely on.
    const bool first = h->get_jj_isJumpAssisted();
    ASSERT_FALSE(first);

    // One handler flips everything together: the hero's own flag, the stored value, the colours of
    // the two texts and which of the two buttons is visible. A change that misses one of them
    // would leave the pop-up and the hero disagreeing.
    popUp->onClickJumpAssisted();
    EXPECT_EQ(h->get_jj_isJumpAssisted(), !first) << "the hero was handed to the pop-up";
    EXPECT_EQ(stored(z_nomi::isJumpAssisted), !first);
    EXPECT_EQ(onText->color, kPureGreen);
    EXPECT_EQ(offText->color, kPureRed);
    EXPECT_TRUE(shown(popUp->btn_asssisted_on.get()));
    EXPECT_FALSE(shown(popUp->btn_asssisted_off.get()));

    popUp->onClickJumpAssisted();
    EXPECT_EQ(h->get_jj_isJumpAssisted(), first);
    EXPECT_EQ(stored(z_nomi::isJumpAssisted), first);
    EXPECT_EQ(onText->color, kPureRed);
    EXPECT_EQ(offText->color, kPureGreen);

    o->setActive(true);
    // The pop-up is left from a paused game, so Back has to get time running again as well as hide
    // it. It uses 1.25, not the 1.15 of the pause panel's menu button.
    engine::Time::setTimeScale(0);
    popUp->onClickBtnBack();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.25f);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(PausePanels, TheAssistedJumpSectionSetsItsTextsUpEachTimeItIsShown) {
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isJumpAssisted, true);
    hero();
    SceneObject* o = ui("Section");
    // The section is hidden before its component is added, so that turning it on after the first
    // frame counts as its first showing.
    o->setActive(false);
    engine::Text* onText = labelled("gr_on", o);
    engine::Text* offText = labelled("gr_off", o);
    auto* section = o->addComponent<PanelAssistedFromControl>();
    section->btn_gr_asssisted_on = onText->object().parent()->getComponent<Button>();
    section->btn_gr_asssisted_off = offText->object().parent()->getComponent<Button>();
    frames(1);
    o->setActive(true);
    // The section uses its own darker pair, unlike the pop-up's pure colours. Dark green marks the
    // choice in force: the on text while the stored value is true, the off text once it is false.
    const Color darkGreen = zStaticUtils::hexToColor("004B20FF"), darkRed = zStaticUtils::hexToColor("600012FF");
    EXPECT_EQ(onText->text, "Assisted Jump On");
    EXPECT_EQ(offText->text, "Assisted Jump Off");
    EXPECT_EQ(onText->color, darkGreen);
    EXPECT_EQ(offText->color, darkRed);
    // Passing false stores the choice and recolours the texts at once, without the section being
    // shown again.
    section->attivaDeattivaBottone(false);
    EXPECT_FALSE(stored(z_nomi::isJumpAssisted));
    EXPECT_EQ(offText->color, darkGreen);
    o->setActive(false);
    // Spoils the caption while the section is hidden. Finding it right again proves that every
    // showing sets the texts up anew, and the dark red shows that the stored choice is read again
    // too.
    onText->text = "edited";
    o->setActive(true);
    EXPECT_EQ(onText->text, "Assisted Jump On");
    EXPECT_EQ(onText->color, darkRed);
}
