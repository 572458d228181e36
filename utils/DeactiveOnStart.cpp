/*
 * Start arms a named timer that hides the object; isDeact is read only then, so clearing it later
 * does not stop the timer.
 */
#include "utils/DeactiveOnStart.h"

#include "engine/scene_object.h"

void DeactiveOnStart::start() {
    if (isDeact) invoke("deactive", secDactive);
}

void DeactiveOnStart::deactive() { object().setActive(false); }

ENGINE_REGISTER_COMPONENT(DeactiveOnStart, r) {
    r.field("isDeact", &DeactiveOnStart::isDeact);
    r.field("secDactive", &DeactiveOnStart::secDactive);
    r.method("deactive", &DeactiveOnStart::deactive);
}
