#pragma once

#include <memory>
#include <string>

#include "engine/component.h"

class ExplosionThread;

// Turns its own object into a catalogue explosion of its kind: when a trap
// or a breaking block calls it, or by itself speedExplosionDelay seconds
// after it starts. "red" and "blue" explode and remove the object; any other
// kind does nothing.
class ExplosionController : public engine::Component {
public:
    // Seconds from start to the explosion; 0: it waits for a caller. (scene)
    float speedExplosionDelay = 0;
    // "red" or "blue". (scene)
    std::string tipoEsplosione = "blue";
    // Made as soon as the component exists: breaking blocks call a fresh
    // copy at once, before it has started.
    std::shared_ptr<ExplosionThread> threadExp;

    ExplosionController() = default;
    // A copy makes a catalogue of its own.
    ExplosionController(const ExplosionController& o);
    ExplosionController& operator=(const ExplosionController&) = delete;

    void awake() override;
    void start() override;
    void startExplosion();

private:
    ExplosionThread& catalogue();
};
