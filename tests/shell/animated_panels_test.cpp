// Animated message panels and the typewriters: the opening and closing states
// of a panel's texts and images, panels found by key, one character at a time,
// and the text between two markers.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "shell/ui/PanelTextImageAnimationControl.h"
#include "shell/ui/PanelTextImageList.h"
#include "shell/ui/WriteTextRuntime.h"
#include "shell/ui/WriteTextRuntimeNew.h"

#include "AnimatorStates.h"
#include "PanelScene.h"

using engine::SceneObject;

namespace {

// No opening or closing call is expected to lead to "idle", so a test can put an animator there by
// hand and see whether a later pass touched it.
const std::vector<std::string> kPanelStates = {"idle", "text_start", "text_end", "image_start", "image_end", "start", "end"};

class AnimatedPanels : public shelltest::PanelScene {
protected:
    AnimatedPanels() { startIn(); }

    engine::Animator* animated(SceneObject* o) {
        auto* a = o->addComponent<engine::Animator>();
        a->setController(controllerWithStates(kPanelStates, {"text_start", "text_end", "image_start", "image_end", "start", "end"}));
        return a;
    }
    static bool in(engine::Animator* a, const char* state) { return a->getCurrentAnimatorStateInfo(0).isName(state); }
    // A panel with two texts, an image and an empty child, closing after `after` s.
    PanelTextImageAnimationControl* messagePanel(float after, const std::string& key = "") {
        SceneObject* panel = ui("Messaggio");
        // Hidden before the components go on, so nothing opens until the test shows the panel,
        // when the delay, the key and the child animators are all in place.
        panel->setActive(false);
        for (const char* name : {"Testo_1", "Testo_2"}) {
            SceneObject* t = ui(name, panel);
            t->addComponent<engine::Text>();
            texts.push_back(animated(t));
        }
        SceneObject* i = ui("Immagine", panel);
        i->addComponent<engine::Image>();
        image = animated(i);
        // A child with an animator but neither text nor image, to have the panel walk over a child
        // of no known kind.
        animated(ui("Vuoto", panel));
        auto* control = panel->addComponent<PanelTextImageAnimationControl>();
        control->timeDeactiveAfterStart = after;
        control->tag_panel = key;
        panelAnim = animated(panel);
        return control;
    }
    // A typewriter on a text under a parent.
    template <class T>
    T* typewriter(const std::string& text, float startAfter, float step, float endAfter) {
        SceneObject* parent = ui("Fumetto");
        SceneObject* o = ui("Scritta", parent);
        // Hidden while it is being set up: the writer takes the text and blanks it when the object
        // becomes active, so text and delays must be there by then.
        o->setActive(false);
        shownText = o->addComponent<engine::Text>();
        shownText->text = text;
        auto* w = o->addComponent<T>();
        w->startTextWrite = startAfter;
        w->timeSpeed = step;
        w->deactiveAfterWrite = endAfter;
        return w;
    }

    // messagePanel appends here, so two panels in one test would share the list.
    std::vector<engine::Animator*> texts;
    engine::Animator* image = nullptr;
    engine::Animator* panelAnim = nullptr;
    engine::Text* shownText = nullptr;
};

}  // namespace

TEST_F(AnimatedPanels, TextsAndImagesOpenWhenThePanelComesUpAndCloseOnceLater) {
    PanelTextImageAnimationControl* control = messagePanel(1);
    control->object().setActive(true);
    for (engine::Animator* t : texts) EXPECT_TRUE(in(t, "text_start"));
    EXPECT_TRUE(in(image, "image_start"));
    // The closing is due at 1 s. The first run stops at 0.9 s, just short of it, and the next one
    // reaches 1.1 s, just past it.
    runGame(0.9f);
    EXPECT_TRUE(in(texts[0], "text_start"));
    runGame(0.2f);
    for (engine::Animator* t : texts) EXPECT_TRUE(in(t, "text_end"));
    EXPECT_TRUE(in(image, "image_end"));

    // The closing pass does not come round again.
    texts[0]->play("idle", 0, 0);
    // With a delay of 1 s, a pass that repeated would come round at least twice in these 2.5 s and
    // move the animator out of "idle".
    runGame(2.5f);
    EXPECT_TRUE(in(texts[0], "idle"));
    EXPECT_FALSE(control->isInvoking("execute_deactive"));
}

