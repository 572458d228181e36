#pragma once
// How the logical screen sits in the window's drawing area: scaled by one
// factor until it fits, centred, with bands where the aspects differ. The
// drawer maps logical points out through it; the mouse and touches come back
// through its inverse, so that a press lands on what was drawn under it.

#include <algorithm>

#include "engine/camera.h"
#include "engine/math.h"

struct ScreenFit {
    float scale = 1;              // output pixels per logical pixel
    float left = 0, top = 0;      // the logical screen's top-left corner, output pixels
    float width = 1, height = 1;  // the logical screen, logical pixels

    static ScreenFit of(float logicalWidth, float logicalHeight, float outputWidth, float outputHeight) {
        ScreenFit f;
        f.width = std::max(1.0f, logicalWidth);
        f.height = std::max(1.0f, logicalHeight);
        f.scale = std::min(std::max(0.0f, outputWidth) / f.width, std::max(0.0f, outputHeight) / f.height);
        if (f.scale <= 0) f.scale = 1;
        f.left = (outputWidth - f.width * f.scale) * 0.5f;
        f.top = (outputHeight - f.height * f.scale) * 0.5f;
        return f;
    }
    // The current logical screen in an output of that many pixels.
    static ScreenFit ofScreen(int outputWidth, int outputHeight) {
        return of(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                  static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    }

    // A logical point (pixels from the bottom-left) in output pixels (from the top-left).
    engine::Vector2 toOutput(engine::Vector2 p) const { return {left + p.x * scale, top + (height - p.y) * scale}; }
    // An output point on the logical screen; in a band it falls outside 0..width or 0..height.
    engine::Vector2 toLogical(engine::Vector2 out) const {
        return {(out.x - left) / scale, height - (out.y - top) / scale};
    }
};
