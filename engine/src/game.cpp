#include "engine/game.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "engine/visibility.h"
#include "engine/wait.h"
#include "game_internals.h"

namespace engine {

namespace {
// How far a due time may lie past the clock and still count as reached. The
// clock sums float frame times and due times add float delays, so five 0.02 s
// frames come to a hair under 0.1 s; without this a call due at 0.1 s would
// wait a whole frame more. The rounding grows with the clock, so does this,
// staying far below any frame time.
double dueTolerance(double clock) { return 1e-6 + 1e-7 * std::abs(clock); }

// Calls f on each module of a hook's list that is not idle there.
template <class F>
void callModules(GameState& st, const std::vector<std::size_t>& list, unsigned hook, F&& f) {
    for (std::size_t slot : list)
        if (!(st.idleHooks[slot] & hook)) f(*st.moduleOrder[slot]);
}

// Empty slots the object list may hold before compacting closes them.
constexpr std::size_t kHolesKept = 64;

bool invokeLater(const PendingCall& a, const PendingCall& b) {
    // Min-heap on (due, seq).
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}
}  // namespace

// ---------------------------------------------------------------- settings

ProjectSettings::ProjectSettings() {
    for (auto& row : layerCollision) row = 0xFFFFFFFFu;
}

bool ProjectSettings::isTagDeclared(std::string_view t) const {
    return std::find(tags.begin(), tags.end(), t) != tags.end();
}

void ProjectSettings::declareTag(std::string t) {
    if (!isTagDeclared(t)) tags.push_back(std::move(t));
}

int ProjectSettings::layerFromName(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!layers[i].empty() && layers[i] == name) return i;
    return -1;
}

int ProjectSettings::sortingLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i)
        if (sortingLayers[i] == name) return static_cast<int>(i);
    return -1;
}

void ProjectSettings::setLayersCollide(int a, int b, bool on) {
    a &= 31;
    b &= 31;
    if (on) {
        layerCollision[a] |= 1u << b;
        layerCollision[b] |= 1u << a;
    } else {
        layerCollision[a] &= ~(1u << b);
        layerCollision[b] &= ~(1u << a);
    }
}

std::vector<ModuleRegistry::Entry>& ModuleRegistry::entries() {
    static std::vector<Entry> e;
    return e;
}

// ---------------------------------------------------------------- runtime

std::size_t Game::objectCount() const { return st_->objects.size() - st_->holesPassed; }

namespace {
std::vector<ModuleRegistry::Entry> modulesInOrder() {
    auto entries = ModuleRegistry::entries();
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return entries;
}
}  // namespace

std::size_t Game::moduleSlot(std::type_index type) {
    auto entries = modulesInOrder();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == type) return i;
    return SIZE_MAX;
}

Module& Game::moduleAt(std::size_t slot) const {
    if (slot >= st_->moduleOrder.size()) throw std::logic_error("engine module not registered");
    return *st_->moduleOrder[slot];
}

Game::Game() : st_(std::make_unique<GameState>()) {
    previous_ = current_;
    current_ = this;
    ClassRegistry::instance().finalize();
    for (auto& e : modulesInOrder()) {
        auto m = e.make();
        m->game_ = this;
        const std::size_t slot = st_->moduleOrder.size();
        m->slot_ = slot;
        st_->moduleOrder.push_back(m.get());
        st_->idleHooks.push_back(0);
        auto join = [&](unsigned hook, std::vector<std::size_t>& list) {
            if (e.hooks & hook) list.push_back(slot);
        };
        join(kHookInputPoll, st_->polling);
        join(kHookPhysicsStep, st_->stepping);
        join(kHookAnimationUpdate, st_->animating);
        join(kHookRender, st_->rendering);
        join(kHookEndOfFrame, st_->ending);
        join(kHookObjectDestroyed, st_->destroyWatchers);
        st_->modules[e.type] = std::move(m);
    }
}

void Module::setHookIdle(unsigned hook, bool idle) {
    unsigned& bits = game_->st_->idleHooks[slot_];
    bits = idle ? bits | hook : bits & ~hook;
}

void Module::wakeHook(unsigned hook) {
    for (unsigned& bits : game_->st_->idleHooks) bits &= ~hook;
}

Game::~Game() {
    // Objects go first: their destroy call-backs may still talk to the modules.
    std::vector<SceneObject*> roots;
    for (auto& o : st_->objects)
        if (o && !o->parent_) roots.push_back(o.get());
    for (SceneObject* r : roots)
        if (r->isPresent()) destroyNow(r);
    compactLists();
    st_->graveyard.clear();
    st_->componentGraveyard.clear();
    st_->objects.clear();
    st_->moduleOrder.clear();
    st_->polling.clear();
    st_->stepping.clear();
    st_->animating.clear();
    st_->rendering.clear();
    st_->ending.clear();
    st_->destroyWatchers.clear();
    st_->idleHooks.clear();
    st_->modules.clear();
    current_ = previous_;
}

