/*
 * Freezes an optional animator while the inherited typewriter writes, then plays nameAnimation in
 * place of hiding the text.
 */
#include "shell/ui/WriteTextRuntime.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void WriteTextRuntime::awake() {
    if (engine::SceneObject* carrier = animatorObj.get()) {
        anim = carrier->getComponent<engine::Animator>();
        if (engine::Animator* a = anim.get()) a->speed = 0;
    }
    WriteTextRuntimeNew::awake();
}

void WriteTextRuntime::deactObject() {
    // The test is on the object, not on its Animator: a set object without one gets neither an
    // animation nor the hiding.
    if (animatorObj) {
        if (anim) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(nameAnimation, anim, speedAnim);
        return;
    }
    hideAtEnd();
}

ENGINE_REGISTER_COMPONENT(WriteTextRuntime, r) {
    r.inherits<WriteTextRuntimeNew>();
    r.field("speedAnim", &WriteTextRuntime::speedAnim);
    r.field("nameAnimation", &WriteTextRuntime::nameAnimation);
    r.field("animatorObj", &WriteTextRuntime::animatorObj);
}
