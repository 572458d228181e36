#include "weapons/CollisioneMissile.h"

#include <initializer_list>
#include <string>

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

engine::SceneObject* CollisioneMissile::getEsplosioneCorrispettivaAlColpo() const {
    // A template still bears its bare resource name: copies take the
    // folder prefix only when they start.
    const std::string& name = object().name();
    auto is = [&name](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == n) return true;
        return false;
    };
    if (is({"proiettile_super_rifle_laser_super2"})) return zStaticUtils::getListEsplosioniProiettili()->at(9).get();
    if (is({"laser_bullet_blue", "proiettile_super_rifle_laser", "proiettile_launcher_granade",
            "proiettile_rifle_double_laser", "proiettile_1_rifle_demolition"}))
        return zStaticUtils::getListEsplosioni150Euro()->at(1).get();
    if (is({"laser_bullet_red", "proiettile_machine_gun_331", "proiettile_rifle_laser"}))
        return zStaticUtils::getListEsplosioni150Euro()->at(0).get();
    if (is({"laser_bullet_yellow"})) return zStaticUtils::getListEsplosioni150Euro()->at(2).get();
    if (is({"green_super_fire_colpo"})) return zStaticUtils::getListEsplosioni150Euro()->at(3).get();
    // The grenades' explosion is also pooled with the hero's own pool by the
    // projectile's behaviour, which is still to come.
    if (is({"proiettile_pistol_granade", "proiettile_pistol_granade_super", "proiettile_bazooka"}))
        return zStaticUtils::getInstance_EslopsioniAll()->at(10).get();
    return nullptr;
}

ENGINE_REGISTER_COMPONENT(CollisioneMissile, r) {
    r.field("speed", &CollisioneMissile::speed);
    r.field("potenzaColpo", &CollisioneMissile::potenzaColpo);
    r.field("isPooledFrom", &CollisioneMissile::isPooledFrom);
    r.method("setIsPooledFrom", &CollisioneMissile::setIsPooledFrom);
    r.method("setIsRuotatoOnfireStartAxeRed", &CollisioneMissile::setIsRuotatoOnfireStartAxeRed);
}
