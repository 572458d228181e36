#pragma once
// Engine-private operations shared by the runtime's source files.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game.h"
#include "engine/wait.h"

namespace engine {

namespace detail {
// Grows whenever an object gets another parent: what was found by a walk up
// the parents holds while it stays the same.
std::uint64_t parentChanges();
}  // namespace detail

struct DelayedCall {
    double due = 0;
    std::uint64_t seq = 0;
    long long scheduledFrame = 0;
    float repeatRate = -1;  // < 0: once
    std::string method;
    // The target class's entry for the method, found when the call was made:
    // a class's methods do not change once it is built.
    const MethodInfo* callee = nullptr;
    Component* target = nullptr;
    bool cancelled = false;
};

// A pending call in the game's heap of delayed calls, with a copy of its
// order (due time, then scheduling order): the heap's comparisons read the
// entries alone, not the calls scattered over the heap memory. A call's due
// time and order change only while it is out of the heap.
struct PendingCall {
    double due = 0;
    std::uint64_t seq = 0;
    std::shared_ptr<DelayedCall> call;
};

struct ComponentTimers {
    std::vector<std::shared_ptr<DelayedCall>> invokes;
    std::vector<std::shared_ptr<RoutineState>> routines;
};

struct GameState {
    std::vector<std::unique_ptr<SceneObject>> objects;  // creation order; nulls compacted
    std::unordered_map<std::string, std::vector<SceneObject*>> byName;
    std::unordered_map<std::string, std::vector<SceneObject*>> byTag;
    std::vector<Component*> fixedList, updateList, lateList;
    std::vector<Component*> startQueue;
    std::vector<PendingCall> invokeHeap;
    // Waiting routines by what they wait for, so that a frame only visits
    // those that may go on: the frame and condition waiters, the physics-step
    // waiters, and min-heaps on the due time of the timed ones.
    std::uint64_t routineSeq = 0;
    std::vector<std::shared_ptr<RoutineState>> frameWaiters;
    std::vector<std::shared_ptr<RoutineState>> stepWaiters;
    std::vector<std::shared_ptr<RoutineState>> gameTimers, realTimers;
    std::size_t gameTimersPurged = 0, realTimersPurged = 0;  // heap sizes after the last purge
    // A pass's waiters in start order, the rest of its candidates (due timers, waiters
    // out of turn), and the timers popped too early (begun this frame).
    std::vector<std::shared_ptr<RoutineState>> readyScratch, othersScratch, keepScratch;
    struct PendingDestroy {
        double due;
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // Components released since the lists were last compacted (kept alive by
    // the graveyards until then), so that compacting reads no live component.
    std::vector<Component*> released;
    // How many of them each per-frame list holds (fixed, frame, late), by their classes' call-backs.
    std::size_t releasedIn[3] = {0, 0, 0};
    bool listsDirty = false;
    // The lowest slot emptied since the last compaction (none: the list's size),
    // how many slots lie empty, and how many of them compacting has passed
    // over (the object count leaves those out, as if they were closed).
    std::size_t firstHole = ~std::size_t{0};
    std::size_t holes = 0, holesPassed = 0;
    std::unordered_map<std::type_index, std::unique_ptr<Module>> modules;
    std::vector<Module*> moduleOrder;
    // The modules of each hook by place, in module order: the frame calls only those that
    // have one, and passes over those idle there (their hook bits, by place, side by side).
    std::vector<std::size_t> polling, stepping, animating, rendering, ending, destroyWatchers;
    std::vector<unsigned> idleHooks;
};

struct GameInternals {
    static void registerCallbacks(Game& g, Component* c);
    static SceneObject* instantiateAt(Game& g, const SceneObject& original, Vector3 position, Quaternion rotation,
                                      SceneObject* parent);
    static void stopRoutine(const std::shared_ptr<RoutineState>& s);
    // Asks for the lines of an object's placement that a move reads and writes.
    static void prefetchPlacement(const SceneObject& o);
};

}  // namespace engine
