// The dynamic scroll list: items made from the template when it is enabled,
// the content height, one more item scrolled into view, and removal.
#include <gtest/gtest.h>

#include "engine/ui_layout.h"
#include "shell/ui/DynamicScrollView.h"
#include "shell/ui/ScrollItem.h"

#include "PanelScene.h"

using engine::SceneObject;

namespace {

// The constructor builds a small list by hand, a holder with a scroll rect, a content object with
// a grid and a template item, and wires them to a DynamicScrollView. The holder stays inactive
// while the fields are filled, because switching it on is what makes the items. The tests then
// enable, add or remove, and compare items() and the content's size with height().
class ScrollList : public shelltest::PanelScene {
protected:
    ScrollList() {
        startIn();
        holder = ui("Lista");
        holder->setActive(false);
        view = holder->addComponent<DynamicScrollView>();
        SceneObject* scroll = ui("Scroll", holder);
        scrollRect = scroll->addComponent<engine::ScrollRect>();
        SceneObject* content = ui("Content", scroll);
        rect = content->addComponent<engine::RectTransform>();
        grid = content->addComponent<engine::GridLayoutGroup>();
        grid->cellSize = {380, 50};
        grid->spacing = {0, 10};
        SceneObject* item = ui("Item", holder);
        auto* entry = item->addComponent<ScrollItem>();
        entry->indexText = ui("Numero", item)->addComponent<engine::Text>();
        entry->dynamicScrollView = view;
        item->setActive(false);
        view->item = item;
        view->gridLayout = grid;
        view->scrollContent = rect;
        view->scrollRect = scrollRect;
        view->noOfItems = 3;
    }
    std::vector<std::string> items() const {
        std::vector<std::string> out;
        // A destroyed item can remain among the children until the frame ends, so items on their
        // way out are left out.
        for (SceneObject* c : grid->object().children())
            if (!c->isDestroying()) out.push_back(c->name() + ":" + c->findChild("Numero")->getComponent<engine::Text>()->text);
        return out;
    }
    // n cells of 50 with n - 1 gaps of 10 between them: three items give 150 + 20 = 170.
    static float height(int n) { return n * 50.0f + (n - 1) * 10.0f; }

    SceneObject* holder = nullptr;
    DynamicScrollView* view = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
};

}  // namespace

TEST_F(ScrollList, EnablingMakesItemsOneToThreeAndSizesTheContent) {
    holder->setActive(true);
    EXPECT_EQ(items(), (std::vector<std::string>{"1:1", "2:2", "3:3"}));
    // 20 more than the cell width of 380.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 400);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, height(3));
    // The template is inactive, so the list has to switch on the copies it makes.
    for (SceneObject* c : grid->object().children()) EXPECT_TRUE(c->activeSelf());
}

TEST_F(ScrollList, ReEnablingInTheSameFrameCountsTheOldItemsInTheHeight) {
    holder->setActive(true);
    holder->setActive(false);
    holder->setActive(true);
    // Three leaving and three new items are counted: 6 * 50 + 5 * 10 = 350.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, height(6)) << "the old items go at the end of the frame";
    frames(1);
    EXPECT_EQ(items(), (std::vector<std::string>{"1:1", "2:2", "3:3"}));
}

TEST_F(ScrollList, AnAddedItemTakesTheNextNumberAndTheViewScrollsToTheBottom) {
    holder->setActive(true);
    frames(1);
    // 1 is the top and 0 the bottom, which gives the scroll a distance to travel.
    scrollRect->setVerticalNormalizedPosition(1);
    view->AddNewElement();
    EXPECT_EQ(items().back(), "4:4");
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, height(4));
    // The scroll is spread over time: after five frames it is still on its way, and a quarter of a
    // second later it rests at 0.
    frames(5);
    const float midway = scrollRect->verticalNormalizedPosition();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1);
    runGame(0.25f);
    EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollList, ARemovedItemIsGoneAtOnce) {
    holder->setActive(true);
    frames(1);
    // child(1) is the second item. No frame is stepped before the checks, and the height already
    // leaves it out: 2 * 50 + 10 = 110.
    grid->object().child(1)->getComponent<ScrollItem>()->OnRemoveMe();
    EXPECT_EQ(items(), (std::vector<std::string>{"1:1", "3:3"}));
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, height(2));
    // Two items are left, so the new one gets number 3 although a 3 is already there. Names in
    // this list are not unique after a removal.
    view->AddNewElement();
    EXPECT_EQ(items().back(), "3:3") << "named after the count, as the list does";
}
