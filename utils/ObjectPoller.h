#pragma once

#include <optional>

#include "utils/ObjectPooler.h"

// The cyclic poolers that content places under ten class names, ObjectPoller1
// to ObjectPoller10. The first two take the template's name at start, so that
// PoolerList finds them by that name, and each keeps its own `current`; the
// other eight are ObjectPoolers under another name and set ObjectPooler::current.
template <int N, bool TakesTemplateName = (N <= 2)>
class ObjectPoller;

template <int N>
class ObjectPoller<N, false> : public ObjectPooler {};

template <int N>
class ObjectPoller<N, true> : public engine::Component {
public:
    // The instance created last.
    static inline engine::Ref<ObjectPoller> current;

    engine::Ref<engine::SceneObject> pooledObject;
    int pulledAmount = 20;
    // Not consulted: the list never grows.
    bool willGrow = true;
    // Empty until start.
    std::optional<cyclic_pool::ObjectList> listPooledObject;

    void awake() override;
    void start() override;
    // nullptr before start.
    engine::SceneObject* getPooledObject();

private:
    int counter = 0;
};

using ObjectPoller1 = ObjectPoller<1>;
using ObjectPoller2 = ObjectPoller<2>;
using ObjectPoller3 = ObjectPoller<3>;
using ObjectPoller4 = ObjectPoller<4>;
using ObjectPoller5 = ObjectPoller<5>;
using ObjectPoller6 = ObjectPoller<6>;
using ObjectPoller7 = ObjectPoller<7>;
using ObjectPoller8 = ObjectPoller<8>;
using ObjectPoller9 = ObjectPoller<9>;
using ObjectPoller10 = ObjectPoller<10>;

extern template class ObjectPoller<1>;
extern template class ObjectPoller<2>;
