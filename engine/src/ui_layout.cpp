/*
 * Computes grid cells from an area and a child count, and turns a scroll position from 0 to 1 into
 * an offset of the content. Both work in unscaled canvas units with y pointing up, so rows are
 * counted down from the top edge.
 */
#include "engine/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"

namespace engine {

// The result is at least 1, which cellRect needs for its division.
int GridLayoutGroup::columns(const Rect& area, int children) const {
    int n = std::max(1, children);
    switch (constraint) {
        case Constraint::FixedColumnCount: return std::max(1, constraintCount);
        case Constraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up, so 7 children in 3 rows take 3 columns.
            return std::max(1, (n + rows - 1) / rows);
        }
        case Constraint::Flexible: break;
    }
    // n cells have only n - 1 gaps; adding one spacing lets the width be divided by cell plus gap.
    // Cells of 100 with gaps of 10 in a width of 320 give 330 / 110 = 3.
    float inner = area.width - static_cast<float>(paddingLeft + paddingRight) + spacing.x;
    float per = cellSize.x + spacing.x;
    // The small term keeps an exact fit from rounding down a column. A step of zero or less puts
    // all children in one row.
    int fit = per > 0 ? static_cast<int>(std::floor(inner / per + 1e-4f)) : n;
    return std::clamp(fit, 1, n);
}

// Fills row by row. With 3 such columns, rows 50 high with gaps of 10 and an unpadded area 200
// high, index 4 is column 1, row 1: x = 110, top = 140, y = 90.
Rect GridLayoutGroup::cellRect(int index, int children, const Rect& area) const {
    int cols = columns(area, children);
    int col = index % cols, row = index / cols;
    float x = area.x + static_cast<float>(paddingLeft) + static_cast<float>(col) * (cellSize.x + spacing.x);
    float top = area.y + area.height - static_cast<float>(paddingTop) - static_cast<float>(row) * (cellSize.y + spacing.y);
    return {x, top - cellSize.y, cellSize.x, cellSize.y};
}

Rect ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->rect();
    if (auto* own = getComponent<RectTransform>()) return own->rect();
    return {};
}

// 1 shows the top and 0 the bottom: content 500 high in a view of 200 at 0.25 moves up by 0.75 *
// 300 = 225. Content that fits stays at 0.
void ScrollRect::setVerticalNormalizedPosition(float v) {
    vertical_ = mathf::clamp01(v);
    RectTransform* c = content.get();
    if (!c) return;
    float overflow = std::max(0.0f, c->rect().height - viewRect().height);
    c->anchoredPosition.y = (1 - vertical_) * overflow;
}

void ScrollRect::setHorizontalNormalizedPosition(float h) {
    // Kept even without content to move.
    horizontal_ = mathf::clamp01(h);
    RectTransform* c = content.get();
    if (!c) return;
    float overflow = std::max(0.0f, c->rect().width - viewRect().width);
    // Negative because showing the right end means moving the content left.
    c->anchoredPosition.x = -horizontal_ * overflow;
}

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, r) {
    r.field("cellSize", &GridLayoutGroup::cellSize);
    r.field("spacing", &GridLayoutGroup::spacing);
    r.field("paddingLeft", &GridLayoutGroup::paddingLeft);
    r.field("paddingRight", &GridLayoutGroup::paddingRight);
    r.field("paddingTop", &GridLayoutGroup::paddingTop);
    r.field("paddingBottom", &GridLayoutGroup::paddingBottom);
    r.field("constraint", &GridLayoutGroup::constraint);
    r.field("constraintCount", &GridLayoutGroup::constraintCount);
}

ENGINE_REGISTER_COMPONENT(ScrollRect, r) {
    r.field("content", &ScrollRect::content);
    r.field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal);
    r.field("vertical", &ScrollRect::vertical);
}

}  // namespace engine
