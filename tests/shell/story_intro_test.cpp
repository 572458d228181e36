// The story intro: panels and black frames by name, the intro marked as seen
// (the menu then offers "Btn_Continue"), its sounds and delayed music, and
// the choice among three stories.
#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/scene_manager.h"
#include "engine/sound_manager.h"
#include "shell/EventAnimationStoryMode.h"
#include "shell/GestoreStartFumetto.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"

#include "PanelScene.h"

using engine::AudioLog;
using engine::SceneObject;

namespace {

// The constructor writes three clips, enters "fumetto1" and adds an EventAnimationStoryMode. Tests
// fill its two lists through panel() and black(), call its methods with object names and read
// which objects are active and what AudioLog holds. Two tests leave this small setup for the
// project's own content directory, to follow the story into the menu and into the level.
// Preferences are shared static state, which is how the story's mark reaches the menu.
class StoryIntro : public shelltest::PanelScene {
protected:
    StoryIntro() {
        for (const char* clip : {"introFumetto", "china", "musica_fumetto"})
            content.write(std::string("resources/") + clip + ".json", R"({"type": "audioClip", "length": 2})");
        startIn("fumetto1");
        story = ui("StoryMode")->addComponent<EventAnimationStoryMode>();
        // Emptied last, so that the counts in the tests start from zero.
        AudioLog::clear();
    }
    // Panels go into the list still active, so startScene has to hide the others as well as show
    // the named ones.
    SceneObject* panel(const std::string& name) {
        SceneObject* o = ui(name);
        story->listaScene.push_back(o);
        return o;
    }
    // Black frames start hidden, so an active one was shown by the story.
    SceneObject* black(const std::string& name) {
        SceneObject* o = ui(name);
        o->setActive(false);
        story->listaSceneBlack.push_back(o);
        return o;
    }
    EventAnimationStoryMode* story = nullptr;
};

}  // namespace

TEST_F(StoryIntro, StartSceneShowsThePanelsOfThatNameMarksTheIntroSeenAndRegistersItsSounds) {
    SceneObject* first = panel("Pannello_1");
    SceneObject* twin = panel("Pannello_2");
    SceneObject* second = panel("Pannello_2");
    SceneObject* frame = black("Nero_1");
    // Puts one black frame on show first; startScene then has something to take away.
    story->blackSceneFadeOut("Nero_1");
    EXPECT_TRUE(frame->activeSelf());
    story->startScene("Pannello_2");
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(twin->activeSelf());
    EXPECT_TRUE(second->activeSelf()) << "both panels of that name";
    EXPECT_FALSE(frame->activeSelf()) << "the black frame shown last is hidden";
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool("isContinueFumettoVisto"));
    EXPECT_TRUE(engine::SoundManager::isRegistered("introFumetto"));
    EXPECT_TRUE(engine::SoundManager::isRegistered("china"));
    EXPECT_EQ(AudioLog::entries().size(), 0u) << "registered, not played";
}

TEST_F(StoryIntro, AfterStartSceneTheMenuShowsContinueInsteadOfNewGame) {
    // The story scene's own start-up reading made the saves: the menu's is
    // no first launch, which would clear the preferences.
    Save_Load::getInstance()->letturaInfromazioniSalvate();
    panel("Pannello_1");
    story->startScene("Pannello_1");
    // From here scenes come from the project's content, while the preference written by startScene
    // stays in memory for the menu to read.
    engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
    engine::Content::loadProjectSettings(*game);
    engine::SceneManager::current().load("MenuIniziale2");
    frames(3);
    EXPECT_TRUE(SceneObject::find("Btn_Continue"));
    EXPECT_FALSE(SceneObject::find("Btn_NewGame"));
}

TEST_F(StoryIntro, BlackFramesAndTheFadeIn) {
    SceneObject* one = black("Nero_1");
    SceneObject* two = black("Nero_2");
    story->blackSceneFadeOut("Nero_2");
    EXPECT_FALSE(one->activeSelf());
    EXPECT_TRUE(two->activeSelf());
    EXPECT_EQ(story->currentSceneBlack.get(), two);
    // One black frame shows at a time: asking for Nero_1 hides Nero_2, which was the current one.
    story->blackSceneFadeOut("Nero_1");
    EXPECT_TRUE(one->activeSelf());
    EXPECT_FALSE(two->activeSelf());

    SceneObject* fadeIn = ui("Nero_inizio");
    fadeIn->setActive(false);
    // The fade-in object is reached through the blackFadeIn2 field, not by its name or the list,
    // so this first call changes nothing.
    story->blackSceneFadeIn();
    EXPECT_FALSE(fadeIn->activeSelf()) << "not set";
    story->blackFadeIn2 = fadeIn;
    story->blackSceneFadeIn();
    EXPECT_TRUE(fadeIn->activeSelf());
}