TEST_F(AnimatedPanels, APanelWithoutChildrenClosesOnceEvenAtZeroSeconds) {
    auto* control = ui("Vuoto")->addComponent<PanelTextImageAnimationControl>();
    // The object is active from the start, so adding the component is enough to schedule the
    // closing.
    EXPECT_TRUE(control->isInvoking("execute_deactive"));
    frames(3);
    EXPECT_FALSE(control->isInvoking("execute_deactive")) << "no pass every frame";
}

TEST_F(AnimatedPanels, ThePanelListOpensAndClosesAPanelByItsKey) {
    // A delay of 100 s keeps the automatic closing out of the way, so a change of state can only
    // come from the list.
    PanelTextImageAnimationControl* control = messagePanel(100, "benvenuto");
    auto* list = ui("Lista")->addComponent<PanelTextImageList>();
    // The second object carries no panel control, so the search by key has to step over it.
    list->listaPanel = {&control->object(), ui("Senza")};
    // Called by hand because the list was filled only after the component had been added.
    list->awake();
    EXPECT_EQ(list->getPanelFromTag("benvenuto"), control);
    // Keys are compared with their case.
    EXPECT_EQ(list->getPanelFromTag("Benvenuto"), nullptr);

    list->startPanelWitTag_startAnimazione("nessuno");
    EXPECT_FALSE(control->object().activeSelf()) << "an unknown key changes nothing";
    list->startPanelWitTag_startAnimazione("benvenuto");
    EXPECT_TRUE(control->object().activeSelf());
    EXPECT_TRUE(in(panelAnim, "start"));
    list->startPanelWitTag_endAnimazione("benvenuto");
    EXPECT_TRUE(in(panelAnim, "end"));
}

TEST_F(AnimatedPanels, FiveCharactersAtATenthAreCompleteFourTenthsAfterTheFirst) {
    // The first character is due at 0.5 s and the fifth four steps later, at 0.5 + 4 x 0.1 = 0.9
    // s. The parent hides 1 s after that, at about 1.9 s.
    auto* w = typewriter<WriteTextRuntimeNew>("Ciao!", 0.5f, 0.1f, 1);
    const double shownAt = game->time();
    shownText->object().setActive(true);
    EXPECT_EQ(shownText->text, "");
    // Small frames, so that a delayed call fires close to its due time.
    constexpr float kFine = 1.0f / 256;
    // -1 stands for "not seen yet". The loop also stops at 2 s of game time, so a writer that
    // never finishes fails the checks instead of hanging the test.
    double first = -1, complete = -1;
    std::vector<std::string> seen;
    while (game->time() < 2 && complete < 0) {
        game->step(kFine);
        // Only changes are recorded, so many frames with the same text give one entry, while a
        // skipped or repeated character would alter the list.
        if (seen.empty() || seen.back() != shownText->text) {
            seen.push_back(shownText->text);
            if (shownText->text == "C") first = game->time();
            if (shownText->text == "Ciao!") complete = game->time();
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "C", "Ci", "Cia", "Ciao", "Ciao!"}));
    EXPECT_NEAR(first - shownAt, 0.5, 0.01);
    // Each of the four steps may fire up to one frame late, 4 x 1/256 = 0.016 s in all, which the
    // tolerance of 0.02 s covers.
    EXPECT_NEAR(complete - first, 0.4, 0.02);
    EXPECT_EQ(w->written(), 5);
    EXPECT_TRUE(shownText->object().parent()->activeSelf());
    // Counted from the complete text at about 0.9 s this ends near 2.1 s, past the hiding at 1.9
    // s.
    runGame(1.2f);
    EXPECT_FALSE(shownText->object().parent()->activeSelf()) << "the parent hides after the write";
}

