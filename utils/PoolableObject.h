#pragma once

class Quarnel;

// Implemented by a component of a pooled template that wants to hear about
// its pool; the pool looks for it on the template and calls it when present.
class PoolableObject {
public:
    virtual ~PoolableObject() = default;
    // Taken again from the pool.
    virtual void Resurrect() = 0;
    // Told the registry that owns its pool.
    virtual void SetPool(Quarnel* Pool) = 0;
    // True while handed out, false while in the pool.
    virtual void SetState(bool State) = 0;
    virtual bool GetState() = 0;
};
