#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"

namespace engine {
class Sprite;
}

// Shows one sprite of spriteList, drawn at random when it starts.
class RandomSprite : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> spriteList;

    void start() override;
};
