/*
 * The shorter overloads of Initiate fill in the missing arguments from the fields and end in the
 * longest one, which starts a routine that waits and then hands the object to MasterPool under
 * Name.
 */
#include "utils/AutoPool.h"

#include <memory>

#include "engine/scene_object.h"
#include "engine/wait.h"
#include "utils/Quarnel.h"
#include "utils/WaitForRealSeconds.h"

void AutoPool::Initiate() { Initiate(DeathTimer, ScaledTime); }

void AutoPool::Initiate(float Delay) { Initiate(Delay, ScaledTime); }

void AutoPool::Initiate(float Delay, bool Scaled) {
    // Drops the wait of an earlier use; otherwise a copy taken again early would be given back by
    // the old timer.
    stopAllRoutines();
    // The copy therefore has to be active before Initiate is called.
    if (object().activeInHierarchy()) startRoutine(giveBackAfter(Delay, Scaled));
}

engine::Routine AutoPool::giveBackAfter(float Delay, bool Scaled) {
    if (Scaled) {
        co_await engine::wait::seconds(Delay);
    } else {
        // Named, not a temporary of the co_await (see engine/wait.h).
        std::shared_ptr<engine::WaitObject> realDelay = std::make_shared<QNL::WaitForRealSeconds>(Delay);
        co_await engine::wait::object(std::move(realDelay));
    }
    MasterPool->Kill(&object(), Name);
}

ENGINE_REGISTER_COMPONENT(AutoPool, r) {
    r.field("DeathTimer", &AutoPool::DeathTimer);
    r.field("Name", &AutoPool::Name);
    r.field("ScaledTime", &AutoPool::ScaledTime);
    r.field("MasterPool", &AutoPool::MasterPool);
    // The cast picks the overload without arguments.
    r.method("Initiate", static_cast<void (AutoPool::*)()>(&AutoPool::Initiate));
}
