/*
 * Holds an enemy in its idle clip instead of walking while it is outside its range. configura
 * takes the controllers from efp, caches lower-case clip names and plays idle once. After that,
 * the two forms of verifica_se_idle_mode replace the walk clip with idle and return true when they
 * did so.
 */
#include "enemies/OnMeshVisibleRender.h"

#include "enemies/Animazione3d.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/scene_object.h"
#include "engine/text.h"

void OnMeshVisibleRender::awake() {
    // Only a gate prepared with the enemy in content knows its controller this early.
    if (isFirstLaunc && anim3d && enemyOutsideItsRange()) {
        playIdle();
        isFirstLaunc = false;
    }
}

void OnMeshVisibleRender::configura() {
    engine::SceneObject* enemy = efp.get();
    Animazione3d* a = enemy ? enemy->getComponent<Animazione3d>() : nullptr;
    // Without an Animazione3d nothing is stored and nothing is played.
    if (!a) return;
    anim3d = a;
    idle_name_anim = engine::toLowerAscii(a->idle);
    if (auto* brain = enemy->getComponent<z_enemyFollowPlayer>()) {
        enemyFollow = brain;
        walk_anim_lower = engine::toLowerAscii(a->walk);
        for (const std::string& n : a->nomiAnimazioni) lista_nomiAnimAttacco_lower.push_back(engine::toLowerAscii(n));
    }
    playIdle();
}

// Also false when no brain is known, so without one the walk clip is never replaced.
bool OnMeshVisibleRender::enemyOutsideItsRange() const {
    z_enemyFollowPlayer* brain = enemyFollow.get();
    return brain && !brain->iAmInRangeMaxMin();
}

// Callers must have made sure that anim3d is set.
void OnMeshVisibleRender::playIdle() { anim3d->olt_startAnimation_without_colpo(anim3d->idle_speed, anim3d->idle, false); }

bool OnMeshVisibleRender::verifica_se_idle_mode(const std::string& nameAnim) {
    if (!anim3d || !enemyOutsideItsRange()) return false;
    if (engine::toLowerAscii(nameAnim) != walk_anim_lower) return false;
    // Asks again with the idle name, which is answered false.
    playIdle();
    return true;
}

bool OnMeshVisibleRender::verifica_se_idle_mode() {
    if (!anim3d || !enemyOutsideItsRange()) return false;
    const std::string current = engine::toLowerAscii(anim3d->getCurrentAnimation());
    // Settled before playIdle can change the clip, so the result tells what was playing on entry.
    // With noOnEnable an idle clip is started again, yet the answer is still false.
    const bool walking = current == walk_anim_lower;
    // enemyFollow needs no test here: enemyOutsideItsRange is true only when it is set.
    if (enemyFollow->noOnEnable && current == idle_name_anim) playIdle();
    if (!walking) return false;
    playIdle();
    return true;
}

// True while the playing clip is one of the names in lista_nomiAnimAttacco_lower, whatever name is
// passed in. An empty list gives false.
bool OnMeshVisibleRender::is_nonE_InAttacco(const std::string& nomeAnimazione) const {
    (void)nomeAnimazione;
    if (!anim3d) return false;
    const std::string current = engine::toLowerAscii(anim3d->getCurrentAnimation());
    for (const std::string& n : lista_nomiAnimAttacco_lower)
        if (current == n) return true;
    return false;
}

ENGINE_REGISTER_COMPONENT(OnMeshVisibleRender, r) {
    r.field("efp", &OnMeshVisibleRender::efp);
    r.field("anim3d", &OnMeshVisibleRender::anim3d);
    r.field("enemyFollow", &OnMeshVisibleRender::enemyFollow);
    r.field("idle_name_anim", &OnMeshVisibleRender::idle_name_anim);
    r.field("lista_nomiAnimAttacco_lower", &OnMeshVisibleRender::lista_nomiAnimAttacco_lower);
    r.field("walk_anim_lower", &OnMeshVisibleRender::walk_anim_lower);
    r.field("isFirstLaunc", &OnMeshVisibleRender::isFirstLaunc);
    r.method("configura", &OnMeshVisibleRender::configura);
    r.method("is_nonE_InAttacco", &OnMeshVisibleRender::is_nonE_InAttacco);
}