void Game::noCurrentGame() { throw std::logic_error("no game runtime is running"); }

void Game::setTimeScale(float s) {
    if (!(s >= 0) || !std::isfinite(s)) throw std::invalid_argument("time scale must be a finite number >= 0");
    timeScale_ = s;
}

void Game::runFrames(int frames, float realDelta) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step(realDelta);
}

void Game::runFor(float realSeconds, float realDelta) {
    double end = realTime_ + realSeconds - 1e-9;
    while (realTime_ < end && !quitRequested_) step(realDelta);
}

void Game::step(float realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;
    Game* outer = current_;
    current_ = this;
    realTime_ += realDelta;
    unscaledDelta_ = std::min(realDelta, kMaxFrameTime);
    deltaTime_ = unscaledDelta_ * timeScale_;
    ++frame_;
    unscaledTime_ += unscaledDelta_;
    time_ += deltaTime_;

    callModules(*st_, st_->polling, kHookInputPoll, [](Module& m) { m.inputPoll(); });

    if (!st_->startQueue.empty()) runStarts();
    fixedAccumulator_ += deltaTime_;
    while (fixedAccumulator_ >= kFixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= kFixedDeltaTime;
        fixedStep();
    }

    if (!st_->startQueue.empty()) runStarts();
    callEach<&Component::update>(st_->updateList, "update");
    if (!st_->frameWaiters.empty() || !st_->gameTimers.empty() || !st_->realTimers.empty()) runRoutines(false);
    if (!st_->invokeHeap.empty()) runInvokes();
    callModules(*st_, st_->animating, kHookAnimationUpdate, [this](Module& m) { m.animationUpdate(deltaTime_); });
    callEach<&Component::lateUpdate>(st_->lateList, "lateUpdate");
    callModules(*st_, st_->rendering, kHookRender, [](Module& m) { m.render(); });
    callModules(*st_, st_->ending, kHookEndOfFrame, [](Module& m) { m.endOfFrame(); });
    if (!st_->pendingDestroys.empty() || st_->listsDirty) processDestroys();
    current_ = outer;
}

void Game::fixedStep() {
    if (!st_->startQueue.empty()) runStarts();
    inFixedStep_ = true;
    callEach<&Component::fixedUpdate>(st_->fixedList, "fixedUpdate");
    callModules(*st_, st_->stepping, kHookPhysicsStep, [](Module& m) { m.physicsStep(kFixedDeltaTime); });
    ++physicsSteps_;
    if (!st_->stepWaiters.empty()) runRoutines(true);
    inFixedStep_ = false;
}

inline void GameInternals::prefetchPlacement(const SceneObject& o) {
    // From the flags a move tests to the children a move marks.
    __builtin_prefetch(&o.worldStale_);
    __builtin_prefetch(&o.watchers_);
    __builtin_prefetch(&o.world_);
    __builtin_prefetch(&o.children_);
}

template <void (Component::*fn)()>
void Game::callEach(std::vector<Component*>& list, const char* what) {
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Large scenes outgrow the caches: ask for a later component's memory
        // while this one runs.
        if (i + 32 < n) __builtin_prefetch(list[i + 32]);
        // Per-frame methods mostly move their object: its placement's lines
        // too, once the component that names it has come in. (A plain test:
        // clang does not take a virtual member's address as a constant; both
        // compilers fold it.)
        if (fn == &Component::update && i + 16 < n)
            if (const Component* ahead = list[i + 16]; ahead && ahead->owner_)
                GameInternals::prefetchPlacement(*ahead->owner_);
        Component* c = list[i];
        if (!c || c->destroyed_ || !c->started_ || !c->enableCalled_) continue;
        guarded(c, what, [&] { (c->*fn)(); });
    }
}

void Game::reportError(const Component* c, const char* what, const char* message) {
    Log::error(std::string("Error in ") + what + " of " + (c ? c->describe() : std::string("(engine)")) + ": " + message);
}

// ---------------------------------------------------------------- objects

SceneObject* Game::newObject(std::string name, SceneObject* parent, bool isTemplate) {
    auto o = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), isTemplate || (parent && parent->template_)));
    SceneObject* raw = o.get();
    raw->id_ = ++nextId_;
    raw->sceneId_ = raw->template_ ? 0 : (parent ? parent->sceneId_ : activeScene_);
    raw->slot_ = st_->objects.size();
    st_->objects.push_back(std::move(o));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

SceneObject* Game::createObject(std::string name, SceneObject* parent) {
    SceneObject* o = newObject(std::move(name), parent, false);
    updateActive(o);
    return o;
}

SceneObject* Game::createTemplate(std::string name, SceneObject* parent) {
    return newObject(std::move(name), parent, true);
}

