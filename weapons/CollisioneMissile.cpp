#include "weapons/CollisioneMissile.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void CollisioneMissile::start() {
    // A copy bears its template's name with the engine's copy suffix (one
    // per generation of copying); the template name is what is left.
    std::string name = object().name();
    constexpr std::string_view clone = "(Clone)";
    while (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.erase(name.size() - clone.size());
    if (name.rfind(kNamePrefix, 0) != 0) name = kNamePrefix + name;
    object().setName(name);
}

void CollisioneMissile::setDirection(float x, float y) {
    direction = engine::Vector2{x, y}.normalized();
    const engine::Vector3 e = object().eulerAngles();
    object().setEulerAngles({e.x, e.y, std::atan2(y, x) * engine::kRad2Deg});
    isDirectionSet = true;
}

void CollisioneMissile::roateBullet() {
    const engine::Vector3 e = object().eulerAngles();
    const float a = e.z;
    const float mirrored = a > 0 ? 180 - a : (a < 0 ? -(a + 180) : -180.0f);
    object().setEulerAngles({e.x, e.y, mirrored});
}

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
    r.method("roateBullet", &CollisioneMissile::roateBullet);
}
