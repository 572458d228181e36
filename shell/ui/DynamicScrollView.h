#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

// A vertical list of numbered items made from a template: filled when it is
// enabled, one more item on request (then scrolled to the bottom), and items
// that remove themselves. An item's object name is its number, from 1.
class DynamicScrollView : public engine::Component {
public:
    static constexpr float kContentWidth = 400;

    int noOfItems = 0;
    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<engine::ScrollRect> scrollRect;

    void onEnable() override;

    void InitializeList();
    // Old items go at the end of the frame, as every destroy does.
    void ClearOldElement();
    void InitializeNewItem(const std::string& name);
    // Cells and spacings of the grid's children at this moment.
    void SetContentHeight();
    void AddNewElement();
    engine::Routine MoveTowardsTarget(float time, float from, float target);
};
