/*
 * Emits bubbles by a call that schedules itself. start checks the template once, then
 * restartBubble copies it, sets up the copy and books its own next run through invoke. The
 * column's fields are read anew for each bubble, so a changed value shows from the next one on.
 */
#include "world/GeneratoreBollaVerticale.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/AnimationFadeInOut.h"
#include "world/Move_up_down.h"

void GeneratoreBollaVerticale::start() {
    const engine::SceneObject* t = bubbleVertical.get();
    // The check is made here because restartBubble skips a missing component without a word and
    // would emit bubbles that lack their rise or fade.
    if (!t || !t->getComponent<Move_up_down>() || !t->getComponent<AnimationFadeInOut>()) {
        engine::Log::error(describe() + ": bubbleVertical needs a Move_up_down and an AnimationFadeInOut; no bubbles");
        return;
    }
    restartBubble();
}

void GeneratoreBollaVerticale::restartBubble() {
    engine::SceneObject* t = bubbleVertical.get();
    // If the template is gone the method returns before invoke, so the column ends here.
    if (!t) return;
    engine::SceneObject* bubble = engine::SceneObject::instantiate(*t);
    bubble->setPosition(object().position());
    if (auto* rise = bubble->getComponent<Move_up_down>()) rise->speed = speedBolla;
    if (auto* fade = bubble->getComponent<AnimationFadeInOut>()) fade->duration = fadeSpeed;
    bubble->setLocalScale({scaleBolla, scaleBolla, scaleBolla});
    // The name must match the method registered below. With timreRestart at 2, bubbles come at 0,
    // 2 and 4 seconds. Each call books one more, so an extra call from outside starts a second
    // series alongside the first.
    invoke("restartBubble", timreRestart);
}

ENGINE_REGISTER_COMPONENT(GeneratoreBollaVerticale, r) {
    r.field("bubbleVertical", &GeneratoreBollaVerticale::bubbleVertical);
    r.field("timreRestart", &GeneratoreBollaVerticale::timreRestart);
    r.field("speedBolla", &GeneratoreBollaVerticale::speedBolla);
    r.field("fadeSpeed", &GeneratoreBollaVerticale::fadeSpeed);
    r.field("scaleBolla", &GeneratoreBollaVerticale::scaleBolla);
    r.field("isRandomSizeBolla", &GeneratoreBollaVerticale::isRandomSizeBolla);
    r.field("minSize", &GeneratoreBollaVerticale::minSize);
    r.field("maxSize", &GeneratoreBollaVerticale::maxSize);
    r.method("restartBubble", &GeneratoreBollaVerticale::restartBubble);
    r.method("randomSizeBolla", &GeneratoreBollaVerticale::randomSizeBolla);
}