TEST_F(StoryIntro, TheIntroMusicStartsSixPointTwoSecondsLaterOtherClipsAtOnce) {
    story->playSound("china");
    EXPECT_EQ(AudioLog::count("china"), 1u);
    story->playSound("musica_fumetto");
    // 6.1 s and then 0.15 s more, 6.25 s in all, surround the delay of 6.2 s.
    runGame(6.1f);
    EXPECT_EQ(AudioLog::count("musica_fumetto"), 0u);
    runGame(0.15f);
    EXPECT_EQ(AudioLog::count("musica_fumetto"), 1u);
    EXPECT_FALSE(AudioLog::last()->loop);
}

TEST_F(StoryIntro, ASecondMusicRequestAddsASecondDelayedStart) {
    story->playSound("musica_fumetto");
    // The requests come at 0 and 3 s, so the starts fall at 6.2 and 9.2 s. The counts are read at
    // 6.3 and 9.4 s: the second request neither cancels nor restarts the first.
    runGame(3);
    story->playSound("musica_fumetto");
    runGame(3.3f);
    EXPECT_EQ(AudioLog::count("musica_fumetto"), 1u);
    runGame(3.1f);
    EXPECT_EQ(AudioLog::count("musica_fumetto"), 2u);
}

TEST_F(StoryIntro, AClipNotAmongTheResourcesRegistersAndPlaysNothing) {
    story->playSound("nessuno");
    EXPECT_FALSE(engine::SoundManager::isRegistered("nessuno"));
    EXPECT_EQ(AudioLog::entries().size(), 0u);
}

TEST_F(StoryIntro, TheStoryShownFollowsTheStoredTag) {
    struct Case {
        const char* name;
        int tag;  // 0: absent
        int shown;
    };
    // shown is an index into stories below: 0 iniziale, 1 drago, 2 scorpione. Tag 2 therefore
    // gives index 1, while an absent tag and the unknown 7 both fall back to index 2.
    const Case cases[] = {{"absent: the scorpion story", 0, 2}, {"1: the opening story", 1, 0},
                          {"2: the dragon story", 2, 1}, {"3: the scorpion story", 3, 2}, {"7: the scorpion story", 7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case stored; tag 0 then writes nothing, which leaves the
        // preference truly absent.
        SharedObject::items.clear();
        if (c.tag) zStaticUtils::setValueFromSharedPreferencesInt(GestoreStartFumetto::tag_storia, c.tag);
        auto* chooser = ui("Gestore")->addComponent<GestoreStartFumetto>();
        SceneObject* stories[3] = {ui("iniziale"), ui("drago"), ui("scorpione")};
        // Hidden beforehand, so the loop at the end can check that exactly one story is shown and
        // the other two stay hidden.
        for (SceneObject* s : stories) s->setActive(false);
        chooser->storiaIniziale = stories[0];
        chooser->storiaDrago = stories[1];
        chooser->stroiaScorpioneTrasform = stories[2];
        chooser->avviaScenaCorretta();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(stories[i]->activeSelf(), i == c.shown) << i;
    }
}

TEST_F(StoryIntro, TheDemoStoryEndsWithAButtonThatLoadsTheLevelBehindTheLoadingScreen) {
    // Replaces the constructor's clips and scene with the project's own; the directory and
    // settings must be set before the scene is loaded.
    engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
    engine::Content::loadProjectSettings(*game);
    engine::SceneManager::current().load("fumetto1");
    frames(3);
    ASSERT_EQ(active(), "fumetto1");
    EXPECT_TRUE(SceneObject::find("Canvas/Pannello_1"));
    EXPECT_FALSE(SceneObject::find("Canvas/Pannello_3"));
    // The story moves on by itself. By now it has reached the panel with the button, and the
    // music's 6.2 s delay has run out, so it has played once.
    runGame(9.8f);
    EXPECT_FALSE(SceneObject::find("Canvas/Pannello_1"));
    ASSERT_TRUE(SceneObject::find("Canvas/Pannello_3/Gioca"));
    EXPECT_EQ(AudioLog::count("musica_fumetto"), 1u);
    SceneObject::find("Canvas/Pannello_3/Gioca")->getComponent<engine::Button>()->click();
    // The load runs in two steps after the click: the loading screen is up after 3.1 s, and the
    // level is active 4.1 s later.
    runGame(3.1f);
    EXPECT_TRUE(SceneObject::find("Canvas/LoadingScene"));
    runGame(4.1f);
    // A few spare frames for the scene change itself, which can come after the wait has ended.
    frames(3);
    EXPECT_EQ(active(), "Livello 16");
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}
