#pragma once

#include "engine/component.h"

class Pool;

// Ends its object secondDelay seconds after it starts. A copy that belongs to
// a pool is handed back to it (hidden and listed free) instead of destroyed,
// and its timer runs again at every revival. autoStart (bound by content)
// hands a pooled copy back at once, or schedules a further destruction of a
// plain one.
class AutoDestroyDelay : public engine::Component {
public:
    float secondDelay = 4.5f;
    // The object is a pooled copy.
    bool isPoolerObj = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void autoStart();
    void DestroyObjectInstance();
    void setIsPoolerObj(bool isPool) { isPoolerObj = isPool; }

private:
    // The level's pool whose container holds this copy, or nullptr.
    Pool* ownPool() const;
    // Back to its pool, or hidden when the pool is not to be found.
    void handBack();

    bool started_ = false;
};
