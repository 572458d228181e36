// The shots of an enemy gun: the sequence's aimed or angled shot, the volley
// of delayed angled copies, and the single-shot form animation events call.
#include "enemies/EnemyGun.h"

#include <algorithm>

#include "enemies/EnemyBullet.h"
#include "enemies/SequenceContainerAnimator2dLista.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "shell/PrelodSounFx.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr const char* kEnemyGunSingleShotSound = "slow_end_plundix";
constexpr const char* kEnemyGunBrownEnemy = "marrone";

// A pooled copy when the registry keeps a pool of the template's name, a plain one otherwise.
SceneObject* enemyGunCopy(const Ref<SceneObject>& templ, const Ref<SceneObject>& pooler) {
    SceneObject* holder = pooler.get();
    return zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(
        templ, holder && holder->getComponent<Quarnel>() ? pooler : Ref<SceneObject>());
}
}  // namespace

void EnemyGun::newFireEnemyBullet() {
    // The x window is tested before the draw, so a hero outside it uses up no entry here.
    if (!player || !seq_container2d || !is_IN_RANGE_X()) return;
    auto s = seq_container2d->getPrefabColpoDaSparare();
    if (!s) return;
    if (!s->colpoGO) {
        engine::Log::error(describe() + ": a fire-sequence entry has no shot template");
        return;
    }
    SceneObject* shot = enemyGunCopy(s->colpoGO, poolerList);
    auto* bullet = shot->getComponent<EnemyBullet>();
    if (!bullet) {
        engine::Log::error(describe() + ": the shot '" + shot->name() + "' carries no EnemyBullet");
        return;
    }
    if (animator) {
        animator->playInFixedTime(s->nome_animazione);
        animator->speed = s->speed_animazione;
    }
    shot->setPosition(object().position());
    // Taken from the gun's own position, before the shot moves to its marker. With the gun at (0,
    // 0), the hero at (10, 0) and the marker at (1, 2), the shot leaves the marker along (10, 0),
    // parallel to the line from gun to hero.
    const Vector3 d = player->position() - shot->position();
    if (SceneObject* marker = s->posizione_Partenza_Colpo.get()) {
        shot->setPosition(marker->position());
        if (s->tipo_fumo_da_eseguire) {
            SceneObject* smoke = enemyGunCopy(s->tipo_fumo_da_eseguire, poolerList);
            if (auto* sound = smoke->getComponent<PrelodSounFx>()) sound->restartSound();
            smoke->setPosition(marker->position());
        }
    }
    bullet->speed = s->speed_colpo;
    // Aimed shots end here; a volley follows only a shot that takes the gun's angle.
    if (!isRotateByAngle) {
        bullet->setDirection(d.x, d.y);
        return;
    }
    bullet->setRotation(object().eulerAngles().z);
    if (!lista_x_angle__y_dealy.empty()) startVolley(*shot);
}

// Keeps one inactive copy of the shot as the source and sets one timer per element, up to five.
// With seven elements lista_colpi_angle gets seven references to that one copy, but the last two
// get no timer. An old timer left running would take its angle and source from the new volley.
void EnemyGun::startVolley(SceneObject& shot) {
    // A newer volley replaces the one still pending, its copy included.
    for (const char* n : {"colpoConRitardo1", "colpoConRitardo2", "colpoConRitardo3", "colpoConRitardo4", "colpoConRitardo5"})
        cancelInvoke(n);
    endVolley();
    SceneObject* copy = SceneObject::instantiate(shot);
    copy->setActive(false);
    if (auto* b = copy->getComponent<EnemyBullet>()) {
        // The copy is only a source for the delayed ones: it must not end itself meanwhile.
        b->canceInvokeAutodestroy();
        b->speed = shot.getComponent<EnemyBullet>()->speed;
    }
    bulletCopy = copy;
    static constexpr const char* kDelayed[kVolleyMax] = {"colpoConRitardo1", "colpoConRitardo2", "colpoConRitardo3",
                                                         "colpoConRitardo4", "colpoConRitardo5"};
    for (std::size_t i = 0; i < lista_x_angle__y_dealy.size(); ++i) {
        lista_colpi_angle.emplace_back(copy);
        if (i < kVolleyMax) invoke(kDelayed[i], lista_x_angle__y_dealy[i].y);
    }
}

