#pragma once
// Delivery of contact call-backs, shared by the 2D and 3D worlds: who hears
// about a contact, and the enter/stay/exit bookkeeping of one pair.

#include <cstddef>
#include <cstdint>

#include "engine/game.h"
#include "engine/scene_object.h"

namespace engine::detail {

// The engine's own physics components handle no contacts; skipping them
// keeps the per-step stay calls cheap.
bool isPhysicsPart(const Component& c);

// Calls fn(component) for each component of the shape's own object and, when
// the shape sits on a child of its body's object, of the body's object.
// Inactive objects hear nothing, also when a call-back deactivates one midway.
template <class Fn>
void forEachReceiver(SceneObject* shapeObject, SceneObject* bodyObject, Fn&& fn) {
    auto visit = [&](SceneObject* o) {
        if (!o) return;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            if (!o->isPresent() || !o->activeInHierarchy()) return;
            Component* c = o->components()[i].get();
            if (!c->isPresent() || isPhysicsPart(*c)) continue;
            fn(c);
        }
    };
    visit(shapeObject);
    if (bodyObject != shapeObject) visit(bodyObject);
}

// Whether forEachReceiver would call anyone.
bool hasReceivers(SceneObject* shapeObject, SceneObject* bodyObject);

// Changes when a component is added to or removed from the object. It
// reads no component, so it misses one freed and another made at its
// address; the engine's physics components count their frees for that.
inline std::uint64_t componentSignature(const SceneObject& o) {
    const auto& list = o.components();
    std::uint64_t h = list.size();
    h = h * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(list.data());
    if (!list.empty()) h = h * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(list.back().get());
    return h;
}
std::uint64_t physicsPartsFreed();
void notePhysicsPartFreed();

// What one step does to a pair that the world tracks.
enum class PairEvent : unsigned char { None, Enter, Stay, Exit, EnterExit, Flip };

// Enter/stay/exit state of one pair of shapes.
struct PairTrack {
    bool reported = false;         // enter delivered, exit not yet
    bool reportedTrigger = false;  // kind of the delivered enter
    // Decides this step's event from whether the pair touches now and of
    // which kind, and commits the new state. `blip` says it touched at some
    // moment of the step without touching at its end.
    PairEvent advance(bool touching, bool trigger, bool blip) {
        if (reported) {
            if (!touching) {
                reported = false;
                return PairEvent::Exit;
            }
            if (trigger != reportedTrigger) {
                reportedTrigger = trigger;
                return PairEvent::Flip;  // exit of the old kind, enter of the new
            }
            return PairEvent::Stay;
        }
        if (touching) {
            reported = true;
            reportedTrigger = trigger;
            return PairEvent::Enter;
        }
        return blip ? PairEvent::EnterExit : PairEvent::None;
    }
};

}  // namespace engine::detail