void Game::index(SceneObject* o) {
    if (o->indexed_) return;
    o->indexed_ = true;
    auto& names = st_->byName[o->name_];
    o->nameSlot_ = names.size();
    names.push_back(o);
    auto& tags = st_->byTag[o->tag_];
    o->tagSlot_ = tags.size();
    tags.push_back(o);
}

void Game::unindex(SceneObject* o) {
    if (!o->indexed_) return;
    o->indexed_ = false;
    // Each object knows its place in its two lists, so leaving them needs no
    // search through the thousands that share a tag; the last one takes the place.
    auto drop = [o](std::unordered_map<std::string, std::vector<SceneObject*>>& m, const std::string& key,
                    std::size_t SceneObject::*slot) {
        auto it = m.find(key);
        if (it == m.end()) return;
        auto& v = it->second;
        std::size_t at = o->*slot;
        if (at >= v.size() || v[at] != o) {
            auto pos = std::find(v.begin(), v.end(), o);
            if (pos == v.end()) return;
            at = static_cast<std::size_t>(pos - v.begin());
        }
        SceneObject* moved = v.back();
        v[at] = moved;
        moved->*slot = at;
        v.pop_back();
        if (v.empty()) m.erase(it);
    };
    drop(st_->byName, o->name_, &SceneObject::nameSlot_);
    drop(st_->byTag, o->tag_, &SceneObject::tagSlot_);
}

namespace {
SceneObject* earliest(const std::vector<SceneObject*>& v) {
    SceneObject* best = nullptr;
    for (SceneObject* o : v)
        if (!o->isDestroying() || o->isPresent())
            if (!best || o->id() < best->id()) best = o;
    return best;
}
}  // namespace

SceneObject* Game::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') name.remove_prefix(1);
    auto slash = name.find('/');
    std::string first(name.substr(0, slash));
    auto it = st_->byName.find(first);
    if (it == st_->byName.end()) return nullptr;
    if (slash == std::string_view::npos) return earliest(it->second);
    std::vector<SceneObject*> roots = it->second;
    std::sort(roots.begin(), roots.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
    for (SceneObject* r : roots)
        if (SceneObject* c = r->findChild(name.substr(slash + 1)); c && c->activeInHierarchy()) return c;
    return nullptr;
}

SceneObject* Game::findWithTag(std::string_view tag) const {
    if (!settings_.isTagDeclared(tag)) throw std::invalid_argument("Tag: " + std::string(tag) + " is not defined.");
    auto it = st_->byTag.find(std::string(tag));
    return it == st_->byTag.end() ? nullptr : earliest(it->second);
}

std::vector<SceneObject*> Game::findAllWithTag(std::string_view tag) const {
    if (!settings_.isTagDeclared(tag)) throw std::invalid_argument("Tag: " + std::string(tag) + " is not defined.");
    auto it = st_->byTag.find(std::string(tag));
    if (it == st_->byTag.end()) return {};
    auto v = it->second;
    std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
    return v;
}

std::vector<SceneObject*> Game::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(st_->objects.size());
    for (const auto& o : st_->objects)
        if (o && o->isPresent()) out.push_back(o.get());
    return out;
}

void Game::moveToScene(SceneObject* root, int sceneId) {
    if (!root || root->template_) return;
    root->sceneId_ = sceneId;
    for (SceneObject* c : root->children_) moveToScene(c, sceneId);
}

void Game::destroyScene(int sceneId) {
    std::vector<SceneObject*> roots;
    for (auto& o : st_->objects)
        if (o && !o->parent_ && !o->template_ && o->sceneId_ == sceneId && o->isPresent()) roots.push_back(o.get());
    for (SceneObject* r : roots) destroyNow(r);
}

// ---------------------------------------------------------------- activation

void GameInternals::registerCallbacks(Game& g, Component* c) {
    unsigned f = c->info_->callbacks;
    if (f & kHasFixedUpdate) g.st_->fixedList.push_back(c);
    if (f & kHasUpdate) g.st_->updateList.push_back(c);
    if (f & kHasLateUpdate) g.st_->lateList.push_back(c);
}

void Game::updateActive(SceneObject* o) {
    bool now = o->activeSelf_ && !o->template_ && !o->destroying_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    if (now == o->activeInHierarchy_) {
        return;
    }
    if (now) activate(o);
    else deactivate(o);
}

void Game::preIndex(SceneObject* o, bool parentActive) {
    bool on = parentActive && o->activeSelf_ && !o->template_ && !o->destroying_;
    if (!on) return;
    index(o);
    for (SceneObject* k : o->children_) preIndex(k, true);
}

