/*
 * Keeps the level areas near the current one active and switches the others off, by their index in
 * listArea. Empty slots are skipped.
 */
#include "world/z_GestioneListArea.h"

#include "engine/scene_object.h"

void z_GestioneListArea::settaAreaCorrente(int currentArea) {
    if (listArea.empty()) return;
    // Area 5 keeps 3 to 6 active. Area 0 gives a lower bound of -2, so 0 and 1 are on.
    const int lower = currentArea == 1 ? 0 : currentArea - 2;
    for (int i = 0; i < static_cast<int>(listArea.size()); ++i) {
        engine::SceneObject* area = listArea[static_cast<std::size_t>(i)].get();
        if (!area) continue;
        area->setActive(i <= currentArea + 1 && i >= lower);
    }
}

bool z_GestioneListArea::isCurrentAreaUgualeA0(int currentArea) {
    if (listArea.empty() || currentArea != 0) return false;
    // Two areas or fewer are left as they are.
    if (listArea.size() <= 2) return true;
    for (std::size_t i = 0; i < listArea.size(); ++i)
        if (engine::SceneObject* area = listArea[i].get()) area->setActive(i <= 1);
    return true;
}

ENGINE_REGISTER_COMPONENT(z_GestioneListArea, r) {
    r.field("listArea", &z_GestioneListArea::listArea);
    r.method("settaAreaCorrente", &z_GestioneListArea::settaAreaCorrente);
}
