// Buttons, their listeners and pointer events, and which graphic a pointer hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"

#include "UiScene.h"

using namespace engine;
using namespace uitest;

namespace uitest {

// Drives buttons, event triggers and hit tests, and compares what the listeners append to the
// shared g_calls list, order included. The methods registered here are the ones that content
// listeners name by string, so a renamed entry would break the bound calls. Pointer input comes
// either straight through Ui or as a timeline fed to Input, which needs frames to run before
// anything happens. Tests that act more than once clear g_calls in between, since each expectation
// compares the whole list.
ENGINE_REGISTER_COMPONENT(UiReceiver, r) {
    r.method("setWeapon", &UiReceiver::setWeapon);
    r.method("say", &UiReceiver::say);
    r.method("fail", &UiReceiver::fail);
}

}  // namespace uitest

namespace {

TEST_F(UiTest, ButtonClickCallsTheBoundMethodWithItsArgumentAtTimeScaleZero) {
    Button* fire = button("FireButton", 10, 10);
    fire->onClick = {call(player, "setWeapon", 3), call(player, "say", std::string("bang"))};
    game.setTimeScale(0);
    fire->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 3", "say bang"}));

    g_calls.clear();
    Input::feed(InputTimeline().tap(0.05, 0, {60, 35}, 0.05));
    // The fed tap is played back by these frames, 0.1 s in all. The time scale is still 0, so
    // input must not depend on scaled time.
    game.runFrames(6, 1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 3", "say bang"}));

    g_calls.clear();
    // The miss adds nothing: had both taps clicked, the list would hold four entries instead of
    // two.
    Ui::tap({200, 200});  // beside the button
    Ui::tap({15, 15});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 3", "say bang"}));
}

TEST_F(UiTest, ReleasingOutsideTheButtonDoesNotClick) {
    Button* b = button("b", 0, 0);
    b->onClick = {call(player, "setWeapon", 1)};
    Ui::pointerDown({50, 25}, 0);
    EXPECT_TRUE(b->isPressed());
    // Letting go elsewhere still ends the press, so the button does not stay held down, but a
    // click needs the release on the button too.
    Ui::pointerUp({500, 500}, 0);
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(UiTest, InteractableActiveAndCodeListeners) {
    Button* b = button("b", 0, 0);
    b->onClick = {call(player, "setWeapon", 7)};
    // The returned id is what removeListener needs later; the second listener's id is not kept
    // because it stays.
    int first = b->addListener([] { g_calls.push_back("code 1"); });
    b->addListener([] { g_calls.push_back("code 2"); });
    b->interactable = false;
    b->click();
    EXPECT_TRUE(g_calls.empty());
    b->interactable = true;
    b->object().setActive(false);
    b->click();
    EXPECT_TRUE(g_calls.empty());
    b->object().setActive(true);
    b->removeListener(first);
    b->click();
    // Calls bound in onClick run before listeners added from code, and the two refused clicks have
    // left nothing queued.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 7", "code 2"}));
    // A copy keeps the content listener only.
    g_calls.clear();
    game.instantiate(b->object(), canvas)->getComponent<Button>()->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 7"}));
}

TEST_F(UiTest, FailingAndMissingReceiversAreLoggedAndTheRestRun) {
    Button* b = button("b", 0, 0);
    SceneObject* nobody = game.createObject("nobody");
    b->onClick = {call(player, "fail"), call(nobody, "setWeapon", 1), call(player, "setWeapon", 2)};
    b->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 2"}));
    EXPECT_TRUE(Log::contains("listener failed"));
    EXPECT_TRUE(Log::contains("no receiver on 'nobody'"));
    game.destroyImmediate(player);
    g_calls.clear();
    Log::clear();
    b->click();  // a target that is gone does nothing and says nothing
    EXPECT_TRUE(g_calls.empty());
    // Of the three calls, the first and third aimed at the destroyed player and are silent; only
    // the living 'nobody', which lacks a receiver, logs. The log was cleared above so that earlier
    // errors do not count.
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::contains("no receiver on 'nobody'"));
}

TEST_F(UiTest, ContentListenersAndTheirCopies) {
    SceneObject* tpl = game.createTemplate("Panel");
    SceneObject* inner = game.createTemplate("Inner", tpl);
    inner->addComponent<UiReceiver>();
    auto* b = tpl->addComponent<Button>();
    const FieldInfo* field = b->classInfo().field("onClick");
    ASSERT_NE(field, nullptr);
    struct TemplateContext : FieldContext {
        SceneObject* inner;
        // Gives the same object for whatever name the content holds, so inner must be set before
        // the field is.
        SceneObject* resolveObject(const Json&) const override { return inner; }
    } ctx;
    ctx.inner = inner;
    field->set(*b, Json::parse(R"([{"target": "Inner", "method": "setWeapon", "arg": 4},
                                    {"target": "Inner", "component": "UiReceiver", "method": "say", "arg": "hi"}])"),
               ctx);
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(field->get(*b)[0]["arg"], 4);
    // An entry without a method is refused, and the refusal leaves the two listeners already set
    // in place: the copy made below still runs both.
    EXPECT_THROW(field->set(*b, Json::parse(R"([{"target": "Inner"}])"), ctx), FieldError);

    SceneObject* copy = game.instantiate(*tpl, canvas);
    auto* cb = copy->getComponent<Button>();
    // The reference is redirected to the copy's own child; otherwise clicking the copy would call
    // into the template.
    EXPECT_EQ(cb->onClick[0].target.get(), copy->findChild("Inner"));
    cb->click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"setWeapon 4", "say hi"}));
}

