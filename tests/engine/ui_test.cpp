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

using namespace engine;

namespace {

std::vector<std::string> g_uiCalls;

struct UiReceiver : Component {
    void setWeapon(int n) { g_uiCalls.push_back("setWeapon " + std::to_string(n)); }
    void say(std::string s) { g_uiCalls.push_back("say " + s); }
    void fail() { throw std::runtime_error("listener failed"); }
};

ENGINE_REGISTER_COMPONENT(UiReceiver, r) {
    r.method("setWeapon", &UiReceiver::setWeapon);
    r.method("say", &UiReceiver::say);
    r.method("fail", &UiReceiver::fail);
}

struct PointerRecorder : Component, PointerDownHandler, PointerUpHandler, PointerEnterHandler, PointerExitHandler {
    std::string label;
    void onPointerDown(const PointerEvent&) override { g_uiCalls.push_back(label + " down"); }
    void onPointerUp(const PointerEvent&) override { g_uiCalls.push_back(label + " up"); }
    void onPointerEnter(const PointerEvent&) override { g_uiCalls.push_back(label + " enter"); }
    void onPointerExit(const PointerEvent&) override { g_uiCalls.push_back(label + " exit"); }
};

// Resolves object references given as names.
struct NameContext : FieldContext {
    SceneObject* resolveObject(const Json& ref) const override {
        return Game::current().find(ref.get<std::string>());
    }
};

PersistentCall call(SceneObject* target, const std::string& method, Arg arg = {}) {
    PersistentCall c;
    c.target = target;
    c.method = method;
    c.argument = std::move(arg);
    return c;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_uiCalls.clear();
        Log::clear();
        Log::setEcho(false);
        Screen::setResolution(800, 600, false);
        canvas = game.createObject("Canvas");
        canvas->addComponent<Canvas>();
        player = game.createObject("Player");
        player->addComponent<UiReceiver>();
    }
    // A box of the given size whose bottom-left corner sits at (x, y) of the parent.
    SceneObject* box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = game.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return o;
    }
    Button* button(const std::string& name, float x, float y) {
        SceneObject* o = box(name, canvas, x, y, 100, 50);
        o->addComponent<Image>();
        return o->addComponent<Button>();
    }
    Game game;
    SceneObject* canvas = nullptr;
    SceneObject* player = nullptr;
};

TEST_F(UiTest, ButtonClickCallsTheBoundMethodWithItsArgumentAtTimeScaleZero) {
    Button* fire = button("FireButton", 10, 10);
    fire->onClick = {call(player, "setWeapon", 3), call(player, "say", std::string("bang"))};
    game.setTimeScale(0);
    fire->click();
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 3", "say bang"}));

    g_uiCalls.clear();
    Input::feed(InputTimeline().tap(0.05, 0, {60, 35}, 0.05));
    game.runFrames(6, 1 / 60.f);
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 3", "say bang"}));

    g_uiCalls.clear();
    Ui::tap({200, 200});  // beside the button
    Ui::tap({15, 15});
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 3", "say bang"}));
}

TEST_F(UiTest, ReleasingOutsideTheButtonDoesNotClick) {
    Button* b = button("b", 0, 0);
    b->onClick = {call(player, "setWeapon", 1)};
    Ui::pointerDown({50, 25}, 0);
    EXPECT_TRUE(b->isPressed());
    Ui::pointerUp({500, 500}, 0);
    EXPECT_FALSE(b->isPressed());
    EXPECT_TRUE(g_uiCalls.empty());
}

TEST_F(UiTest, InteractableActiveAndCodeListeners) {
    Button* b = button("b", 0, 0);
    b->onClick = {call(player, "setWeapon", 7)};
    int first = b->addListener([] { g_uiCalls.push_back("code 1"); });
    b->addListener([] { g_uiCalls.push_back("code 2"); });
    b->interactable = false;
    b->click();
    EXPECT_TRUE(g_uiCalls.empty());
    b->interactable = true;
    b->object().setActive(false);
    b->click();
    EXPECT_TRUE(g_uiCalls.empty());
    b->object().setActive(true);
    b->removeListener(first);
    b->click();
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 7", "code 2"}));
    // A copy keeps the content listener only.
    g_uiCalls.clear();
    game.instantiate(b->object(), canvas)->getComponent<Button>()->click();
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 7"}));
}

