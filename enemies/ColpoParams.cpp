/*
 * Hands out shot templates in turn by an index kept on the component, and remembers which one was
 * chosen. getColpo moves the turn, while the other getters read select_colpo, so a caller takes
 * the template first and then asks for its effect and speed.
 */
#include "enemies/ColpoParams.h"

#include "engine/scene_object.h"

engine::SceneObject* ColpoParams::getColpo() {
    // The stored turn may be one past the end: with three templates it runs 0, 1, 2, then 3, which
    // becomes 0 here on the next call.
    if (numeroColpo < 0 || numeroColpo >= static_cast<int>(listaColpi.size())) numeroColpo = 0;
    select_colpo = numeroColpo;
    if (listaColpi.empty()) return nullptr;
    engine::SceneObject* colpo = listaColpi[static_cast<std::size_t>(select_colpo)].get();
    // Without autoincrement the turn goes back to 0, so a preset numeroColpo serves one shot and
    // the first template follows.
    numeroColpo = autoincrement ? numeroColpo + 1 : 0;
    return colpo;
}

engine::SceneObject* ColpoParams::getColpoNoIncremnte() {
    if (select_colpo < 0 || select_colpo >= static_cast<int>(listaColpi.size())) {
        select_colpo = 0;
        numeroColpo = 0;
    }
    if (listaColpi.empty()) return nullptr;
    return listaColpi[static_cast<std::size_t>(select_colpo)].get();
}

engine::SceneObject* ColpoParams::getExpColpo() const {
    if (select_colpo < 0 || select_colpo >= static_cast<int>(expColpo.size())) return nullptr;
    return expColpo[static_cast<std::size_t>(select_colpo)].get();
}

float ColpoParams::getSpeedColpo() const {
    if (select_colpo < 0 || select_colpo >= static_cast<int>(speedColpi.size())) return 0;
    return speedColpi[static_cast<std::size_t>(select_colpo)];
}

ENGINE_REGISTER_COMPONENT(ColpoParams, r) {
    r.field("numeroColpo", &ColpoParams::numeroColpo);
    r.field("autoincrement", &ColpoParams::autoincrement);
    r.field("select_colpo", &ColpoParams::select_colpo);
    r.field("nomeAnimazione", &ColpoParams::nomeAnimazione);
    r.field("listaColpi", &ColpoParams::listaColpi);
    r.field("speedColpi", &ColpoParams::speedColpi);
    r.field("expColpo", &ColpoParams::expColpo);
}
