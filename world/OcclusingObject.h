#pragma once

#include "engine/component.h"

// A 2D trigger zone: what leaves it is switched off, what stays in it back
// on; ropes are left alone.
class OcclusingObject : public engine::Component {
public:
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerStay2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
};
