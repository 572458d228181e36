#include "destruction/BarrierCounter.h"

#include "engine/scene_object.h"

void BarrierCounter::incraseHit(int) {
    if (currentHit < maxBarrier) {
        ++currentHit;
        return;
    }
    distruggiBarriera();
}

void BarrierCounter::distruggiBarriera() {
    // Still to come: the two explosions beside the barrier, its timed end and the hero's push-back.
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(BarrierCounter, r) {
    r.field("maxBarrier", &BarrierCounter::maxBarrier);
    r.method("incraseHit", &BarrierCounter::incraseHit);
    r.method("distruggiBarriera", &BarrierCounter::distruggiBarriera);
}
