#pragma once

#include "engine/component.h"

// Destroys its object secondDelay seconds after it starts, pooled or not.
// autoStart (bound by content) hands a pooled copy back at once by hiding it,
// or schedules a further destruction of a plain one.
class AutoDestroyDelay : public engine::Component {
public:
    float secondDelay = 4.5f;
    // The object is a pooled copy.
    bool isPoolerObj = false;

    void start() override;
    void autoStart();
    void DestroyObjectInstance();
    void setIsPoolerObj(bool isPool) { isPoolerObj = isPool; }
};
