#pragma once
// Delivery of contact call-backs, shared by the 2D and 3D worlds: who hears
// about a contact, and the enter/stay/exit bookkeeping of one pair.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/game.h"
#include "engine/object_ref.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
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

// Calls fn(component) for each receiver (as forEachReceiver) whose class
// handles the call-back of `flag`: the stay calls of every step skip the
// many components that take no interest in contacts. The object is checked
// before each call, since a call-back may deactivate it.
// Inline in its callers: the stays' walk calls it for every side of every step.
template <class Fn>
[[gnu::always_inline]] inline void forEachHandler(SceneObject* shapeObject, SceneObject* bodyObject, unsigned flag,
                                                  Fn&& fn) {
    auto visit = [&](SceneObject* o) __attribute__((always_inline)) {
        if (!o) return;
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!(c->callbackFlags() & flag)) continue;
            if (!o->isPresent() || !o->activeInHierarchy()) return;
            if (c->isPresent()) fn(c);
        }
    };
    visit(shapeObject);
    if (bodyObject != shapeObject) visit(bodyObject);
}

// Whether forEachHandler would call anyone for any of the call-backs in `flags`.
bool hasHandlers(SceneObject* shapeObject, SceneObject* bodyObject, unsigned flags);

// The call-back flags of the 2D contacts, all six.
constexpr unsigned kContactCallbacks2D = kHasTriggerEnter2D | kHasTriggerStay2D | kHasTriggerExit2D |
                                         kHasCollisionEnter2D | kHasCollisionStay2D | kHasCollisionExit2D;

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

// The call-backs of the object's last component (none without one): with the
// signature, it tells a component freed and another made at its address apart.
inline unsigned lastCallbackFlags(const SceneObject* o) {
    return o && !o->components().empty() ? o->components().back()->callbackFlags() : 0u;
}

// An object's component list as a verdict on its listeners was made from it:
// what componentSignature() and lastCallbackFlags() read, kept as they were
// rather than mixed, so that telling it unchanged is a few comparisons.
// Its place and length are kept as its two ends, compared without working out a length.
struct ComponentListSeen {
    const std::unique_ptr<Component>* begin = nullptr;
    const std::unique_ptr<Component>* end = nullptr;
    const Component* last = nullptr;
    unsigned lastFlags = 0;

    void take(const SceneObject& o) {
        const auto& list = o.components();
        begin = list.data();
        end = list.data() + list.size();
        last = list.empty() ? nullptr : list.back().get();
        lastFlags = lastCallbackFlags(&o);
    }
    bool same(const SceneObject& o) const {
        const auto& list = o.components();
        const std::unique_ptr<Component>* first = list.data();
        const std::unique_ptr<Component>* past = first + list.size();
        if (first != begin || past != end) return false;
        return first == past || (past[-1].get() == last && past[-1]->callbackFlags() == lastFlags);
    }
};

