#include "enemies/Autoregnerate.h"

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

bool Autoregnerate::isEnemyDistrutti() const {
    if (listaNemici.empty()) return true;
    for (const engine::Ref<engine::SceneObject>& wrapper : listaNemiciIstanziati)
        if (wrapper && zStaticUtils::getFirstChild(wrapper)) return false;
    return true;
}

ENGINE_REGISTER_COMPONENT(Autoregnerate, r) {
    r.field("listaNemici", &Autoregnerate::listaNemici);
    r.field("listaNemiciIstanziati", &Autoregnerate::listaNemiciIstanziati);
    r.method("isEnemyDistrutti", &Autoregnerate::isEnemyDistrutti);
}
