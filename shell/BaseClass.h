#pragma once

#include "engine/component.h"

// The base of components that hear how a rewarded video ended. The base
// ignores all three outcomes; receivers override the ones they care about.
class BaseClass : public engine::Component {
public:
    virtual void onFinishedVideo() {}
    virtual void onSkippedVideo() {}
    virtual void onFailedVideo() {}
};