// The component signature and the last component's call-backs: a component
// freed and another of other call-backs made at its address, with no step
// between, changes it too.
inline std::uint64_t listenerSignature(const SceneObject& o) {
    std::uint64_t h = componentSignature(o);
    if (!o.components().empty()) h = h * 0x9E3779B97F4A7C15ull ^ lastCallbackFlags(&o);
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

// The call-backs of one dimension, by phase.
enum ContactPhase { kEnter = 0, kStay = 1, kExit = 2 };

template <class C>
struct ContactCalls;

template <>
struct ContactCalls<Collider2D> {
    using Record = Collision2D;
    static constexpr bool kThreeD = false;
    static constexpr const char* kTriggerNames[3] = {"onTriggerEnter2D", "onTriggerStay2D", "onTriggerExit2D"};
    static constexpr const char* kCollisionNames[3] = {"onCollisionEnter2D", "onCollisionStay2D", "onCollisionExit2D"};
    static constexpr void (Component::*kTrigger[3])(Collider2D&) = {
        &Component::onTriggerEnter2D, &Component::onTriggerStay2D, &Component::onTriggerExit2D};
    static constexpr void (Component::*kCollision[3])(Collision2D&) = {
        &Component::onCollisionEnter2D, &Component::onCollisionStay2D, &Component::onCollisionExit2D};
};

template <>
struct ContactCalls<Collider> {
    using Record = Collision;
    static constexpr bool kThreeD = true;
    static constexpr const char* kTriggerNames[3] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
    static constexpr const char* kCollisionNames[3] = {"onCollisionEnter", "onCollisionStay", "onCollisionExit"};
    static constexpr void (Component::*kTrigger[3])(Collider&) = {&Component::onTriggerEnter, &Component::onTriggerStay,
                                                                  &Component::onTriggerExit};
    static constexpr void (Component::*kCollision[3])(Collision&) = {
        &Component::onCollisionEnter, &Component::onCollisionStay, &Component::onCollisionExit};
};

// The trigger call-backs of one phase on one side, as deliverSide makes them:
// with the phase known here, each is called straight rather than through a
// table, which the stays of every step are many enough to notice. Inline for
// a walk that delivers the stays itself; deliverTriggerPhase is it out of line.
template <class C, ContactPhase Phase>
[[gnu::always_inline]] inline void triggerPhaseCalls(Game& game, C* self, C* other, SceneObject* selfBodyObject) {
    using Calls = ContactCalls<C>;
    if (!self->isPresent() || !other->isPresent()) return;
    constexpr unsigned flag = contactCallbackFlag(Calls::kThreeD, true, Phase);
    forEachHandler(self->gameObject(), selfBodyObject, flag, [&](Component* c) {
        if (other->isPresent())
            game.guarded(c, Calls::kTriggerNames[Phase], [&] { (c->*Calls::kTrigger[Phase])(*other); });
    });
}

template <class C, ContactPhase Phase>
[[gnu::noinline]] void deliverTriggerPhase(Game& game, C* self, C* other, SceneObject* selfBodyObject) {
    triggerPhaseCalls<C, Phase>(game, self, other, selfBodyObject);
}

// One side of a trigger contact: the call-backs of `self`'s receivers about `other`.
template <class C>
inline void deliverTriggerSide(Game& game, ContactPhase phase, C* self, C* other, SceneObject* selfBodyObject) {
    switch (phase) {
        case kEnter: deliverTriggerPhase<C, kEnter>(game, self, other, selfBodyObject); break;
        case kStay: deliverTriggerPhase<C, kStay>(game, self, other, selfBodyObject); break;
        case kExit: deliverTriggerPhase<C, kExit>(game, self, other, selfBodyObject); break;
    }
}

// One side of a contact: the call-backs of `self`'s receivers about `other`.
// The collision record is filled by fill(record) once, before the first
// receiver's call, and only when someone receives it.
template <class C, class Fill>
void deliverSide(Game& game, ContactPhase phase, bool trigger, C* self, C* other, SceneObject* selfBodyObject,
                 Fill&& fill) {
    using Calls = ContactCalls<C>;
    if (trigger) {
        deliverTriggerSide(game, phase, self, other, selfBodyObject);
        return;
    }
    if (!self->isPresent() || !other->isPresent()) return;
    SceneObject* so = self->gameObject();
    const unsigned flag = contactCallbackFlag(Calls::kThreeD, trigger, phase);
    auto fn = Calls::kCollision[phase];
    typename Calls::Record rec;
    bool built = false;
    forEachHandler(so, selfBodyObject, flag, [&](Component* c) {
        if (!other->isPresent()) return;
        if (!built) {
            built = true;
            fill(rec);
        }
        game.guarded(c, Calls::kCollisionNames[phase], [&] { (c->*fn)(rec); });
    });
}

// Both sides of a pair, a first; side(self, other, selfIsA) delivers one. The
// second side hears nothing once a call-back has ended the pair; false then.
template <class C, class Side, class Alive>
bool deliverBothSides(C* a, C* b, Side&& side, Alive&& alive) {
    side(a, b, true);
    if (!alive()) return false;
    side(b, a, false);
    return alive();
}

// A pair whose exit is owed to the other side when a shape leaves.
template <class C>
struct OwedExit {
    Ref<C> other;
    bool trigger;
    bool selfIsA;
};

// Sends the exits of a shape that leaves its world, once its pairs are gone
// from the table; side(self, other, trigger, selfIsA, selfBodyObject)
// delivers one side, bodyOf(other) names the other's body object.
template <class C, class Side, class BodyOf>
void deliverOwedExits(C& c, SceneObject* bodyObject, const std::vector<OwedExit<C>>& owed, Side&& side,
                      BodyOf&& bodyOf) {
    for (const OwedExit<C>& g : owed) {
        C* other = g.other.get();
        if (!other || !c.isPresent()) continue;
        if (g.selfIsA) {
            side(&c, other, g.trigger, true, bodyObject);
            side(other, &c, g.trigger, false, bodyOf(*other));
        } else {
            side(other, &c, g.trigger, true, bodyOf(*other));
            side(&c, other, g.trigger, false, bodyObject);
        }
    }
}

// Key of an unordered pair of shape serials.
inline std::uint64_t pairKeyOf(std::uint64_t x, std::uint64_t y) { return x < y ? (x << 32) | y : (y << 32) | x; }

// ---------------------------------------------------------------- collider bookkeeping

// The nearest body in the world on the object or its parents; `inWorld`
// tells a body that is simulated. Cast as the component look-ups cast, with
// their kept answers: a shape's sync asks this of the same few classes.
template <class Body, class InWorld>
Body* nearestBodyOf(SceneObject* from, InWorld&& inWorld) {
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = componentAs<Body>(comp.get()))
                if (rb->isPresent() && inWorld(*rb)) return rb;
    return nullptr;
}

