#pragma once
// A scene object: name, tag, layer, activation, place in the hierarchy, its
// transform and its components. Templates are objects outside any scene.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Game;

enum class Space { Self, World };

namespace detail {
// dynamic_cast<T*> of a component, with its last few answers kept by
// thread: the answer (none, or where in the object the T lies) depends only
// on the component's class and which of its Component parts the pointer
// names, and the look-ups ask it of the same few classes again and again.
// A kept answer is two loads from the class's table and a short search,
// where the cast walks the class's bases.
template <class T>
T* componentAs(Component* c) {
    if constexpr (std::is_convertible_v<Component*, T*>) {
        return c;
    } else {
        // Sixteen bytes an answer: the eight kept fill two lines.
        struct Answer {
            const std::type_info* type;
            std::int32_t top;  // from the pointer to the whole object
            std::int32_t at;   // from the pointer to the T, or kNone
        };
        static constexpr std::int32_t kNone = INT32_MIN;
        static constexpr unsigned kKept = 8;
        alignas(64) static thread_local Answer kept[kKept] = {};
        static thread_local unsigned next = 0;
        char* const self = reinterpret_cast<char*>(c);
        const std::type_info* const type = &typeid(*c);
        const std::ptrdiff_t top = static_cast<char*>(dynamic_cast<void*>(c)) - self;
        for (const Answer& a : kept)
            if (a.type == type && a.top == top) return a.at == kNone ? nullptr : reinterpret_cast<T*>(self + a.at);
        T* t = dynamic_cast<T*>(c);
        const std::ptrdiff_t at = t ? reinterpret_cast<char*>(t) - self : kNone;
        // The parts of one object lie far closer together than this.
        auto fits = [](std::ptrdiff_t d) { return d > INT32_MIN && d <= INT32_MAX; };
        if (fits(top) && (!t || fits(at)))
            kept[next++ % kKept] = {type, static_cast<std::int32_t>(top), static_cast<std::int32_t>(at)};
        return t;
    }
}
}  // namespace detail

