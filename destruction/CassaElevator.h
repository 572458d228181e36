#pragma once

#include "engine/component.h"

// Lets a crate ride a moving platform: it becomes the platform's child on contact.
class CassaElevator : public engine::Component {
public:
    bool elevator = false;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;
};