// Also runs with no volley pending, when it finds nothing to destroy. The list goes together with
// the copy, since its elements refer to it.
void EnemyGun::endVolley() {
    lista_colpi_angle.clear();
    if (SceneObject* old = bulletCopy.get()) SceneObject::destroy(old);
    bulletCopy = nullptr;
}

void EnemyGun::istanziaColpo(int numerColpo) {
    // The empty test also protects the index computed at the end: there a size of 0 minus 1 would
    // wrap to a huge unsigned value.
    if (lista_x_angle__y_dealy.empty() || !positionFire || numerColpo < 0) return;
    const auto n = static_cast<std::size_t>(numerColpo);
    // The third and fifth delayed shots replay the fire animation and smoke, and each draws an
    // entry from the sequence sparaColpo also uses.
    if (numerColpo == 2 || numerColpo == 4) {
        if (auto t = seq_container2d ? seq_container2d->getPrefabColpoDaSparare() : nullptr) {
            playFireAnimation(*t);
            if (SceneObject* marker = t->posizione_Partenza_Colpo.get(); marker && t->tipo_fumo_da_eseguire)
                SceneObject::instantiate(*t->tipo_fumo_da_eseguire)->setPosition(marker->position());
        }
    }
    if (n < lista_x_angle__y_dealy.size() && n < lista_colpi_angle.size()) {
        if (SceneObject* source = lista_colpi_angle[n].get()) {
            const float sourceSpeed = source->getComponent<EnemyBullet>() ? source->getComponent<EnemyBullet>()->speed : 0;
            SceneObject* copy = SceneObject::instantiate(*source);
            copy->setActive(true);
            const Vector3 at = positionFire->position();
            copy->setPosition({at.x, at.y, 0});
            if (auto* b = copy->getComponent<EnemyBullet>()) {
                // A fresh life brings the bullet's template speed back; the volley keeps the shot's.
                b->speed = sourceSpeed;
                // The gun's angle is read when the copy leaves, so it follows a gun that has
                // turned since the first shot: 90 degrees with x at -15 gives 75.
                b->setRotation(object().eulerAngles().z + lista_x_angle__y_dealy[n].x);
            }
        }
    }
    // Only the first five elements run, so the volley ends with the last of them.
    const std::size_t last = std::min<std::size_t>(lista_x_angle__y_dealy.size(), kVolleyMax) - 1;
    // Three elements make index 2 the last, seven make it 4. endVolley empties the list, so a
    // lower index with a longer delay than this one then finds no source and fires nothing.
    if (n == last) endVolley();
}

// A single shot outside the sequence: it uses EnemyBulletGo and speed, tests no window and takes
// no pooled copy. The direction is again measured from the gun's position, before the move to
// positionFire.
void EnemyGun::oldFireEnemyBullet() {
    if (!player || !EnemyBulletGo) return;
    SceneObject* shot = SceneObject::instantiate(*EnemyBulletGo);
    engine::SoundManager::playEffect(kEnemyGunSingleShotSound);
    playAnimation();
    shot->setPosition(object().position());
    const Vector3 d = player->position() - shot->position();
    if (positionFire) shot->setPosition(positionFire->position());
    auto* bullet = shot->getComponent<EnemyBullet>();
    if (!bullet) {
        engine::Log::error(describe() + ": the shot '" + shot->name() + "' carries no EnemyBullet");
        return;
    }
    bullet->speed = speed;
    playAudioInBaseAlNemico(shot);
    bullet->setDirection(d.x, d.y);
}

void EnemyGun::playAnimation() {
    // Uses the animator found through enemyRefernce, not the one of animatiorFire that
    // playFireAnimation drives.
    if (animator) animator->playInFixedTime(nameAnimation);
}

void EnemyGun::stopAnimation() {
    if (animator) animator->stopPlayback();
}

void EnemyGun::playAudioInBaseAlNemico(const Ref<SceneObject>& bullet) {
    // An exact match on the name; for other enemies this does nothing.
    if (nomeNemico != kEnemyGunBrownEnemy || !bullet) return;
    if (auto* b = bullet->getComponent<EnemyBullet>()) b->playAudioInBaseAlNemico(kEnemyGunBrownEnemy);
}
