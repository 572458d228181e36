/*
 * Gathers the numbered crate generators one second after start and, when given a collider, has one
 * of them produce a crate. A request made before that search sees only what the scene listed, and
 * with an empty list it does nothing.
 */
#include "destruction/ListaGeneratoriCasse.h"

#include <cmath>
#include <string>

#include "destruction/CassaGenerator.h"
#include "engine/scene_object.h"

using engine::SceneObject;

void ListaGeneratoriCasse::start() { invoke("reperimentoConDelay", 1); }

void ListaGeneratoriCasse::reperimentoConDelay() {
    // With countMax 10 the names tried end in 0 to 9; gaps are skipped. Results are appended, so
    // entries already listed stay.
    for (int i = 0; i < countMax; ++i)
        if (SceneObject* g = SceneObject::find(kPrefix + std::to_string(i))) listaGeneratoriCassa.emplace_back(g);
}

SceneObject* ListaGeneratoriCasse::getGeneratoreMinorDistance(SceneObject* collider) const {
    if (!collider) return nullptr;
    const float x = collider->position().x;
    float best = 1000000;
    SceneObject* chosen = nullptr;
    SceneObject* first = nullptr;
    for (const auto& ref : listaGeneratoriCassa) {
        SceneObject* g = ref.get();
        if (!g) continue;
        if (!first) first = g;
        const float gx = g->position().x;
        // An equal x doesn't count as left: for a collider at 10 and generators at 4, 8 and 12,
        // the distances 6 and 2 compete and 8 wins.
        if (gx >= x) continue;
        const float d = std::fabs(x - gx);
        if (d < best) {
            best = d;
            chosen = g;
        }
    }
    return chosen ? chosen : first;
}

void ListaGeneratoriCasse::GeneraCassa(SceneObject* collider) {
    SceneObject* g = getGeneratoreMinorDistance(collider);
    if (!g) return;
    if (auto* gen = g->getComponent<CassaGenerator>()) gen->instanziaCassa();
}

ENGINE_REGISTER_COMPONENT(ListaGeneratoriCasse, r) {
    r.field("countMax", &ListaGeneratoriCasse::countMax);
    r.field("listaGeneratoriCassa", &ListaGeneratoriCasse::listaGeneratoriCassa);
    r.method("reperimentoConDelay", &ListaGeneratoriCasse::reperimentoConDelay);
}