// A world's list of members, each knowing its slot (index(slot) gives a
// reference to it): constant-time add and remove, the last member moving
// into the freed slot.
template <class Slot, class Index>
void addSlot(std::vector<Slot>& list, const Slot& slot, Index&& index) {
    index(slot) = static_cast<int>(list.size());
    list.push_back(slot);
}
template <class Slot, class Index>
void removeSlot(std::vector<Slot>& list, int& at, Index&& index) {
    Slot last = list.back();
    list[static_cast<std::size_t>(at)] = last;
    index(last) = at;
    list.pop_back();
    at = -1;
}

// A collider enters its world's list, its state made at the first entry with
// a serial that orders its pairs; the slot is made by slotFor(state). Null
// when it is in already.
template <class S, class World, class Slot, class SlotFor>
S* enterWorld(PhysicsState<S>& state, World* world, std::uint32_t& nextSerial, std::vector<Slot>& list,
              SlotFor&& slotFor) {
    if (!state) {
        state.reset(new S);
        state->serial = ++nextSerial;
    }
    S& s = *state;
    if (s.index >= 0) return nullptr;
    s.world = world;
    s.attached = false;
    s.moved = false;
    addSlot(list, slotFor(s), [](const Slot& x) -> int& { return x.s->index; });
    return &s;
}

// A collider leaves its world: detach() takes it out of the simulation, then
// it leaves the list, and the exits of its pairs go out (to the components of
// the body it was on, too) while it still exists.
template <class C, class S, class Slot, class Detach, class ExitAll>
void leaveWorld(C& c, S* s, std::vector<Slot>& list, Detach&& detach, ExitAll&& exitAll) {
    if (!s || s->index < 0) return;
    SceneObject* bodyObject = s->body ? s->body->gameObject() : c.gameObject();
    detach();
    removeSlot(list, s->index, [](const Slot& x) -> int& { return x.s->index; });
    exitAll(bodyObject);
    s->world = nullptr;
}

// ---------------------------------------------------------------- what changed

// The objects a world watches, so that a sync takes in only what changed: each
// object that carries members of the world, and every parent of one (a parent's
// move moves the shapes below). An object tells its record when its placement,
// parent, layer or components change; the record queues itself once until the
// next sync, which walks the queued objects and those below them.
template <class Body, class C>
class WatchBook {
public:
    struct Watch final : SceneObject::Watcher {
        WatchBook* book = nullptr;
        SceneObject* object = nullptr;
        std::shared_ptr<LifeToken> life;  // the object's, which may go before the record
        Watch* parent = nullptr;          // the parent's record, which counts this one
        SceneObject* parentObject = nullptr;
        std::vector<Body*> bodies;
        std::vector<C*> colliders;
        int children = 0;  // watched children counted here
        std::uint64_t seen = 0;
        bool queued = false;
        bool released = false;  // no longer watching; freed at the next drain
        int index = -1;         // in the book's list

        void objectChanged(SceneObject& o) override {
            // The world's own write-back of a body that has nothing below it needs no second look.
            if (queued || (book->quiet_ && o.children().empty())) return;
            queued = true;
            book->queue_.push_back(this);
        }
        bool empty() const { return bodies.empty() && colliders.empty() && children == 0; }
    };

