#include "weapons/SpadaColliosion.h"

#include "enemies/EnemyGun.h"
#include "engine/physics3d.h"

void SpadaColliosion::onTriggerEnter(engine::Collider& other) {
    if (other.tag() != "EnemyTipe") return;
    // The answer is not used: the look-up is all this handler ever did.
    [[maybe_unused]] const bool isGun = other.getComponent<EnemyGun>() != nullptr;
}

ENGINE_REGISTER_COMPONENT(SpadaColliosion, r) {}
