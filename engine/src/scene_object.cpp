/*
 * Implements the node of the scene tree: identity, parent and child links, a local placement with
 * a lazily cached world placement, and owned components. Transform setters store local values,
 * stamp them from one shared clock and mark the subtree stale; refreshWorld later rebuilds world
 * values from the parent down. Static calls go to the current Game, while instance methods use the
 * game the object was built with. That game also keeps the name and tag index and works out
 * activation, so changes here have to be reported to it.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/visibility.h"
#include "game_internals.h"

namespace engine {

// Each change made here takes the next value, so a later change carries a larger number than an
// earlier one, whichever object it was made on.
std::uint64_t detail::transformClock = 0;

namespace {
std::uint64_t& g_transformClock = detail::transformClock;
std::uint64_t g_parentChanges = 0;
}  // namespace

std::uint64_t detail::parentChanges() { return g_parentChanges; }

SceneObject::SceneObject(Game& g, std::string name, bool isTemplate)
    : game_(&g), name_(std::move(name)), template_(isTemplate) {
    localVersion_ = ++g_transformClock;
}

SceneObject::~SceneObject() = default;

// --- static look-ups on the current runtime ---

SceneObject* SceneObject::find(std::string_view name) { return Game::current().find(name); }
SceneObject* SceneObject::findWithTag(std::string_view tag) { return Game::current().findWithTag(tag); }
std::vector<SceneObject*> SceneObject::findGameObjectsWithTag(std::string_view tag) {
    return Game::current().findAllWithTag(tag);
}
SceneObject* SceneObject::create(std::string name, SceneObject* parent) {
    return Game::current().createObject(std::move(name), parent);
}
SceneObject* SceneObject::instantiate(const SceneObject& original, SceneObject* parent) {
    return Game::current().instantiate(original, parent);
}
SceneObject* SceneObject::instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                      SceneObject* parent) {
    return GameInternals::instantiateAt(Game::current(), original, position, rotation, parent);
}
void SceneObject::destroy(SceneObject* o, float delay) { Game::current().destroy(o, delay); }
void SceneObject::destroy(Component* c, float delay) { Game::current().destroy(c, delay); }
void SceneObject::destroyImmediate(SceneObject* o) { Game::current().destroyImmediate(o); }
void SceneObject::destroyImmediate(Component* c) { Game::current().destroyImmediate(c); }
void SceneObject::dontDestroyOnLoad(SceneObject* o) {
    if (!exists(o)) return;
    // Given a child, this hands over its topmost ancestor, not the child itself.
    Game::current().moveToScene(o->root(), Game::kPersistentScene);
}

// --- identity ---

void SceneObject::setName(std::string n) {
    if (n == name_) return;
    bool wasIndexed = indexed_;
    // The object leaves the index while name_ still holds the old name and returns under the new
    // one. The flag is copied beforehand, so whether to re-index does not depend on what unindex
    // does to it.
    if (wasIndexed) game_->unindex(this);
    name_ = std::move(n);
    if (wasIndexed) game_->index(this);
}

void SceneObject::setTag(std::string_view t) {
    // Checked before the comparison with the current tag, so an undeclared tag throws in every
    // case.
    if (!game_->settings().isTagDeclared(t)) throw std::invalid_argument("Tag: " + std::string(t) + " is not defined.");
    if (t == tag_) return;
    bool wasIndexed = indexed_;
    if (wasIndexed) game_->unindex(this);
    tag_ = std::string(t);
    if (wasIndexed) game_->index(this);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::invalid_argument("A layer must be between 0 and 31.");
    if (layer == layer_) return;
    layer_ = layer;
    notifyWatchers();
}

void SceneObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // activeSelf_ is only this object's own switch; what it means for the hierarchy is left to
    // updateActive.
    game_->updateActive(this);
}

// --- hierarchy ---

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject* ancestor) const {
    // The walk starts at the parent, so an object does not count as its own child, and a null
    // ancestor gives false.
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* p, bool worldPositionStays) {
    if (p == parent_) return;
    // A loop in the parent chain would make root(), isChildOf() and the stale marking run without
    // end.
    if (p == this || (p && p->isChildOf(this))) throw std::invalid_argument("An object cannot become its own child.");
    // World values are read while the old parent is still linked; read later, they would be worked
    // out from the new one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    ++g_parentChanges;
    if (p) {
        p->children_.push_back(this);
        if (!template_) game_->moveToScene(this, p->sceneId_);
    }
    if (worldPositionStays) {
        // Solves the parent's placement backwards so that the object stays where it was. Under an
        // unrotated parent at x = 4 with scale 2, a world x of 10 becomes a local x of 3, and a
        // world scale of 6 becomes 3. When worldPositionStays is false the local values are kept,
        // and the object moves with its new parent.
        localRotation_ = p ? Quaternion::inverse(p->rotation()) * wr : wr;
        localScale_ = p ? divideByScale(ws, p->lossyScale()) : ws;
        localPosition_ = p ? p->inverseTransformPoint(wp) : wp;
    }
    // Needed even when the local values are unchanged, because a new parent alters the world
    // placement of the whole subtree.
    touchTransform();
    game_->updateActive(this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* cur = this;
    // Each part is matched against direct children only, and the first match is final: if two
    // children are named "A" and only the second holds "B", "A/B" gives null. An empty path also
    // gives null, while a trailing slash is ignored.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* ch : cur->children_)
            if (!ch->destroying_ && ch->name_ == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<SceneObject*>(cur);
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the size no longer counts this object. Among three siblings,
    // index 5 becomes 2 (last) and -1 becomes 0; moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// --- transform ---

void SceneObject::touchTransform() {
    localVersion_ = ++g_transformClock;
    // Marking comes before the watchers are called, so one that reads the world placement gets the
    // new one.
    if (!worldStale_) markWorldStale();
    static_assert(kWatcherSlots == 2, "every slot is tested here");
    if (watchers_[0] || watchers_[1]) [[unlikely]]
        notifyWatchers();
}

void SceneObject::markWorldStale() {
    // An object already stale has a stale subtree: every mark went all the way
    // down, and a refresh cleans an object only once its parents are clean.
    if (worldStale_) return;
    // Both flags go up before visibility is told, so a placement read during that call is rebuilt
    // and not taken from the old cache.
    worldStale_ = true;
    matrixStale_ = true;
    // The visibility test reads the placement of every object it is told of,
    // so an object it watches is clean until its next move, whose mark comes here.
    if (visibilityTold_) [[unlikely]]
        tellVisibilityMoved();
    for (SceneObject* c : children_) c->markWorldStale();
}

void SceneObject::tellVisibilityMoved() { game_->module<Visibility>().objectChanged(*this); }

namespace {
// A root's world placement is its local one.
template <class Placement>
inline void placeAsRoot(Placement& world, const Vector3& position, const Quaternion& rotation, const Vector3& scale,
                        std::uint64_t version) {
    world.position = position;
    world.rotation = rotation;
    world.scale = scale;
    world.version = version;
}
}  // namespace

void SceneObject::refreshWorld() const {
    // The same sums as a walk up the parents would make, one level at a time.
    if (parent_) {
        // Asking the parent through world() brings its ancestors up to date first. With a parent
        // at x = 10, unrotated and of scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
        const WorldPlacement& p = parent_->world();
        world_.position = p.position + p.rotation * Vector3::scale(p.scale, localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Vector3::scale(p.scale, localScale_);
        // The larger number wins, so moving an ancestor also raises the version seen here: parent
        // 7 and local 4 give 7.
        world_.version = std::max(p.version, localVersion_);
    } else {
        placeAsRoot(world_, localPosition_, localRotation_, localScale_, localVersion_);
    }
    worldStale_ = false;
    matrixStale_ = true;
}

void SceneObject::setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touchTransform();
}
namespace {
// What normalized() gives, without its divisions for a quaternion whose
// squared length is exactly 1 (sqrt gives 1, and dividing by 1 changes nothing).
Quaternion unitQuaternion(Quaternion q) {
    if (q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w == 1.0f) return q;
    return q.normalized();
}
}  // namespace

void SceneObject::setLocalRotation(Quaternion q) {
    localRotation_ = unitQuaternion(q);
    touchTransform();
}
Quaternion SceneObject::unitRotation(const Quaternion& q) {
    // unitQuaternion() worked out in place: the same numbers, without its
    // divisions of zero parts (which stay zero) or a second sum.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float n = x * x + y * y + z * z + w * w;
    if (n != 1.0f) {
        float m = std::sqrt(n);
        // A quaternion of almost no length has no direction to keep, so it becomes the identity.
        // Otherwise (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        if (m < 1e-12f) {
            x = y = z = 0;
            w = 1;
        } else {
            bool keepZeros = !std::isnan(m);  // zero by a number is zero; by NaN it is NaN
            auto part = [m, keepZeros](float v) { return keepZeros && v == 0 ? v : v / m; };
            x = part(x);
            y = part(y);
            z = part(z);
            w = part(w);
        }
    }
    return Quaternion{x, y, z, w};
}

// A null pointer leaves that part as it is. However many parts are given, there is one clock step
// and one notification; with none given there is neither.
void SceneObject::setLocalTransform(const Vector3* position, const Quaternion* rotation, const Vector3* scale) {
    if (!position && !rotation && !scale) return;
    if (position) localPosition_ = *position;
    if (rotation) localRotation_ = unitRotation(*rotation);
    if (scale) localScale_ = *scale;
    // What touchTransform does, here without the call: animation comes this way for every object and frame.
    localVersion_ = ++g_transformClock;
    if (!worldStale_) markWorldStale();
    notifyWatchers();
}
void SceneObject::setLocalScale(Vector3 s) {
    localScale_ = s;
    touchTransform();
}

void SceneObject::setPosition(Vector3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void SceneObject::setRotation(Quaternion q) {
    // Taking the parent's rotation off on the left leaves the local part, since refreshWorld
    // multiplies the parent's rotation in on that side.
    setLocalRotation(parent_ ? Quaternion::inverse(parent_->rotation()) * q : q);
}

namespace {
[[gnu::noinline]] Vector3 turnedStep(const Quaternion& rotation, Vector3 d) { return rotation * d; }
}  // namespace

void SceneObject::translate(Vector3 d, Space space) {
    // w refers to the cache itself, so p is finished before anything is marked or rewritten. A
    // Self step is turned by the rotation but not scaled: a step of 1 moves an object of scale 3
    // by one world unit.
    const WorldPlacement& w = world();
    // The turned step is worked out apart: made on the way in, its parts
    // (split over two registers) were gathered through memory for every move.
    const Vector3 p = space == Space::Self ? w.position + turnedStep(w.rotation, d) : w.position + d;
    if (parent_) {
        setLocalPosition(parent_->inverseTransformPoint(p));
        return;
    }
    localPosition_ = p;
    touchTransform();
    if (parent_) [[unlikely]]
        return;  // re-parented by a watcher told of the move: worked out when read
    // Worked out now, as a read would: movers read it back at once (the rising bubbles do).
    placeAsRoot(world_, localPosition_, localRotation_, localScale_, localVersion_);
    worldStale_ = false;
    matrixStale_ = true;
}

void SceneObject::rotate(Vector3 eulerDegrees, Space space) {
    Quaternion r = Quaternion::euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * r);
    else setRotation(r * rotation());
}

void SceneObject::rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * Quaternion::angleAxis(degrees, axis));
    else setRotation(Quaternion::angleAxis(degrees, axis) * rotation());
}

void SceneObject::lookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // A target less than about a millionth of a unit away gives no usable direction, so the
    // rotation is kept.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(d, worldUp));
}


// --- components ---

Component* SceneObject::attach(std::unique_ptr<Component> c, const ClassInfo& info) {
    Component* raw = c.get();
    // Owner and class info are filled in before the component joins the list, where sendMessage
    // reads info_.
    raw->owner_ = this;
    raw->info_ = &info;
    components_.push_back(std::move(c));
    notifyWatchers();
    GameInternals::registerCallbacks(*game_, raw);
    // On an object that is inactive in the hierarchy, the component is attached and registered but
    // not woken here.
    if (activeInHierarchy_) game_->awakeAndEnable(raw);
    return raw;
}

Component* SceneObject::addComponent(std::string_view className) {
    const ClassInfo* info = ClassRegistry::instance().find(className);
    // A class can be registered without a create function; such a class is reported like an
    // unknown one, and the caller gets null.
    if (!info || !info->create) {
        Log::error("Cannot add component '" + std::string(className) + "' to '" + name_ + "': no such class");
        return nullptr;
    }
    return attach(info->create(), *info);
}

Component* SceneObject::getComponent(std::string_view className) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->className() == className) return c.get();
    return nullptr;
}

void SceneObject::sendMessage(const std::string& method, const Arg& arg) {
    // Targets are gathered before the first call, since a handler may add components and change
    // the list being walked. Components added that way do not get this message.
    std::vector<Component*> targets;
    for (const auto& c : components_)
        if (!c->destroyed_ && c->info_ && c->info_->method(method)) targets.push_back(c.get());
    for (Component* c : targets) {
        if (c->destroyed_) continue;
        const MethodInfo* m = c->info_->method(method);
        game_->guarded(c, method.c_str(), [&] { m->call(*c, arg); });
    }
}

void SceneObject::broadcastMessage(const std::string& method, const Arg& arg) {
    Ref<SceneObject> self(this);
    // Taken before this object's own handlers run, so children they add are left out, and
    // references to children that have gone test false below. Only children are tested for being
    // active, not the object the broadcast starts from.
    std::vector<Ref<SceneObject>> kids(children_.begin(), children_.end());
    sendMessage(method, arg);
    for (auto& k : kids)
        if (k && k->activeInHierarchy()) k->broadcastMessage(method, arg);
}

}  // namespace engine
