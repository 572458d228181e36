#include "enemies/EnemyGun.h"

#include "enemies/EnemyBullet.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void EnemyGun::start() {
    template_ = engine::Resources::loadTemplate(colpo);
    invokeRepeating("spara", intervallo, intervallo);
}

void EnemyGun::spara() {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!template_ || !hero) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*template_);
    copy->setPosition(object().position());
    auto* b = copy->getComponent<EnemyBullet>();
    if (!b) return;
    const engine::Vector3 d = hero->object().position() - object().position();
    b->speed = speed;
    b->setDirection(d.x, d.y);
}

ENGINE_REGISTER_COMPONENT(EnemyGun, r) {
    r.field("colpo", &EnemyGun::colpo);
    r.field("intervallo", &EnemyGun::intervallo);
    r.field("speed", &EnemyGun::speed);
    r.method("spara", &EnemyGun::spara);
}
