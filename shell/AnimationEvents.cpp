/*
 * Connects pointer events to animation triggers. awake adds an event trigger to the object and
 * binds a handler to each of four events; each handler goes through swapTrigger, which clears one
 * trigger and sets another.
 */
#include "shell/AnimationEvents.h"

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/scene_object.h"

void AnimationEvents::awake() {
    thisAnim = getComponent<engine::Animator>();
    auto* trigger = object().addComponent<engine::EventTrigger>();
    // The listeners hold this reference instead of a bare pointer, so an event arriving after the
    // component is gone does nothing.
    const engine::Ref<AnimationEvents> self(this);
    auto on = [self](void (AnimationEvents::*handler)()) {
        return [self, handler](const engine::PointerEvent&) {
            if (AnimationEvents* events = self.get()) (events->*handler)();
        };
    };
    trigger->addListener(engine::EventTriggerType::PointerDown, on(&AnimationEvents::PointerDown));
    trigger->addListener(engine::EventTriggerType::PointerEnter, on(&AnimationEvents::PointerEnter));
    trigger->addListener(engine::EventTriggerType::PointerExit, on(&AnimationEvents::PointerExit));
    trigger->addListener(engine::EventTriggerType::PointerUp, on(&AnimationEvents::PointerUp));
}

void AnimationEvents::swapTrigger(const char* reset, const char* set) {
    engine::Animator* anim = thisAnim.get();
    if (!anim) return;
    // A trigger that no transition has used stays set; clearing it keeps an old state from firing
    // after the new one.
    anim->resetTrigger(reset);
    anim->setTrigger(set);
}

void AnimationEvents::PointerEnter() { swapTrigger("PointerExit", "PointerEnter"); }
void AnimationEvents::PointerDown() { swapTrigger("PointerEnter", "PointerDown"); }
// Release sets "PointerEnter", not a trigger of its own, so the button returns to its hover state.
void AnimationEvents::PointerUp() { swapTrigger("PointerDown", "PointerEnter"); }
void AnimationEvents::PointerExit() { swapTrigger("PointerEnter", "PointerExit"); }

ENGINE_REGISTER_COMPONENT(AnimationEvents, r) {
    r.method("PointerEnter", &AnimationEvents::PointerEnter);
    r.method("PointerDown", &AnimationEvents::PointerDown);
    r.method("PointerUp", &AnimationEvents::PointerUp);
    r.method("PointerExit", &AnimationEvents::PointerExit);
}
