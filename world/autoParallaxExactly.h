#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A background layer driven by the main camera's x each physics step,
// anchored on a reference object whose height and depth it takes.
class autoParallaxExactly : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objectREalPosition;  // the reference object (editor)
    bool enableFollia = false;                            // editor
    float scosatamentoIniziale = 0;                       // editor
    float scosatamentoY = 0;                              // editor, not read
    float addspeedOffeset = 0;                            // editor
    float offsetRis = 0;
    float offsetdiff = 0;         // not read
    bool updateParallax = false;  // set, not read
    float X = 0;
    float offset = 0;  // editor
    bool followCamera = true;

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

    void changeClock();
    void updatexPosition();
    // The camera within 90 units of the reference.
    bool isStartParallase();
};
