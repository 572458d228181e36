/*
 * Splits making a crate in two: instanziaCassa only starts a timer, and CreazioneCassa does the
 * work when it runs out, placing smoke and crate above the mark.
 */
#include "destruction/CassaGenerator.h"

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

void CassaGenerator::instanziaCassa() { invoke("CreazioneCassa", delayCreation); }

void CassaGenerator::CreazioneCassa() {
    // Read after the delay, so a mark that has moved meanwhile gives the new place.
    const engine::Vector3 p = posizioneCassa.checked()->position();
    if (fumoCassaCreazione)
        SceneObject::instantiate(*fumoCassaCreazione, {p.x, p.y + 1, p.z}, fumoCassaCreazione->rotation());
    // The two scene strings form the resource name, by default "Cassa/CassaGiusta".
    SceneObject* cassa = zStaticUtils::getResourceGameobjectName(baseUrlCassa + "/" + CassaGiusta);
    if (!cassa) throw engine::MissingReferenceError("no crate template " + baseUrlCassa + "/" + CassaGiusta);
    // With the mark at y 3 the smoke appears at y 4 and the crate at y 5.5. The crate's z is 0
    // whatever the mark's depth, while the smoke keeps that depth.
    SceneObject::instantiate(*cassa, {p.x, p.y + 2.5f, 0}, cassa->rotation());
}

ENGINE_REGISTER_COMPONENT(CassaGenerator, r) {
    r.field("fumoCassaCreazione", &CassaGenerator::fumoCassaCreazione);
    r.field("baseUrlCassa", &CassaGenerator::baseUrlCassa);
    r.field("CassaGiusta", &CassaGenerator::CassaGiusta);
    r.field("posizioneCassa", &CassaGenerator::posizioneCassa);
    r.field("delayCreation", &CassaGenerator::delayCreation);
    r.method("instanziaCassa", &CassaGenerator::instanziaCassa);
    r.method("CreazioneCassa", &CassaGenerator::CreazioneCassa);
}
