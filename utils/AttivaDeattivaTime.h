#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A cooldown: a cycle hides objectDaAttivare timeDeattiva seconds after it
// begins and reports ready (isAttivo) timeAttiva seconds after that. It never
// shows the object again; whoever starts the next cycle does.
class AttivaDeattivaTime : public engine::Component {
public:
    float timeAttiva = 0;
    float timeDeattiva = 0;
    engine::Ref<engine::SceneObject> objectDaAttivare;
    bool isAttivo = false;

    void start() override;
    // Begins a cycle; one already running goes on beside it.
    void timeRiattivaFunc();
    void timeDeattivaFunc();
    void funcRiattivazione();
};
