#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

class Quarnel;

// Add makes the given number of copies; Set makes copies until the free list
// holds the given number.
enum class PopulateType { Add = 0, Set = 1 };

// Ready copies of one template, named after it. A copy is either free
// (inactive, in PoolContents) or handed out (in ResurrectedPoolContents).
// Operations that meet a missing template or container throw
// engine::MissingReferenceError; the registry turns that into its messages.
class Pool {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    std::string Name;
    // Cap of Populate and Kill; 0: no cap.
    int MaxSize = 100;
    // Copies made in advance.
    int DefaultSize = 15;
    engine::Ref<engine::SceneObject> PooledObject;
    bool Initialised = false;
    // An empty scene object named after the pool, parent of every copy.
    engine::Ref<engine::SceneObject> Container;
    ObjectList PoolContents;
    ObjectList ResurrectedPoolContents;

    Pool() = default;
    Pool(engine::Ref<engine::SceneObject> object, int maxSize, int defaultSize, std::string name);

    void Initialise(Quarnel& Master);

    // Set to DefaultSize.
    void Populate();
    void Populate(int Quantity);
    // The cap keeps the smaller of Quantity and MaxSize - Quantity (not
    // MaxSize less the free copies): 60 added to a pool capped at 100 makes 40.
    void Populate(int Quantity, PopulateType Type);
    // Destroys every copy, free and handed out; the record stays.
    void Purge();

    // Back to the free list; false for a missing object, and for one that a
    // full free list destroys instead.
    bool Kill(const engine::Ref<engine::SceneObject>& Object);
    void Kill(const ObjectList& Objects);
    // Every handed-out copy, last to first.
    void KillAll();

    // An active copy, at the template's placement or the given one. With no
    // free copy, handed-out copies that have been switched off come back
    // first; a new copy is made only when there is none.
    engine::SceneObject* Resurrect();
    engine::SceneObject* Resurrect(float x, float y, float z);
    engine::SceneObject* Resurrect(float x, float y, float z, float qx, float qy, float qz, float qw);

    bool hasPoolableComponent() const { return PoolableComponent; }
    bool hasAutoPool() const { return AutoPool; }
    Quarnel* getParent() const;

private:
    engine::SceneObject* take(engine::Vector3 position, engine::Quaternion rotation);
    engine::SceneObject* newCopy(engine::Vector3 position, engine::Quaternion rotation);
    void reclaimSwitchedOff();

    bool PoolableComponent = false;
    engine::Ref<Quarnel> Parent;
    bool AutoPool = false;
    long long fruitlessReclaimFrame = -1;
};
