#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SpriteRenderer;
}

// A smoothstep alpha pulse written once per frame; caso 3 freezes it.
class FadeIN : public engine::Component {
public:
    float minimum = 0;
    float maximum = 1;
    float duration = 5;
    float startTime = 5;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool isLoop = true;
    bool isAutodestroy = false;
    float minimumReal = 0;
    float maximumReal = 0;
    float t = 0;
    // 0 rising, 3 frozen, anything else falling.
    int caso = 0;

    void start() override;
    void update() override;

    void setVisibile();
    void setInVisibile();
    void autodestroy();

private:
    void setAlpha(float a);
};
