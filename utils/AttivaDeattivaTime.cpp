/*
 * A chain of named timers: timeRiattivaFunc clears isAttivo and arms timeDeattivaFunc, which hides
 * the object and arms funcRiattivazione, which sets the flag.
 */
#include "utils/AttivaDeattivaTime.h"

#include "engine/scene_object.h"

void AttivaDeattivaTime::start() {
    if (objectDaAttivare) timeRiattivaFunc();
}

void AttivaDeattivaTime::timeRiattivaFunc() {
    if (!objectDaAttivare) return;
    isAttivo = false;
    // With timeDeattiva 2 and timeAttiva 3 the object is hidden at 2 s and isAttivo turns true at
    // 5 s.
    invoke("timeDeattivaFunc", timeDeattiva);
}

void AttivaDeattivaTime::timeDeattivaFunc() {
    engine::SceneObject* o = objectDaAttivare.get();
    // An object gone by now ends the chain here, and isAttivo stays false.
    if (!o) return;
    o->setActive(false);
    invoke("funcRiattivazione", timeAttiva);
}

void AttivaDeattivaTime::funcRiattivazione() { isAttivo = true; }

ENGINE_REGISTER_COMPONENT(AttivaDeattivaTime, r) {
    r.field("timeAttiva", &AttivaDeattivaTime::timeAttiva);
    r.field("timeDeattiva", &AttivaDeattivaTime::timeDeattiva);
    r.field("objectDaAttivare", &AttivaDeattivaTime::objectDaAttivare);
    r.field("isAttivo", &AttivaDeattivaTime::isAttivo);
    r.method("timeRiattivaFunc", &AttivaDeattivaTime::timeRiattivaFunc);
    r.method("timeDeattivaFunc", &AttivaDeattivaTime::timeDeattivaFunc);
    r.method("funcRiattivazione", &AttivaDeattivaTime::funcRiattivazione);
}
