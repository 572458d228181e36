#pragma once

#include "engine/component.h"

// A breakable block (wood, crate, glass, door, bones) with a 3D box collider.
class WoodsCrash : public engine::Component {
public:
    // A crate block: a fireball breaking it bounces the hero. (scene)
    bool isCassa = false;
    // A crate that breaks when the hero's capsule hits it from below. (scene)
    bool isGameLeops = false;
    // The block has broken; it never breaks twice.
    bool isEsploso = false;

    // Breaks the block once: its box collider becomes a trigger, so what hit it passes through.
    void startExp();
};
