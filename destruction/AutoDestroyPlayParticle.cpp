/*
 * Ties an object's life to its particle effect: both the first start and each later enable lead to
 * lanciaDistruggi, which schedules the removal after the effect's duration and plays it.
 */
#include "destruction/AutoDestroyPlayParticle.h"

#include "engine/particle_system.h"
#include "engine/scene_object.h"

void AutoDestroyPlayParticle::start() { lanciaDistruggi(); }

void AutoDestroyPlayParticle::onEnable() {
    // Before the first start this does nothing, because start() will launch the effect itself;
    // without the check the first run would be launched twice.
    if (hasStarted()) lanciaDistruggi();
}

void AutoDestroyPlayParticle::lanciaDistruggi() {
    engine::ParticleSystem* p = particle.get();
    if (!p) return;
    engine::SceneObject::destroy(gameObject(), p->duration);
    p->play();
}

ENGINE_REGISTER_COMPONENT(AutoDestroyPlayParticle, r) {
    r.field("particle", &AutoDestroyPlayParticle::particle);
    r.method("lanciaDistruggi", &AutoDestroyPlayParticle::lanciaDistruggi);
}
