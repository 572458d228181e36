#include "enemies/Animazione3d.h"

ENGINE_REGISTER_COMPONENT(Animazione3d, r) {
    r.field("colpiPrefabs", &Animazione3d::colpiPrefabs);
    r.field("listaEffettiStartColpo", &Animazione3d::listaEffettiStartColpo);
}