void Game::activateTogether(const std::vector<SceneObject*>& roots) {
    std::vector<Ref<SceneObject>> batch;
    for (SceneObject* r : roots)
        if (exists(r)) {
            r->activeSelf_ = true;
            batch.emplace_back(r);
            preIndex(r, !r->parent_ || r->parent_->activeInHierarchy_);
        }
    for (auto& r : batch)
        if (SceneObject* o = r.get()) updateActive(o);
    // Objects a call-back switched off again must not stay findable.
    for (auto& r : batch)
        if (SceneObject* o = r.get()) {
            std::vector<SceneObject*> stack{o};
            while (!stack.empty()) {
                SceneObject* cur = stack.back();
                stack.pop_back();
                if (!cur->activeInHierarchy_) unindex(cur);
                for (SceneObject* k : cur->children_) stack.push_back(k);
            }
        }
}

void Game::activate(SceneObject* o) {
    o->activeInHierarchy_ = true;
    index(o);
    if (o->hasRenderer_) module<Visibility>().objectActivated(*o);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        if (!o->activeInHierarchy_) return;  // a call-back switched the object off again
        awakeAndEnable(o->components_[i].get());
    }
    auto kids = o->children_;
    for (SceneObject* k : kids) {
        if (!o->activeInHierarchy_) return;
        if (k->isPresent()) updateActive(k);
    }
}

void Game::deactivate(SceneObject* o) {
    o->activeInHierarchy_ = false;
    unindex(o);
    if (o->hasRenderer_) module<Visibility>().objectDeactivated(*o);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyed_) continue;
        disableComponent(c);
        stopRoutines(c);
    }
    auto kids = o->children_;
    for (SceneObject* k : kids)
        if (k->isPresent()) updateActive(k);
}

void Game::awakeAndEnable(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        guarded(c, "awake", [&] { c->awake(); });
    }
    if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        guarded(c, "onEnable", [&] { c->onEnable(); });
        queueStart(c);
    }
}

void Game::disableComponent(Component* c) {
    c->startQueued_ = false;
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    guarded(c, "onDisable", [&] { c->onDisable(); });
}

void Game::queueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    st_->startQueue.push_back(c);
}

void Game::runStarts() {
    while (!st_->startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(st_->startQueue);
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_ || !c->startQueued_) continue;
            if (!c->enableCalled_) continue;
            c->started_ = true;
            c->startQueued_ = false;
            guarded(c, "start", [&] { c->start(); });
        }
    }
}

// ---------------------------------------------------------------- instantiate

SceneObject* Game::copyTree(const SceneObject& src, SceneObject* parent, RemapTable& map,
                            std::vector<std::pair<const Component*, Component*>>& comps, bool root) {
    SceneObject* o = newObject(root ? src.name_ + "(Clone)" : src.name_, parent, false);
    o->template_ = false;
    o->sceneId_ = parent ? parent->sceneId_ : activeScene_;
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    map.add(&src, o);
    // The room the copies' one by one adding would end with, made at once.
    if (!src.components_.empty()) o->components_.reserve(std::bit_ceil(src.components_.size()));
    for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        const ClassInfo& info = c->info_ ? *c->info_ : ClassRegistry::instance().of<Component>();
        std::unique_ptr<Component> copy = info.clone ? info.clone(*c) : nullptr;
        if (!copy) {
            Log::error("Cannot copy " + c->describe() + ": the class cannot be copied");
            continue;
        }
        Component* raw = copy.get();
        raw->owner_ = o;
        raw->info_ = &info;
        o->components_.push_back(std::move(copy));
        GameInternals::registerCallbacks(*this, raw);
        map.add(c.get(), raw);
        comps.emplace_back(c.get(), raw);
    }
    for (SceneObject* ch : src.children_)
        if (!ch->destroying_) copyTree(*ch, o, map, comps, false);
    return o;
}

SceneObject* Game::instantiate(const SceneObject& original, SceneObject* parent) {
    return instantiateImpl(original, parent, nullptr, nullptr);
}

SceneObject* GameInternals::instantiateAt(Game& g, const SceneObject& original, Vector3 position,
                                          Quaternion rotation, SceneObject* parent) {
    return g.instantiateImpl(original, parent, &position, &rotation);
}

SceneObject* Game::instantiateImpl(const SceneObject& original, SceneObject* parent, const Vector3* position,
                                   const Quaternion* rotation) {
    if (!original.isPresent()) throw MissingReferenceError("the object to copy has been destroyed");
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> comps;
    comps.reserve(8);  // most copies have a handful: one allocation instead of one a doubling
    SceneObject* copy = copyTree(original, parent, map, comps, true);
    if (position) copy->setPosition(*position);
    if (rotation) copy->setRotation(*rotation);
    // References into the copied tree point into the copy.
    for (auto& [src, dst] : comps) {
        (void)src;
        for (const FieldInfo& f : dst->info_->fields)
            if (f.mayReference()) f.remap(*dst, map);
    }
    updateActive(copy);
    return copy;
}

