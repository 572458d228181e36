/*
 * Fills a grid with numbered copies of a template and sizes the scroll content to fit them.
 * Enabling the component rebuilds the whole list: old children are destroyed, copies made, then
 * the height set. AddNewElement appends one copy, resizes the content and starts a routine that
 * slides the view to the bottom over several frames.
 */
#include "shell/ui/DynamicScrollView.h"

#include <algorithm>
#include <string>

#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"
#include "engine/wait.h"

using engine::SceneObject;

void DynamicScrollView::onEnable() { InitializeList(); }

void DynamicScrollView::InitializeList() {
    ClearOldElement();
    for (int i = 1; i <= noOfItems; ++i) InitializeNewItem(std::to_string(i));
    SetContentHeight();
}

void DynamicScrollView::ClearOldElement() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    if (!grid) return;
    // Loops over a copy of the child list, so that destroying objects cannot disturb the
    // iteration.
    for (SceneObject* child : std::vector<SceneObject*>(grid->object().children())) SceneObject::destroy(child);
}

void DynamicScrollView::InitializeNewItem(const std::string& name) {
    const SceneObject* original = item.get();
    engine::GridLayoutGroup* grid = gridLayout.get();
    if (!original || !grid) return;
    SceneObject* copy = SceneObject::instantiate(*original);
    copy->setName(name);
    copy->setParent(&grid->object(), false);
    // The scale is set after parenting, so the copy ends at unit local scale whatever the template
    // carries.
    copy->setLocalScale({1, 1, 1});
    // The template may be kept hidden; its copies are shown all the same.
    copy->setActive(true);
}

void DynamicScrollView::SetContentHeight() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    engine::RectTransform* content = scrollContent.get();
    if (!grid || !content) return;
    const float n = static_cast<float>(grid->object().childCount());
    // n cells have n - 1 gaps between them: 3 cells 100 high with a spacing of 10 give 3 * 100 + 2
    // * 10 = 320.
    content->sizeDelta = {kContentWidth, n * grid->cellSize.y + (n - 1) * grid->spacing.y};
}

void DynamicScrollView::AddNewElement() {
    engine::GridLayoutGroup* grid = gridLayout.get();
    if (!grid) return;
    InitializeNewItem(std::to_string(grid->object().childCount() + 1));
    // The height comes after the new item, because it counts the grid's children.
    SetContentHeight();
    const float from = scrollRect ? scrollRect->verticalNormalizedPosition() : 0;
    startRoutine(MoveTowardsTarget(0.2f, from, 0));
}

engine::Routine DynamicScrollView::MoveTowardsTarget(float time, float from, float target) {
    float i = 0;
    // The rate turns seconds into a share of the way: 0.2 s gives 5, so a frame of 0.05 s adds
    // 0.25 and a slide from 0.8 to 0 passes 0.6, 0.4 and 0.2.
    const float rate = 1 / time;
    while (i < 1) {
        i += rate * engine::Time::deltaTime();
        // The view is fetched anew in every frame, since it may go away while the routine is
        // suspended. The clamp makes the last step land on the target even when i runs past 1.
        if (engine::ScrollRect* view = scrollRect.get())
            view->setVerticalNormalizedPosition(from + (target - from) * std::clamp(i, 0.0f, 1.0f));
        co_await engine::wait::nextFrame();
    }
}

ENGINE_REGISTER_COMPONENT(DynamicScrollView, r) {
    r.field("noOfItems", &DynamicScrollView::noOfItems);
    r.field("item", &DynamicScrollView::item);
    r.field("gridLayout", &DynamicScrollView::gridLayout);
    r.field("scrollContent", &DynamicScrollView::scrollContent);
    r.field("scrollRect", &DynamicScrollView::scrollRect);
    r.method("InitializeList", &DynamicScrollView::InitializeList);
    r.method("ClearOldElement", &DynamicScrollView::ClearOldElement);
    r.method("InitializeNewItem", &DynamicScrollView::InitializeNewItem);
    r.method("SetContentHeight", &DynamicScrollView::SetContentHeight);
    r.method("AddNewElement", &DynamicScrollView::AddNewElement);
}
