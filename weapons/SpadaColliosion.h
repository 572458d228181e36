#pragma once

#include "engine/component.h"

// A blade contact handler that looks at enemy guns it touches and does
// nothing with them; the blade's hits are dealt elsewhere.
class SpadaColliosion : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};
