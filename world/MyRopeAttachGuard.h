#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class MyRopeControl;

// Sits on the link the hero hangs from while the auto-climb carries him: a
// link switched off lets him go before he is switched off with it.
class MyRopeAttachGuard : public engine::Component {
public:
    engine::Ref<MyRopeControl> rope;

    void onDisable() override;
};