    explicit WatchBook(int slot) : slot_(slot) {}
    WatchBook(const WatchBook&) = delete;
    WatchBook& operator=(const WatchBook&) = delete;
    ~WatchBook() {
        for (Watch* w : all_) {
            if (w->life->alive && w->object->watcher(slot_) == w) w->object->setWatcher(slot_, nullptr);
            delete w;
        }
    }

    void add(Body& b) { watch(*b.gameObject()).bodies.push_back(&b); }
    void add(C& c) { watch(*c.gameObject()).colliders.push_back(&c); }
    void remove(Body& b, SceneObject& o) { drop(o, [&](Watch& w) { std::erase(w.bodies, &b); }); }
    void remove(C& c, SceneObject& o) { drop(o, [&](Watch& w) { std::erase(w.colliders, &c); }); }

    // While set, objects without children that change are not queued.
    void setQuiet(bool on) { quiet_ = on; }

    // Walks what changed since the last drain, each object before those below
    // it: body(b) for each body, collider(c) for each collider on the way.
    template <class OnBody, class OnCollider>
    void drain(OnBody&& body, OnCollider&& collider) {
        if (queue_.empty()) return;
        ++epoch_;
        draining_ = true;
        work_.swap(queue_);
        for (Watch* w : work_) w->queued = false;
        for (Watch* w : work_)
            if (!w->released && w->life->alive && w->parentObject != w->object->parent()) rehome(*w);
        for (Watch* w : work_)
            if (!w->released && w->life->alive) visit(*w, body, collider);
        work_.clear();
        draining_ = false;
        for (Watch* w : doomed_) free(w);
        doomed_.clear();
    }

private:
    Watch& watch(SceneObject& o) {
        if (auto* w = static_cast<Watch*>(o.watcher(slot_))) return *w;
        auto* w = new Watch;
        w->book = this;
        w->object = &o;
        w->life = o.lifeToken();
        w->index = static_cast<int>(all_.size());
        all_.push_back(w);
        o.setWatcher(slot_, w);
        link(*w);
        return *w;
    }
    void link(Watch& w) {
        w.parentObject = w.object->parent();
        w.parent = w.parentObject ? &watch(*w.parentObject) : nullptr;
        if (w.parent) ++w.parent->children;
    }
    void unlink(Watch& w) {
        Watch* p = w.parent;
        w.parent = nullptr;
        w.parentObject = nullptr;
        if (p && --p->children == 0 && p->empty()) release(*p);
    }
    void rehome(Watch& w) {
        Watch* old = w.parent;
        if (old) ++old->children;  // held while the new chain is made: it may share records
        unlink(w);
        link(w);
        if (old) {
            old->children--;
            if (old->empty()) release(*old);
        }
    }
    template <class Edit>
    void drop(SceneObject& o, Edit&& edit) {
        auto* w = static_cast<Watch*>(o.watcher(slot_));
        if (!w) return;
        edit(*w);
        if (w->empty()) release(*w);
    }
    void release(Watch& w) {
        if (w.life->alive && w.object->watcher(slot_) == &w) w.object->setWatcher(slot_, nullptr);
        w.released = true;
        unlink(w);
        // A queued record is still in the queue, and a drain may still hold it.
        if (w.queued || draining_) doomed_.push_back(&w);
        else free(&w);
    }
    void free(Watch* w) {
        Watch* last = all_.back();
        all_[static_cast<std::size_t>(w->index)] = last;
        last->index = w->index;
        all_.pop_back();
        delete w;
    }
    template <class OnBody, class OnCollider>
    void visit(Watch& w, OnBody& body, OnCollider& collider) {
        if (w.seen == epoch_) return;
        w.seen = epoch_;
        for (std::size_t i = 0; i < w.bodies.size(); ++i) body(*w.bodies[i]);
        for (std::size_t i = 0; i < w.colliders.size(); ++i) collider(*w.colliders[i]);
        if (w.children == 0) return;
        for (SceneObject* ch : w.object->children())
            if (auto* cw = static_cast<Watch*>(ch->watcher(slot_)); cw && cw->parent == &w) visit(*cw, body, collider);
    }

    int slot_;
    bool quiet_ = false;
    bool draining_ = false;
    std::uint64_t epoch_ = 0;
    std::vector<Watch*> queue_, work_;
    std::vector<Watch*> doomed_;  // released, freed at the end of the next drain
    std::vector<Watch*> all_;
};

}  // namespace engine::detail