// ---------------------------------------------------------------- destroy

void Game::destroy(SceneObject* o, float delay) {
    if (!exists(o)) return;
    if (delay <= 0) o->destroying_ = true;
    st_->pendingDestroys.push_back({time_ + std::max(0.0f, delay), Ref<SceneObject>(o), {}});
}

void Game::destroy(Component* c, float delay) {
    if (!exists(c)) return;
    st_->pendingDestroys.push_back({time_ + std::max(0.0f, delay), {}, Ref<Component>(c)});
}

void Game::destroyImmediate(SceneObject* o) {
    if (exists(o)) destroyNow(o);
}

void Game::destroyImmediate(Component* c) {
    if (exists(c)) destroyNow(c);
}

void Game::stopRoutines(Component* c) {
    if (!c->timers_ || c->timers_->routines.empty()) return;
    // Stopping takes each out of the list, and what a stopped routine's end
    // starts is not stopped: the walk is over a copy.
    auto list = c->timers_->routines;
    for (auto& s : list) GameInternals::stopRoutine(s);
}

void Game::releaseComponent(Component* c) {
    c->cancelInvoke();
    stopRoutines(c);
    c->destroyed_ = true;
    c->markDestroyed();
    if (c->owner_ && c->owner_->hasRenderer_) module<Visibility>().componentGone(*c);
    st_->released.push_back(c);
    // Of a class unknown, every list is searched whole.
    const bool known = c->info_ != nullptr;
    const unsigned lists = known ? c->info_->callbacks : ~0u;
    auto count = [known](std::size_t& n) { n = known && n != SIZE_MAX ? n + 1 : SIZE_MAX; };
    if (lists & kHasFixedUpdate) count(st_->releasedIn[0]);
    if (lists & kHasUpdate) count(st_->releasedIn[1]);
    if (lists & kHasLateUpdate) count(st_->releasedIn[2]);
    st_->listsDirty = true;
}

