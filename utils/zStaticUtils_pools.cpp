/*
 * Supplies scene objects either from a pool or as new copies, and searches pool and object lists
 * by name. The pooled variants take the registry component off the pooler object, look for a pool
 * bearing the template's name, and instantiate the template when no such pool turns up. The
 * object-list helpers build on one first-match lookup, which treats a null list as an empty one,
 * and the last method uses it to avoid loading a resource whose name the target list already has.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene_object.h"
#include "utils/Pool.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// The pool named like the template on the registry, or nullptr.
Pool* poolFor(const Quarnel& registry, const SceneObject& colpo) { return registry.ReturnPool(colpo.name()); }

}  // namespace

SceneObject* zStaticUtils::getPoolerList() {
    try {
        return SceneObject::findWithTag(PoolerList::tag_pooler);
    } catch (...) {
        return nullptr;
    }
}

SceneObject* zStaticUtils::istanziaNoPooler(const Ref<SceneObject>& colpo) { return SceneObject::instantiate(*colpo); }

// A missing pooler object leads to a plain copy, but a pooler object without a Quarnel throws,
// unlike in istanziaDaPooler_EXPLOSIONE2, which makes a copy in both cases.
SceneObject* zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(const Ref<SceneObject>& colpo,
                                                                      const Ref<SceneObject>& pooler) {
    const SceneObject& original = *colpo;
    if (SceneObject* holder = pooler.get()) {
        auto* registry = holder->getComponent<Quarnel>();
        if (!registry) throw engine::MissingReferenceError("the pooler object carries no Quarnel");
        // Once a pool matches, its answer is returned as it is; a null from Resurrect would not
        // fall through to instantiate.
        if (Pool* p = poolFor(*registry, original)) return p->Resurrect();
    }
    return SceneObject::instantiate(original);
}

SceneObject* zStaticUtils::istanziaDaPooler_EXPLOSIONE2(const Ref<SceneObject>& colpo, const Ref<SceneObject>& pooler) {
    const SceneObject& original = *colpo;
    if (SceneObject* holder = pooler.get())
        if (auto* registry = holder->getComponent<Quarnel>())
            if (Pool* p = poolFor(*registry, original)) return p->Resurrect();
    return SceneObject::instantiate(original);
}

SceneObject* zStaticUtils::istanziaDaPooler_EXPLOSIONE(const Ref<SceneObject>& colpo, const Ref<SceneObject>& pooler,
                                                       float position_x, float position_y, float position_z) {
    const SceneObject& original = *colpo;
    if (SceneObject* holder = pooler.get())
        if (auto* registry = holder->getComponent<Quarnel>())
            if (Pool* p = poolFor(*registry, original)) return p->Resurrect();
    SceneObject* copy = SceneObject::instantiate(original);
    copy->setPosition({position_x, position_y, position_z});
    return copy;
}

bool zStaticUtils::isListaPoolContainsName(const std::vector<std::shared_ptr<Pool>>* listaPool,
                                           const std::string& name) {
    if (!listaPool) return false;
    for (const auto& p : *listaPool)
        if (p && p->Name == name) return true;
    return false;
}

bool zStaticUtils::NMC_IS_LISTA_CONTAINS_NAME(const ObjectList* lista, const std::string& name) {
    return NMC_GET_GOBJECT_FROM_LIST(lista, name) != nullptr;
}

SceneObject* zStaticUtils::NMC_GET_GOBJECT_FROM_LIST(const ObjectList* lista, const std::string& name) {
    if (!lista) return nullptr;
    for (const auto& o : *lista)
        if (o && o->name() == name) return o.get();
    return nullptr;
}

SceneObject* zStaticUtils::NMC_GET_GOBJECT_FROM_LIST_OR_RETURN_GO(const ObjectList* lista, const std::string& name,
                                                                  const Ref<SceneObject>& GoNormal) {
    // GoNormal is consulted only after the lookup has failed, so its own value, null included,
    // then becomes the result.
    if (SceneObject* found = NMC_GET_GOBJECT_FROM_LIST(lista, name)) return found;
    return GoNormal.get();
}

void zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD(const std::string& resourceUrl, const ObjectList* listaDaControllare,
                                               ObjectList* listaACuiAggiungere) {
    if (resourceUrl.empty() || !listaDaControllare || !listaACuiAggiungere) return;
    for (const auto& o : *listaDaControllare) {
        // The check reads the target list as it grows. With names A, A, B in the control list, A
        // is loaded once, provided the loaded template is itself named A.
        if (!o || NMC_IS_LISTA_CONTAINS_NAME(listaACuiAggiungere, o->name())) continue;
        // A null from the load adds nothing, so the target list gains no empty entry and the loop
        // goes on with the next name.
        if (SceneObject* t = engine::Resources::loadTemplate(resourceUrl + "/" + o->name()))
            listaACuiAggiungere->emplace_back(t);
    }
}
