// Rectangles by anchors, pivot and size, scaling, fill amounts and texts, grids and scroll views.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

// Checks rectangles in screen pixels, with y counted upward, by building small hierarchies under
// the fixture's canvas and comparing them with worked-out numbers. One test runs a table of cases
// through a single loop; the others change properties and read the result again at once, without
// running a frame. Later expectations in a test build on its earlier changes, so the order of
// steps matters.
struct RectCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect want;  // in the 400 x 300 parent at (100, 100)
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSize) {
    // The size is the span between the anchors plus sizeDelta, and the pivot sits on the anchored
    // point. The top-right case anchors at (500, 400), shifts to (490, 390) and, with its pivot at
    // the far corner, starts at (450, 370). The stretched case spans 400 x 300, so -20 leaves 380
    // x 280.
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
    // 200 x 100 about (200, 150) becomes 100 x 200, which moves the corner from (100, 100) to
    // (150, 50). The child at that corner takes the same factors.
    panel->setLocalScale({0.5f, 2, 0});
    EXPECT_EQ(Ui::screenRect(*panel), (Rect{150, 50, 100, 200}));
    EXPECT_EQ(Ui::screenRect(*child), (Rect{150, 50, 10, 20}));

    auto* c = canvas->getComponent<Canvas>();
    c->referenceResolution = {400, 300};
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    // Back to 1, so that only the canvas factor of 2 counts: the centre goes to (400, 300) and the
    // size to 400 x 200.
    panel->setLocalScale({1, 1, 1});
    EXPECT_EQ(Ui::screenRect(*panel), (Rect{200, 200, 400, 200}));
    Screen::setResolution(1600, 600, false);
    c->matchWidthOrHeight = 1;  // follows the height
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2);
    c->matchWidthOrHeight = 0.5f;
    // Width gives 1600 / 400 = 4 and height 600 / 300 = 2; halfway is their geometric mean, sqrt(4
    // * 2) = 2.828, not the plain average of 3.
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
    // A path must name each level; this one leaves out FireBarBack.
    EXPECT_EQ(SceneObject::find("Canvas/TextProiettili"), nullptr);
    EXPECT_EQ(Ui::canvasOf(*found), canvas->getComponent<Canvas>());
}

TEST_F(UiTest, GridPlacesChildrenAndTheScrollViewMovesItsContent) {
    SceneObject* view = box("ScrollView", canvas, 0, 0, 400, 300);
    auto* scroll = view->addComponent<ScrollRect>();
    SceneObject* content = game.createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    // Anchors and pivot on the view's top edge make the content as wide as the view and hang it
    // down from there, so a positive anchored y slides it up.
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
    // Items 0, 2 and 3 fill the first row; this one starts the second, a cell and a gap lower: 215
    // - (80 + 20) = 115.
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
