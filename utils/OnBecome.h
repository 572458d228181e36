#pragma once

#include "engine/component.h"

// Switches its object's sprite off while no camera sees it, and on again
// when one does.
class OnBecome : public engine::Component {
public:
    void onBecameVisible() override;
    void onBecameInvisible() override;
};