TEST_F(UiTest, EventTriggersTakePointerEventsAddedAtRunTime) {
    SceneObject* pedal = box("RaceButton", canvas, 0, 0, 100, 100);
    pedal->addComponent<Image>();
    auto* trigger = pedal->addComponent<EventTrigger>();
    const char* names[] = {"enter", "exit", "down", "up", "click"};
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerEnter, EventTriggerType::PointerExit,
                      EventTriggerType::PointerUp, EventTriggerType::PointerClick})
        trigger->addListener(type, [&names, type](const PointerEvent&) { g_calls.push_back(names[static_cast<int>(type)]); });
    trigger->addEntry(EventTriggerType::PointerDown).calls = {call(player, "say", std::string("pedal"))};

    Input::feed(InputTimeline().touch(0.01, 3, TouchPhase::Began, {50, 50}).touch(0.04, 3, TouchPhase::Ended, {50, 50}));
    game.setTimeScale(0);
    game.runFrames(4, 1 / 60.f);
    // The order is that of the events, not of the addListener calls above. Within one event, the
    // code listener runs before the entry's calls, and the lifted finger leaves the object after
    // the click.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"enter", "down", "say pedal", "up", "click", "exit"}));
}

TEST_F(UiTest, PointerEventsGoToTheFirstHandlerUpTheHierarchy) {
    SceneObject* panel = box("Panel", canvas, 0, 0, 400, 400);
    panel->addComponent<Recorder>()->label = "panel";
    SceneObject* icon = box("Icon", panel, 10, 10, 50, 50);
    // The icon has the graphic that is hit but no handler, and the panel has a handler but no
    // graphic, so the events can only reach the panel by climbing from the icon.
    icon->addComponent<Image>();
    Ui::pointerMove({20, 20});
    Ui::pointerDown({20, 20});
    Ui::pointerUp({20, 20});
    Ui::pointerMove({700, 500});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"panel enter", "panel down", "panel up", "panel exit"}));
}

TEST_F(UiTest, HitTestTakesTheTopmostGraphicThatTakesInput) {
    SceneObject* back = box("back", canvas, 0, 0, 200, 200);
    auto* backImage = back->addComponent<Image>();
    SceneObject* front = box("front", canvas, 50, 50, 200, 200);
    auto* frontImage = front->addComponent<Image>();
    EXPECT_EQ(Ui::raycast({100, 100}), frontImage);  // the later sibling draws on top
    EXPECT_EQ(Ui::raycastAll({100, 100}), (std::vector<Graphic*>{frontImage, backImage}));
    EXPECT_EQ(Ui::raycast({20, 20}), backImage);
    frontImage->raycastTarget = false;
    EXPECT_EQ(Ui::raycast({100, 100}), backImage);
    // Restored first, so that the next miss comes from disabling the component alone.
    frontImage->raycastTarget = true;
    frontImage->setEnabled(false);
    EXPECT_EQ(Ui::raycast({100, 100}), backImage);

    SceneObject* overlay = game.createObject("Overlay");
    overlay->addComponent<Canvas>()->sortingOrder = 5;
    auto* popup = box("popup", overlay, 0, 0, 800, 600)->addComponent<Text>();
    EXPECT_EQ(Ui::raycast({100, 100}), popup);
    overlay->setActive(false);
    EXPECT_EQ(Ui::raycast({100, 100}), backImage);
    EXPECT_EQ(Ui::raycast({700, 500}), nullptr);
    // The front image is still disabled and the popup's canvas inactive, so neither is listed.
    EXPECT_EQ(Ui::graphics(), (std::vector<Graphic*>{backImage}));
}

}  // namespace
