#pragma once

#include "engine/component.h"

// A quit button.
class ExitApplication : public engine::Component {
public:
    void quitApplication();
};