class SceneObject : public EngineObject {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- look-ups and life (on the current runtime) ---
    // Active objects only. A name with '/' is a path of children from a root object.
    static SceneObject* find(std::string_view name);
    // Throws std::invalid_argument for a tag that was never declared.
    static SceneObject* findWithTag(std::string_view tag);
    static std::vector<SceneObject*> findGameObjectsWithTag(std::string_view tag);
    static SceneObject* create(std::string name, SceneObject* parent = nullptr);
    // Copy of a template or a live object ("(Clone)" appended to the name).
    static SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    static SceneObject* instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                    SceneObject* parent = nullptr);
    // Takes effect at the end of the frame, or after delay seconds of game time.
    static void destroy(SceneObject* o, float delay = 0);
    static void destroy(Component* c, float delay = 0);
    static void destroyImmediate(SceneObject* o);
    static void destroyImmediate(Component* c);
    static void dontDestroyOnLoad(SceneObject* o);

    Game& game() const { return *game_; }
    std::uint64_t id() const { return id_; }
    bool isTemplate() const { return template_; }
    int sceneId() const { return sceneId_; }
    // Destroy has been asked for (it may still answer until the end of the frame).
    bool isDestroying() const { return destroying_; }

    const std::string& name() const { return name_; }
    void setName(std::string n);
    const std::string& tag() const { return tag_; }
    // Throws std::invalid_argument for an undeclared tag.
    void setTag(std::string_view t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    void setParent(SceneObject* p, bool worldPositionStays = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range past the end.
    SceneObject* child(int index) const;
    // Direct child by name, or a path "a/b/c"; inactive children included.
    SceneObject* findChild(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const SceneObject* ancestor) const;

    // --- transform ---
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s);
    // Sets the parts given (a null pointer leaves that part) as one change:
    // the same as the single setters one after another, told once. The
    // rotation is kept as unitRotation() makes it.
    void setLocalTransform(const Vector3* position, const Quaternion* rotation, const Vector3* scale);
    // The same for the parts animation names: of `parts` (position x, y, z,
    // three unused, scale x, y, z) those whose bits are in `partMask`, and a
    // rotation already as unitRotation() makes it (null leaves it). Animation
    // keeps the unit rotations of the turns it makes.
    // Inline: animation sets every object it moves this way, every frame.
    [[gnu::always_inline]] inline void setLocalTransform(const float* parts, unsigned partMask,
                                                         const Quaternion* unitRotation);
    // Where that setter writes, for a caller that fetches it ahead of time.
    const void* localPartsPlace() const { return &localPosition_; }
    static Quaternion unitRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

    // World values are kept from the last read and worked out again only after
    // this object or a parent moved.
    Vector3 position() const { return world().position; }
    void setPosition(Vector3 p);
    Quaternion rotation() const { return world().rotation; }
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }
    Vector3 lossyScale() const { return world().scale; }
    // Local space to world space as one affine map (position, rotation and lossy scale).
    const Matrix3x4& localToWorldMatrix() const {
        const WorldPlacement& w = world();
        if (matrixStale_) [[unlikely]] {
            matrix_ = Matrix3x4::trs(w.position, w.rotation, w.scale);
            matrixStale_ = false;
        }
        return matrix_;
    }

    void translate(Vector3 d, Space space = Space::Self);
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());
    // Inline, with the world placement they read: movers use them every frame.
    Vector3 transformPoint(Vector3 local) const {
        const WorldPlacement& w = world();
        return w.position + w.rotation * Vector3::scale(w.scale, local);
    }
    // A zero part of the scale gives 0 on that axis.
    Vector3 inverseTransformPoint(Vector3 p) const {
        const WorldPlacement& w = world();
        return divideByScale(Quaternion::inverse(w.rotation) * (p - w.position), w.scale);
    }
    Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(Vector3 v) const { return Quaternion::inverse(rotation()) * v; }
    Vector3 transformVector(Vector3 local) const {
        const WorldPlacement& w = world();
        return w.rotation * Vector3::scale(w.scale, local);
    }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Grows on every change of this object's or any parent's placement.
    std::uint64_t transformVersion() const { return world().version; }

    // --- components ---
    template <class T, class... A>
    T* addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(attach(std::unique_ptr<Component>(detail::newComponent<T>(std::forward<A>(args)...)), ClassRegistry::instance().of<T>()));
    }
    // By registered class name; null (and an error in the log) when unknown.
    Component* addComponent(std::string_view className);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents<T>(out);
        return out;
    }
    // This object first, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        auto any = [](const T&) { return true; };
        return findComponentInChildren<T>(any, includeInactive);
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first in getComponentsInChildren's order for which pred holds, with no list made.
    template <class T, class Pred>
    T* findComponentInChildren(Pred& pred, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::componentAs<T>(c.get()); t && pred(*t)) return t;
        for (SceneObject* ch : children_)
            if (T* t = ch->findComponentInChildren<T>(pred, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInParent() const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parent_) o->appendComponents<T>(out);
        return out;
    }
    Component* getComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the method on every component of this object that registered it.
    void sendMessage(const std::string& method, const Arg& arg = {});
    // The same on this object and every active child.
    void broadcastMessage(const std::string& method, const Arg& arg = {});

    // Final, so that a reference to an object tests it without a virtual call.
    bool isPresent() const final { return EngineObject::isPresent(); }

    // --- watchers ---
    // Told when the object's own placement, parent, layer or component list
    // changes (not when a parent moves). The physics worlds watch the objects
    // their members sit on, and those objects' parents, so that a step takes
    // in only what changed. One slot per world.
    class Watcher {
    public:
        virtual void objectChanged(SceneObject& o) = 0;

    protected:
        ~Watcher() = default;
    };
    static constexpr int kWatcherSlots = 2;
    Watcher* watcher(int slot) const { return watchers_[slot]; }
    void setWatcher(int slot, Watcher* w) { watchers_[slot] = w; }