void Game::destroyNow(Component* c) {
    if (c->destroyed_) return;
    disableComponent(c);
    if (c->awoken_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
    if (c->destroyed_) return;
    releaseComponent(c);
    SceneObject* o = c->owner_;
    if (o->visibilityTold_) module<Visibility>().objectChanged(*o);  // it may have lost the mesh filter
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            st_->componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void Game::destroyNow(SceneObject* o) {
    if (!o->isPresent()) return;
    // Collect the subtree first: call-backs below may change the hierarchy.
    std::vector<SceneObject*> tree;
    std::vector<SceneObject*> stack{o};
    while (!stack.empty()) {
        SceneObject* cur = stack.back();
        stack.pop_back();
        if (!cur->isPresent()) continue;
        tree.push_back(cur);
        cur->destroying_ = true;
        for (auto it = cur->children_.rbegin(); it != cur->children_.rend(); ++it) stack.push_back(*it);
    }
    if (o->activeInHierarchy_) deactivate(o);
    for (SceneObject* cur : tree) {
        for (std::size_t i = 0; i < cur->components_.size(); ++i) {
            Component* c = cur->components_[i].get();
            if (c->destroyed_) continue;
            if (c->awoken_) guarded(c, "onDestroy", [&] { c->onDestroy(); });
        }
    }
    for (SceneObject* cur : tree) {
        callModules(*st_, st_->destroyWatchers, kHookObjectDestroyed, [cur](Module& m) { m.objectDestroyed(*cur); });
        for (auto& c : cur->components_)
            if (!c->destroyed_) releaseComponent(c.get());
        unindex(cur);
    }
    if (o->parent_ && !o->parent_->destroying_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
    for (SceneObject* cur : tree) {
        cur->markDestroyed();
        if (cur->slot_ != SceneObject::kNoSlot) {
            st_->graveyard.push_back(std::move(st_->objects[cur->slot_]));
            st_->firstHole = std::min(st_->firstHole, cur->slot_);
            ++st_->holes;
            cur->slot_ = SceneObject::kNoSlot;
        }
    }
    st_->listsDirty = true;
}

void Game::processDestroys() {
    // Destroys asked for inside destroy call-backs are handled in the same pass.
    for (int guard = 0; guard < 64 && !st_->pendingDestroys.empty(); ++guard) {
        // Destroys given a delay wait many frames: most frames find none due.
        if (std::none_of(st_->pendingDestroys.begin(), st_->pendingDestroys.end(),
                         [this](const GameState::PendingDestroy& p) { return p.due <= time_; }))
            break;
        std::vector<GameState::PendingDestroy> due;
        std::vector<GameState::PendingDestroy> later;
        for (auto& p : st_->pendingDestroys) (p.due <= time_ ? due : later).push_back(std::move(p));
        st_->pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (SceneObject* o = p.object.get()) destroyNow(o);
            if (Component* c = p.component.get()) destroyNow(c);
        }
    }
    compactLists();
}

void Game::compactLists() {
    if (!st_->listsDirty) return;
    st_->listsDirty = false;
    auto& gone = st_->released;
    if (!gone.empty()) {
        std::sort(gone.begin(), gone.end());
        // One bit a released component, picked by its address: most live entries
        // are told apart by their bit alone, without a search.
        auto bit = [](const Component* c) {
            return std::uint64_t{1} << ((reinterpret_cast<std::uintptr_t>(c) * 0x9E3779B97F4A7C15ull) >> 58);
        };
        std::uint64_t bits = 0;
        for (const Component* c : gone) bits |= bit(c);
        auto dead = [&gone, bits, bit](Component* c) {
            return !c || ((bits & bit(c)) && std::binary_search(gone.begin(), gone.end(), c));
        };
        // A component sits once in each list its class's call-backs name. The
        // released ones are mostly recent copies, near the end: the walk back
        // stops at the earliest of those the list holds, and only the rest moves.
        // The walk knows how many it passed; closing up tests entries only
        // until the last of those, and moves the rest as they are.
        auto drop = [&dead](std::vector<Component*>& list, std::size_t count) {
            if (count == 0) return;
            std::size_t from = list.size(), met = 0;
            while (from > 0 && met < count)
                if (dead(list[--from])) ++met;
            std::size_t out = from;
            for (std::size_t k = from, n = list.size(); k < n; ++k) {
                if (met > 0 && dead(list[k])) {
                    --met;
                    continue;
                }
                list[out++] = list[k];
            }
            list.resize(out);
        };
        drop(st_->fixedList, st_->releasedIn[0]);
        drop(st_->updateList, st_->releasedIn[1]);
        drop(st_->lateList, st_->releasedIn[2]);
        std::erase_if(st_->startQueue, dead);
        gone.clear();
        for (std::size_t& n : st_->releasedIn) n = 0;
    }
    // Close the holes once there are a good few: every object after the first
    // one changes slot, a write to each one's memory, and the list's readers
    // pass over holes. Only the objects after the first hole move (the ones
    // destroyed are mostly recent copies, near the end), and the search starts
    // at the lowest slot emptied, not at the level's first object.
    auto& objects = st_->objects;
    st_->holesPassed = st_->holes;
    if (st_->holes >= kHolesKept) {
        const std::size_t start = std::min(st_->firstHole, objects.size());
        st_->firstHole = ~std::size_t{0};
        st_->holes = st_->holesPassed = 0;
        auto firstHole = std::find_if(objects.begin() + static_cast<std::ptrdiff_t>(start), objects.end(),
                                      [](const std::unique_ptr<SceneObject>& o) { return !o; });
        if (firstHole != objects.end()) {
            const auto from = static_cast<std::size_t>(firstHole - objects.begin());
            objects.erase(std::remove(firstHole, objects.end(), nullptr), objects.end());
            for (std::size_t i = from; i < objects.size(); ++i) objects[i]->slot_ = i;
        }
    }
    st_->graveyard.clear();
    st_->componentGraveyard.clear();
}

// ---------------------------------------------------------------- delayed calls

void Game::scheduleInvoke(Component& c, const std::string& method, float delay, float rate) {
    const MethodInfo* callee = c.info_ ? c.info_->method(method) : nullptr;
    if (!callee) {
        Log::error("Delayed call '" + method + "' ignored: " + c.describe() + " has no such method");
        return;
    }
    auto call = std::make_shared<DelayedCall>();
    call->callee = callee;
    call->due = time_ + std::max(0.0f, delay);
    call->seq = ++invokeSeq_;
    call->scheduledFrame = frame_;
    call->repeatRate = rate;
    call->method = method;
    call->target = &c;
    c.timers().invokes.push_back(call);
    st_->invokeHeap.push_back({call->due, call->seq, call});
    std::push_heap(st_->invokeHeap.begin(), st_->invokeHeap.end(), invokeLater);
}

void Game::runInvokes() {
    while (!st_->invokeHeap.empty()) {
        const PendingCall& first = st_->invokeHeap.front();
        const DelayedCall& next = *first.call;
        if (!next.cancelled && (first.due > time_ + dueTolerance(time_) || next.scheduledFrame >= frame_)) break;
        std::pop_heap(st_->invokeHeap.begin(), st_->invokeHeap.end(), invokeLater);
        std::shared_ptr<DelayedCall> top = std::move(st_->invokeHeap.back().call);
        st_->invokeHeap.pop_back();
        if (top->cancelled) continue;
        Component* c = top->target;
        if (top->repeatRate < 0) {
            std::erase(c->timers().invokes, top);
        } else {
            // Fires at most once a pass: missed periods are skipped, not caught up.
            if (top->repeatRate > 0) {
                double k = std::floor((time_ - top->due) / top->repeatRate) + 1;
                top->due += std::max(1.0, k) * top->repeatRate;
            }
            top->scheduledFrame = frame_;
            top->seq = ++invokeSeq_;
            st_->invokeHeap.push_back({top->due, top->seq, top});
            std::push_heap(st_->invokeHeap.begin(), st_->invokeHeap.end(), invokeLater);
        }
        const MethodInfo* m = top->callee;
        guarded(c, top->method.c_str(), [&] { m->call(*c, Arg{}); });
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Game::startRoutine(Component& c, Routine r) {
    auto s = std::make_shared<RoutineState>();
    Routine::Handle h = r.release();
    if (!h || !c.owner_ || !c.owner_->activeInHierarchy_) {
        if (h) h.destroy();
        s->finished = true;
        if (c.owner_ && !c.owner_->activeInHierarchy_)
            Log::error("Routine of " + c.describe() + " could not start: the object is inactive");
        return RoutineHandle(s);
    }
    s->handle = h;
    s->owner = &c;
    s->ownerLife = c.lifeToken();
    h.promise().state = s;
    s->seq = ++st_->routineSeq;
    c.timers().routines.push_back(s);
    resumeRoutine(s);
    return RoutineHandle(s);
}

void GameInternals::stopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    if (s->executing) {
        s->stopRequested = true;
        return;
    }
    s->finished = true;
    if (s->handle) {
        // Drop the promise's reference first: the frame owns it.
        auto h = s->handle;
        s->handle = nullptr;
        h.destroy();
    }
    if (s->ownerLife && s->ownerLife->alive && s->owner && s->owner->timers_)
        std::erase(s->owner->timers_->routines, s);
    detail::dropWaitTarget(*s);
}

namespace {
bool dueLater(const std::shared_ptr<RoutineState>& a, const std::shared_ptr<RoutineState>& b) {
    if (a->due != b->due) return a->due > b->due;
    return a->seq > b->seq;
}

bool bySeq(const std::shared_ptr<RoutineState>& a, const std::shared_ptr<RoutineState>& b) { return a->seq < b->seq; }

// A pass reads a state's first 48 bytes, from its handle to its due time:
// two lines at most.
inline void prefetchState(const RoutineState* s) {
    const char* p = reinterpret_cast<const char*>(s);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 47);
}

// A resume reads the frame's first two lines: the promise and the routine's
// locals. Stopped routines have no frame.
inline void prefetchFrame(const RoutineState& s) {
    if (!s.handle) return;
    const char* p = static_cast<const char*>(s.handle.address());
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}

void pushTimer(std::vector<std::shared_ptr<RoutineState>>& heap, std::size_t& purgedSize,
               std::shared_ptr<RoutineState> s) {
    // Stopped routines stay in the heap until their time comes; sweep them
    // out once the heap has doubled, so long waits that are stopped cannot pile up.
    if (heap.size() >= 2 * purgedSize + 64) {
        std::erase_if(heap, [](const std::shared_ptr<RoutineState>& r) { return r->finished; });
        std::make_heap(heap.begin(), heap.end(), dueLater);
        purgedSize = heap.size();
    }
    heap.push_back(std::move(s));
    std::push_heap(heap.begin(), heap.end(), dueLater);
}

// Pops the timers due at `now` that began waiting before this frame.
void popDue(std::vector<std::shared_ptr<RoutineState>>& heap, double now, long long frame,
            std::vector<std::shared_ptr<RoutineState>>& ready, std::vector<std::shared_ptr<RoutineState>>& keep) {
    while (!heap.empty() && now >= heap.front()->due - dueTolerance(now)) {
        std::pop_heap(heap.begin(), heap.end(), dueLater);
        std::shared_ptr<RoutineState> s = std::move(heap.back());
        heap.pop_back();
        if (s->finished) continue;
        (frame > s->waitFrame ? ready : keep).push_back(std::move(s));
    }
}
}  // namespace

void Game::waitRoutine(std::shared_ptr<RoutineState> s) {
    switch (s->wait) {
        case WaitKind::NextFrame:
        case WaitKind::Until:
        case WaitKind::Object: st_->frameWaiters.push_back(std::move(s)); break;
        case WaitKind::FixedStep: st_->stepWaiters.push_back(std::move(s)); break;
        case WaitKind::Seconds: pushTimer(st_->gameTimers, st_->gameTimersPurged, std::move(s)); break;
        case WaitKind::RealSeconds: pushTimer(st_->realTimers, st_->realTimersPurged, std::move(s)); break;
        default: break;  // an awaiter of no known kind never goes on
    }
}

// Inline in the routine pass, which resumes most routines every frame; what
// ends a routine goes out of line.
[[gnu::always_inline]] inline bool Game::resumeOnce(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || !s->handle) return false;
    s->executing = true;
    s->wait = WaitKind::None;
    s->handle.resume();
    s->executing = false;
    if (s->handle.promise().error || s->stopRequested || s->handle.done()) [[unlikely]] return endAfterResume(s);
    return true;
}

bool Game::endAfterResume(const std::shared_ptr<RoutineState>& s) {
    if (std::exception_ptr& error = s->handle.promise().error) {
        std::exception_ptr err = std::exchange(error, nullptr);
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            reportError(s->owner, "routine", e.what());
        } catch (...) {
            reportError(s->owner, "routine", "unknown error");
        }
    }
    s->stopRequested = false;
    GameInternals::stopRoutine(s);
    return false;
}

