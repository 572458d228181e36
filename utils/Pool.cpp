#include "utils/Pool.h"

#include <algorithm>
#include <utility>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/AutoPool.h"
#include "utils/PoolableObject.h"
#include "utils/Quarnel.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// A free copy that has been destroyed, or is about to be at the end of the
// frame, must never be handed out again.
bool usable(const Ref<SceneObject>& o) { return o && !o->isDestroying(); }

PoolableObject* poolable(SceneObject& o) { return o.getComponent<PoolableObject>(); }

}  // namespace

Pool::Pool(Ref<SceneObject> object, int maxSize, int defaultSize, std::string name)
    : Name(std::move(name)), MaxSize(maxSize), DefaultSize(defaultSize), PooledObject(std::move(object)) {}

Quarnel* Pool::getParent() const { return Parent.get(); }

void Pool::Initialise(Quarnel& Master) {
    Parent = &Master;
    SceneObject& original = *PooledObject;
    auto* autoPool = original.getComponent<::AutoPool>();
    AutoPool = autoPool != nullptr;
    // Copies made later take the registry from the template.
    if (autoPool) autoPool->MasterPool = &Master;
    PoolableComponent = original.getComponent<PoolableObject>() != nullptr;
    Container = engine::Game::current().createObject(Name);
    Populate(DefaultSize, PopulateType::Set);
    Initialised = true;
}

void Pool::Populate() { Populate(DefaultSize, PopulateType::Set); }

void Pool::Populate(int Quantity) { Populate(Quantity, PopulateType::Set); }

void Pool::Populate(int Quantity, PopulateType Type) {
    int q = 0;
    if (Type == PopulateType::Add)
        q = Quantity;
    else if (Type == PopulateType::Set)
        q = std::max(Quantity - static_cast<int>(PoolContents.size()), 0);
    if (MaxSize > 0) q = std::min(q, MaxSize - q);
    SceneObject& original = *PooledObject;
    SceneObject* container = Container.checked();
    for (int i = 0; i < q; ++i) {
        SceneObject* copy = SceneObject::instantiate(original, original.position(), original.rotation(), container);
        if (PoolableComponent)
            if (PoolableObject* p = poolable(*copy)) p->SetPool(Parent.get());
        copy->setActive(false);
        PoolContents.emplace_back(copy);
    }
}

void Pool::Purge() {
    for (auto it = PoolContents.rbegin(); it != PoolContents.rend(); ++it) SceneObject::destroy(it->get());
    for (auto it = ResurrectedPoolContents.rbegin(); it != ResurrectedPoolContents.rend(); ++it)
        SceneObject::destroy(it->get());
    // Destruction takes effect at the end of the frame; entries on their way
    // out count as gone already.
    std::erase_if(PoolContents, [](const Ref<SceneObject>& o) { return !usable(o); });
}

bool Pool::Kill(const Ref<SceneObject>& Object) {
    SceneObject* o = Object.get();
    if (!o) return false;
    // A second return of a free copy would list it twice and hand it out twice.
    if (std::find(PoolContents.begin(), PoolContents.end(), Object) != PoolContents.end()) return true;
    if (MaxSize != 0 && static_cast<int>(PoolContents.size()) >= MaxSize) {
        SceneObject::destroy(o);
        return false;
    }
    try {
        o->setParent(Container.checked());
        if (PoolableComponent)
            if (PoolableObject* p = poolable(*o)) p->SetState(false);
        o->setActive(false);
        PoolContents.emplace_back(o);
        std::erase(ResurrectedPoolContents, Object);
        return true;
    } catch (const std::exception&) {
        engine::Log::warning("Object in pool '" + Name + "' was not unable to be killed. Was it destroyed externally?");
        return false;
    }
}

void Pool::Kill(const ObjectList& Objects) {
    for (const auto& o : Objects) Kill(o);
}

void Pool::KillAll() {
    // Kill removes entries, so walk a copy.
    ObjectList handedOut = ResurrectedPoolContents;
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it) Kill(*it);
}

SceneObject* Pool::Resurrect() {
    const SceneObject& original = *PooledObject;
    return take(original.position(), original.rotation());
}

SceneObject* Pool::Resurrect(float x, float y, float z) { return take({x, y, z}, PooledObject->rotation()); }

SceneObject* Pool::Resurrect(float x, float y, float z, float qx, float qy, float qz, float qw) {
    return take({x, y, z}, Quaternion(qx, qy, qz, qw));
}

SceneObject* Pool::newCopy(Vector3 position, Quaternion rotation) {
    SceneObject* copy = SceneObject::instantiate(*PooledObject, position, rotation, Container.checked());
    copy->setActive(true);
    if (PoolableComponent)
        if (PoolableObject* p = poolable(*copy)) {
            p->SetPool(Parent.get());
            p->SetState(true);
        }
    return copy;
}

// Shots and explosions end by switching themselves off and are never given
// back; without this every request after the stock ran out would make a copy.
void Pool::reclaimSwitchedOff() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ResurrectedPoolContents.size(); ++i) {
        Ref<SceneObject>& o = ResurrectedPoolContents[i];
        if (!usable(o)) continue;
        const bool roomLeft = MaxSize == 0 || static_cast<int>(PoolContents.size()) < MaxSize;
        if (!o->activeSelf() && roomLeft) {
            if (o->parent() != Container.get()) o->setParent(Container.checked());
            if (PoolableComponent)
                if (PoolableObject* p = poolable(*o)) p->SetState(false);
            PoolContents.push_back(std::move(o));
            continue;
        }
        if (kept != i) ResurrectedPoolContents[kept] = std::move(o);
        ++kept;
    }
    ResurrectedPoolContents.resize(kept);
}

SceneObject* Pool::take(Vector3 position, Quaternion rotation) {
    std::erase_if(PoolContents, [](const Ref<SceneObject>& o) { return !usable(o); });
    // One fruitless look per frame is enough: a burst of requests in one
    // frame would otherwise walk the growing handed-out list every time.
    if (PoolContents.empty()) {
        const long long frame = engine::Game::current().frameCount();
        if (frame != fruitlessReclaimFrame) {
            reclaimSwitchedOff();
            if (PoolContents.empty()) fruitlessReclaimFrame = frame;
        }
    }
    SceneObject* copy = nullptr;
    if (PoolContents.empty()) {
        copy = newCopy(position, rotation);
    } else {
        copy = PoolContents.front().get();
        PoolContents.erase(PoolContents.begin());
        copy->setPosition(position);
        copy->setRotation(rotation);
        copy->setActive(true);
        if (PoolableComponent)
            if (PoolableObject* p = poolable(*copy); p && !p->GetState()) p->Resurrect();
    }
    if (AutoPool)
        if (auto* a = copy->getComponent<::AutoPool>()) a->Initiate();
    ResurrectedPoolContents.emplace_back(copy);
    return copy;
}
