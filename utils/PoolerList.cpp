/*
 * Lists the children at start and passes requests by name to the matching child's pooler.
 */
#include "utils/PoolerList.h"

#include "engine/scene_object.h"
#include "utils/ObjectPoller.h"

void PoolerList::start() {
    listaPooler.clear();
    for (engine::SceneObject* child : object().children()) listaPooler.emplace_back(child);
    // The poolers rename their objects in their own start, so lookups wait until those names are
    // in place.
    invoke("updateName", 0.01f);
}

void PoolerList::updateName() { isUpdateName = !listaPooler.empty(); }

engine::SceneObject* PoolerList::getPoolObject(const std::string& namePool) const {
    if (namePool.empty() || !isUpdateName) return nullptr;
    for (const auto& child : listaPooler) {
        // The name is read at each request, so a later rename counts.
        if (!child || child->name() != namePool) continue;
        // The pooler of the child that matched, not the last one created.
        if (auto* p1 = child->getComponent<ObjectPoller1>()) return p1->getPooledObject();
        // A matching child with neither pooler does not end the search; the next child of that
        // name is tried.
        if (auto* p2 = child->getComponent<ObjectPoller2>()) return p2->getPooledObject();
    }
    return nullptr;
}

ENGINE_REGISTER_COMPONENT(PoolerList, r) {
    r.field("listaPooler", &PoolerList::listaPooler);
    r.field("isUpdateName", &PoolerList::isUpdateName);
    r.method("updateName", &PoolerList::updateName);
}
