#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

// Stretches the sky picture once, at start, to fill the orthographic view
// exactly; the sprite is expected to start at scale 1.
class SkyBG : public engine::Component {
public:
    engine::Ref<engine::Camera> m_Camera;  // editor; found when not set
    engine::Vector3 LeftMostOfScreen;
    engine::Vector3 RightMostOfScreen;

    void start() override;
    void FindTheOrthographicCamera();
};
