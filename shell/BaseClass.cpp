/*
 * Registers the three video outcome handlers under their own names.
 */
#include "shell/BaseClass.h"

ENGINE_REGISTER_COMPONENT(BaseClass, r) {
    r.method("onFinishedVideo", &BaseClass::onFinishedVideo);
    r.method("onSkippedVideo", &BaseClass::onSkippedVideo);
    r.method("onFailedVideo", &BaseClass::onFailedVideo);
}
