#include "world/RespawnControl.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;
using engine::Vector3;

SceneObject* RespawnControl::getPosizionePiuVicina() const {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero || !hero->gameObject()) return nullptr;
    return getPosizionePiuVicina(hero->object().position());
}

SceneObject* RespawnControl::getPosizionePiuVicina(Vector3 heroAt) const {
    SceneObject* nearest = nullptr;
    float best = 0;
    for (const auto* point : {&respawn1, &respawn2, &respawn3, &respawn4, &respawn5, &respawn6, &respawn7, &respawn8}) {
        SceneObject* p = point->get();
        if (!p) continue;
        const Vector3 at = p->position();
        if (at.x > heroAt.x) continue;
        const float d = Vector3::distance(at, heroAt);
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    return nearest;
}

ENGINE_REGISTER_COMPONENT(RespawnControl, r) {
    r.field("respawn1", &RespawnControl::respawn1);
    r.field("respawn2", &RespawnControl::respawn2);
    r.field("respawn3", &RespawnControl::respawn3);
    r.field("respawn4", &RespawnControl::respawn4);
    r.field("respawn5", &RespawnControl::respawn5);
    r.field("respawn6", &RespawnControl::respawn6);
    r.field("respawn7", &RespawnControl::respawn7);
    r.field("respawn8", &RespawnControl::respawn8);
}