void Game::resumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (resumeOnce(s)) waitRoutine(s);
}

bool Game::routineReady(const std::shared_ptr<RoutineState>& s) {
    switch (s->wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Until:
            try {
                return !s->condition || s->condition();
            } catch (const std::exception& e) {
                reportError(s->owner, "routine wait", e.what());
                GameInternals::stopRoutine(s);
            }
            return false;
        case WaitKind::Object:
            try {
                return !s->object || !s->object->keepWaiting();
            } catch (const std::exception& e) {
                reportError(s->owner, "routine wait", e.what());
                GameInternals::stopRoutine(s);
            }
            return false;
        default: return true;  // timers come here only once due
    }
}

void Game::runRoutines(bool fixedStepPass) {
    // Candidates go in start order; a condition is tested at its turn, so it
    // sees what the routines before it changed in this pass.
    auto& ready = st_->readyScratch;
    auto& others = st_->othersScratch;
    auto& keep = st_->keepScratch;
    auto& home = fixedStepPass ? st_->stepWaiters : st_->frameWaiters;
    ready.clear();
    others.clear();
    keep.clear();
    ready.swap(home);
    // The waiters mostly come back in start order. Those past the sorted run
    // (started or filed out of turn) join the due timers, which come in due
    // order and are few: that short list is sorted apart, and the two are taken
    // in turn by start order below.
    auto sortedEnd = std::is_sorted_until(ready.begin(), ready.end(), bySeq);
    if (sortedEnd != ready.end()) {
        others.assign(std::make_move_iterator(sortedEnd), std::make_move_iterator(ready.end()));
        ready.erase(sortedEnd, ready.end());
    }
    if (!fixedStepPass) {
        popDue(st_->gameTimers, time_, frame_, others, keep);
        popDue(st_->realTimers, realTime_, frame_, others, keep);
        for (auto& s : keep) waitRoutine(std::move(s));
        keep.clear();
    }
    if (others.size() > 1) std::sort(others.begin(), others.end(), bySeq);
    // A waiter that waits again on the list it came from stays in it, packed
    // to the front in start order; the others are filed where they wait. A
    // list's order counts only through the sort above, so the ones kept and
    // those filed during the pass may be joined either way.
    const auto staysHome = [fixedStepPass](WaitKind w) {
        return fixedStepPass ? w == WaitKind::FixedStep
                             : w == WaitKind::NextFrame || w == WaitKind::Until || w == WaitKind::Object;
    };
    std::size_t kept = 0;
    // Both lists hold distinct routines (one filing per wait), so taking the
    // lower start number of their heads gives the order of one sorted list.
    const std::size_t nReady = ready.size(), nOthers = others.size();
    for (std::size_t i = 0, j = 0; i < nReady || j < nOthers;) {
        // The states and frames of the routines ahead lie scattered over the
        // heap: ask for them while this one runs, the frame once its state is in.
        if (i + 8 < nReady) prefetchState(ready[i + 8].get());
        if (i + 4 < nReady) prefetchFrame(*ready[i + 4]);
        const bool fromReady = j == nOthers || (i < nReady && ready[i]->seq < others[j]->seq);
        std::shared_ptr<RoutineState>& s = fromReady ? ready[i++] : others[j++];
        if (s->finished) continue;
        bool due = !s->executing && (fixedStepPass ? physicsSteps_ > s->waitStep : frame_ > s->waitFrame);
        bool waits;
        if (due && (s->wait == WaitKind::NextFrame || routineReady(s))) waits = !s->finished && resumeOnce(s);
        else waits = !s->finished;
        if (!waits) continue;
        // Its place is behind those kept (or is theirs): a swap keeps a stopped
        // routine's last reference until the pass ends, as a copy would.
        if (fromReady && staysHome(s->wait)) ready[kept++].swap(s);
        else waitRoutine(std::move(s));
    }
    ready.resize(kept);
    others.clear();
    ready.insert(ready.end(), std::make_move_iterator(home.begin()), std::make_move_iterator(home.end()));
    home.clear();
    home.swap(ready);
}

}  // namespace engine