TEST_F(AnimatedPanels, AnEmptyTextEndsAfterTheStartAndEndDelays) {
    auto* w = typewriter<WriteTextRuntimeNew>("", 0.5f, 0.1f, 0.5f);
    w->isNotDeactPadre = true;
    shownText->object().setActive(true);
    // With no characters the end is due at 0.5 + 0.5 = 1 s, so the checks stand at 0.95 s and 1.05
    // s.
    runGame(0.95f);
    EXPECT_TRUE(shownText->object().activeSelf());
    runGame(0.1f);
    EXPECT_FALSE(shownText->object().activeSelf()) << "itself, not its parent";
    EXPECT_TRUE(shownText->object().parent()->activeSelf());
}

TEST_F(AnimatedPanels, CharactersAreCountedInSixteenBitUnits) {
    // The accented letter takes two bytes in UTF-8 but one 16-bit unit, so the count is 5 + 1 and
    // not the byte length of 7.
    EXPECT_EQ(WriteTextRuntimeNew::lengthIn16BitUnits("perch\xC3\xA9"), 6u);
    EXPECT_EQ(WriteTextRuntimeNew::lengthIn16BitUnits("a\xF0\x9F\x90\x89"), 3u) << "a character beyond the basic plane counts two";
    // Two units would end in the middle of the pair, so the prefix stops before that character
    // rather than splitting it. The literal is broken before "b" because b is a hex digit and
    // would be read as part of the escape.
    EXPECT_EQ(WriteTextRuntimeNew::prefixIn16BitUnits("a\xF0\x9F\x90\x89" "b", 2), "a");
    EXPECT_EQ(WriteTextRuntimeNew::prefixIn16BitUnits("a\xF0\x9F\x90\x89" "b", 3), "a\xF0\x9F\x90\x89");
}

TEST_F(AnimatedPanels, WithAnAnimatorTheEndPlaysItsAnimationAndHidesNothing) {
    SceneObject* carrier = ui("Animato");
    engine::Animator* anim = animated(carrier);
    auto* w = typewriter<WriteTextRuntime>("ok", 0, 0.1f, 0.2f);
    // Set while the text is still hidden, since activation is what freezes the animator.
    w->animatorObj = carrier;
    w->nameAnimation = "end";
    w->speedAnim = 2;
    shownText->object().setActive(true);
    EXPECT_FLOAT_EQ(anim->speed, 0) << "frozen while the text is written";
    // Two characters are written by about 0.1 s and the end follows 0.2 s later, so 0.6 s is well
    // past both.
    runGame(0.6f);
    EXPECT_EQ(shownText->text, "ok");
    EXPECT_TRUE(in(anim, "end"));
    EXPECT_FLOAT_EQ(anim->speed, 2);
    EXPECT_TRUE(shownText->object().activeSelf());
    EXPECT_TRUE(shownText->object().parent()->activeSelf());
}

TEST_F(AnimatedPanels, GetBetweenTakesTheTextBetweenTheFirstMarkers) {
    struct Case {
        const char* source;
        const char* expected;
    };
    // A closing marker counts only after the opening one, so "]prima[b" gives nothing. With two
    // pairs the first wins, and a marker without its partner yields an empty text, not the rest of
    // the source.
    const Case cases[] = {
        {"prima[b]dopo", "b"},
        {"prima[b]dopo[c]", "b"},
        {"prima[bdopo", ""},
        {"]prima[b", ""},
        {"senza marcatori", ""},
        {"[]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteTextRuntimeNew::getBetween(c.source, "[", "]"), c.expected) << c.source;
}
