#pragma once
// Layout helpers of the UI: grids that place their children in cells, and
// scroll views that move their content.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace engine {

// Places the active children in cells from the top-left corner, row by row.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};  // canvas units
    Vector2 spacing{0, 0};
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int columns(const Rect& area, int children) const;
    // The cell of the index-th active child inside the grid's own rectangle.
    Rect cellRect(int index, int children, const Rect& area) const;
};

// Scrolls `content` inside `viewport` (the scroll view's own rectangle when
// unset). The content is taken to hang from the top (and left) of the view.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;

    // Vertical: 0 at the bottom, 1 at the top; horizontal: 0 at the left, 1 at
    // the right; both kept within 0..1.
    float verticalNormalizedPosition() const { return vertical_; }
    void setVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return horizontal_; }
    void setHorizontalNormalizedPosition(float v);

private:
    Rect viewRect() const;
    float vertical_ = 1, horizontal_ = 0;
};

}  // namespace engine
