#pragma once

#include "engine/component.h"

// One rectangular touch area in pixels of the render resolution, origin at the
// bottom-left corner, y upwards. Made directly (never placed on a scene
// object) by zStaticUtils::createTouchElement and held by the controllers.
class TouchElement : public engine::Component {
public:
    void setLeft(float left) { this->left = left; }
    void setRight(float right) { this->right = right; }
    void setUp(float up) { this->up = up; }
    void setDown(float down) { this->down = down; }
    float getLeft() const { return left; }
    float getRight() const { return right; }
    float getUp() const { return up; }
    float getDown() const { return down; }

private:
    float left = 0;
    float right = 0;
    float up = 0;
    float down = 0;
};
