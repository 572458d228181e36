#pragma once

#include "engine/component.h"
#include "engine/math.h"

// Letterboxes its camera to 16:9 once at start: bands above and below on
// narrower screens, left and right on wider ones.
class cameraRatio : public engine::Component {
public:
    void start() override;
    // The viewport rectangle, in fractions of the screen, for a screen size in pixels.
    static engine::Rect rettangoloPer(int screenWidth, int screenHeight);
};
