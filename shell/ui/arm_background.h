#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Image;
}

// On a shop tile: the tile's background image, which the shop paints as
// chosen or plain.
class arm_background : public engine::Component {
public:
    engine::Ref<engine::Image> background;
};