private:
    friend class Game;
    friend struct GameInternals;
    friend class Component;
    friend class Visibility;
    SceneObject(Game& g, std::string name, bool isTemplate);
    Component* attach(std::unique_ptr<Component> c, const ClassInfo& info);
    // What getComponents gives, added to `out` with no list of its own: the
    // walks over children and parents make one per object they pass.
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::componentAs<T>(c.get())) out.push_back(t);
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_ && !template_) return;
        appendComponents<T>(out);
        for (SceneObject* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    void touchTransform();
    static Vector3 divideByScale(Vector3 v, Vector3 s) {
        auto d = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
    }
    // The world placement as of the last change of this object or a parent.
    // Stale marks go down the tree at each change and stop at an object
    // already stale (whose subtree then is too), so a read is one test.
    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
        std::uint64_t version = 0;  // the highest local version up the parents
    };
    const WorldPlacement& world() const {
        if (worldStale_) [[unlikely]]
            refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    void markWorldStale();
    void tellVisibilityMoved();
    void notifyWatchers() {
        for (Watcher* w : watchers_)
            if (w) w->objectChanged(*this);
    }

    Game* game_;
    std::uint64_t id_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Beside the activation flag: the per-frame walks over renderers and shapes read both.
    mutable bool worldStale_ = true;
    mutable bool matrixStale_ = true;
    // A renderer of it that waits to be told of a change has marked it: its next
    // move, deactivation or component removal tells the visibility test, which
    // clears the mark until the entry waits again.
    bool visibilityTold_ = false;
    // The local placement and whom a change of it tells, next to the flags a
    // change sets: animation writes these for every object it moves.
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    std::uint64_t localVersion_ = 0;
    Watcher* watchers_[kWatcherSlots] = {};
    mutable WorldPlacement world_;
    bool template_ = false;
    bool destroying_ = false;
    bool indexed_ = false;
    bool hasRenderer_ = false;  // a renderer of it has been tracked: activation tells the visibility test
    std::uint32_t visibilitySlot_ = ~std::uint32_t{0};  // its last tracked renderer's entry, which links the others
    // Places in the runtime's name and tag lists while indexed.
    std::size_t nameSlot_ = 0, tagSlot_ = 0;
    int sceneId_ = 0;
    // Place in the runtime's list of objects; none once destroyed.
    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    std::size_t slot_ = kNoSlot;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable Matrix3x4 matrix_;
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->getComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::getComponentInParent() const {
    return owner_ ? owner_->getComponentInParent<T>() : nullptr;
}
inline const std::string& Component::name() const { return owner_ ? owner_->name() : noName(); }
inline const std::string& Component::tag() const { return owner_ ? owner_->tag() : untagged(); }
inline bool Component::compareTag(std::string_view t) const { return tag() == t; }

// The clock that numbers local placements, shared with scene_object.cpp.
namespace detail {
extern std::uint64_t transformClock;
}

inline void SceneObject::setLocalTransform(const float* v, unsigned m, const Quaternion* unitRotation) {
    if (!(m & 0707u) && !unitRotation) return;
    if (m & 0007u) {
        if (m & 0001u) localPosition_.x = v[0];
        if (m & 0002u) localPosition_.y = v[1];
        if (m & 0004u) localPosition_.z = v[2];
    }
    if (unitRotation) localRotation_ = *unitRotation;
    if (m & 0700u) {
        if (m & 0100u) localScale_.x = v[6];
        if (m & 0200u) localScale_.y = v[7];
        if (m & 0400u) localScale_.z = v[8];
    }
    localVersion_ = ++detail::transformClock;
    if (!worldStale_) markWorldStale();
    static_assert(kWatcherSlots == 2, "every slot is tested here");
    if (watchers_[0] || watchers_[1]) [[unlikely]]
        notifyWatchers();
}

}  // namespace engine