TEST_F(UiTest, FailingAndMissingReceiversAreLoggedAndTheRestRun) {
    Button* b = button("b", 0, 0);
    SceneObject* nobody = game.createObject("nobody");
    b->onClick = {call(player, "fail"), call(nobody, "setWeapon", 1), call(player, "setWeapon", 2)};
    b->click();
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 2"}));
    EXPECT_TRUE(Log::contains("listener failed"));
    EXPECT_TRUE(Log::contains("no receiver on 'nobody'"));
    game.destroyImmediate(player);
    g_uiCalls.clear();
    Log::clear();
    b->click();  // a target that is gone does nothing and says nothing
    EXPECT_TRUE(g_uiCalls.empty());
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
        SceneObject* resolveObject(const Json&) const override { return inner; }
    } ctx;
    ctx.inner = inner;
    field->set(*b, Json::parse(R"([{"target": "Inner", "method": "setWeapon", "arg": 4},
                                    {"target": "Inner", "component": "UiReceiver", "method": "say", "arg": "hi"}])"),
               ctx);
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(field->get(*b)[0]["arg"], 4);
    EXPECT_THROW(field->set(*b, Json::parse(R"([{"target": "Inner"}])"), ctx), FieldError);

    SceneObject* copy = game.instantiate(*tpl, canvas);
    auto* cb = copy->getComponent<Button>();
    EXPECT_EQ(cb->onClick[0].target.get(), copy->findChild("Inner"));
    cb->click();
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"setWeapon 4", "say hi"}));
}

TEST_F(UiTest, EventTriggersTakePointerEventsAddedAtRunTime) {
    SceneObject* pedal = box("RaceButton", canvas, 0, 0, 100, 100);
    pedal->addComponent<Image>();
    auto* trigger = pedal->addComponent<EventTrigger>();
    const char* names[] = {"enter", "exit", "down", "up", "click"};
    for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerEnter, EventTriggerType::PointerExit,
                      EventTriggerType::PointerUp, EventTriggerType::PointerClick})
        trigger->addListener(type, [&names, type](const PointerEvent&) { g_uiCalls.push_back(names[static_cast<int>(type)]); });
    trigger->addEntry(EventTriggerType::PointerDown).calls = {call(player, "say", std::string("pedal"))};

    Input::feed(InputTimeline().touch(0.01, 3, TouchPhase::Began, {50, 50}).touch(0.04, 3, TouchPhase::Ended, {50, 50}));
    game.setTimeScale(0);
    game.runFrames(4, 1 / 60.f);
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"enter", "down", "say pedal", "up", "click", "exit"}));
}

TEST_F(UiTest, PointerEventsGoToTheFirstHandlerUpTheHierarchy) {
    SceneObject* panel = box("Panel", canvas, 0, 0, 400, 400);
    panel->addComponent<PointerRecorder>()->label = "panel";
    SceneObject* icon = box("Icon", panel, 10, 10, 50, 50);
    icon->addComponent<Image>();
    Ui::pointerMove({20, 20});
    Ui::pointerDown({20, 20});
    Ui::pointerUp({20, 20});
    Ui::pointerMove({700, 500});
    EXPECT_EQ(g_uiCalls, (std::vector<std::string>{"panel enter", "panel down", "panel up", "panel exit"}));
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
    EXPECT_EQ(Ui::graphics(), (std::vector<Graphic*>{backImage}));
}

