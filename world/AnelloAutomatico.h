#pragma once

#include "engine/component.h"

// A travelling ring on a chain.
// Still to come: the rings' slide along their own right axis once the hero has touched one.
class AnelloAutomatico : public engine::Component {
public:
    // Set once the hero has touched a travelling ring; the hero's release from
    // a rope clears it.
    static inline bool startRing = false;
};