struct RectCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect want;  // in the 400 x 300 parent at (100, 100)
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSize) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 225, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {450, 370, 40, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 280}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 105, 400, 30}},
    };
    SceneObject* parent = box("parent", canvas, 100, 100, 400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* o = game.createObject(c.label, parent);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->screenRect(), c.want);
        EXPECT_FLOAT_EQ(rt->rect().width, c.want.width);
    }
    // Without a rectangle of its own an object fills its parent.
    EXPECT_EQ(Ui::screenRect(*game.createObject("filler", parent)), (Rect{100, 100, 400, 300}));
    EXPECT_EQ(Ui::screenRect(*player), Rect{});
}

TEST_F(UiTest, ScaleActsAboutThePivotAndTheCanvasScalesWithTheScreen) {
    SceneObject* panel = box("panel", canvas, 100, 100, 200, 100);
    panel->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel->getComponent<RectTransform>()->anchoredPosition = {200, 150};  // centre at (200, 150)
    SceneObject* child = box("child", panel, 0, 0, 20, 10);
    panel->setLocalScale({0.5f, 2, 0});
    EXPECT_EQ(Ui::screenRect(*panel), (Rect{150, 50, 100, 200}));
    EXPECT_EQ(Ui::screenRect(*child), (Rect{150, 50, 10, 20}));

    auto* c = canvas->getComponent<Canvas>();
    c->referenceResolution = {400, 300};
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    panel->setLocalScale({1, 1, 1});
    EXPECT_EQ(Ui::screenRect(*panel), (Rect{200, 200, 400, 200}));
    Screen::setResolution(1600, 600, false);
    c->matchWidthOrHeight = 1;  // follows the height
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    c->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(c->scaleFactor(), 2.828427f, 1e-4f);
}

TEST_F(UiTest, FillAmountIsClampedAndTextsAreFoundByPath) {
    SceneObject* bar = game.createObject("FireBarBack", canvas);
    auto* fill = bar->addComponent<Image>();
    auto* label = game.createObject("TextProiettili", bar)->addComponent<Text>();
    for (auto [in, want] : {std::pair{0.4f, 0.4f}, {-0.5f, 0.0f}, {1.8f, 1.0f}, {1.0f, 1.0f}}) {
        fill->setFillAmount(in);
        EXPECT_FLOAT_EQ(fill->fillAmount(), want) << in;
    }
    label->text = "12";
    SceneObject* found = SceneObject::find("Canvas/FireBarBack/TextProiettili");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getComponent<Text>()->text, "12");
    EXPECT_EQ(SceneObject::find("Canvas/TextProiettili"), nullptr);
    EXPECT_EQ(Ui::canvasOf(*found), canvas->getComponent<Canvas>());
}

TEST_F(UiTest, GridPlacesChildrenAndTheScrollViewMovesItsContent) {
    SceneObject* view = box("ScrollView", canvas, 0, 0, 400, 300);
    auto* scroll = view->addComponent<ScrollRect>();
    SceneObject* content = game.createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 500};
    scroll->content = crt;
    auto* grid = content->addComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    grid->paddingLeft = 5;
    grid->paddingTop = 5;
    std::vector<SceneObject*> items;
    for (int i = 0; i < 5; ++i) items.push_back(game.createObject(std::to_string(i + 1), content));
    items[1]->setActive(false);  // inactive children take no cell

    // 400 wide: 3 columns of 100 with 10 between; the content's top is the view's top (y = 300).
    EXPECT_EQ(Ui::screenRect(*items[0]), (Rect{5, 215, 100, 80}));
    EXPECT_EQ(Ui::screenRect(*items[2]), (Rect{115, 215, 100, 80}));
    EXPECT_EQ(Ui::screenRect(*items[4]), (Rect{5, 115, 100, 80}));
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    EXPECT_EQ(Ui::screenRect(*items[3]), (Rect{5, 15, 100, 80}));  // third row

    scroll->setVerticalNormalizedPosition(0);  // the bottom of 500 in a 300 view
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 200);
    EXPECT_EQ(Ui::screenRect(*items[0]), (Rect{5, 415, 100, 80}));
    scroll->setVerticalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 0);
}

}  // namespace
