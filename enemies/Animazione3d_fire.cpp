// The fire sequence of a 3D enemy and the shots it fires.
#include <exception>

#include "enemies/Animazione3d.h"
#include "enemies/ColpoSpecial.h"
#include "enemies/EnemyBullet.h"
#include "enemies/MultiEnemyBullet.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/AttivaDeattivaTime.h"
#include "utils/ObjectOffset.h"
#include "utils/Pool.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

namespace {

// Reads one of the parallel per-attack lists by value. An index past the end gives the fallback,
// by default a value-initialised T (0 for a number, an empty string), so a list shorter than
// colpiPrefabs is allowed: with three attacks and two speeds, the third attack gets speed 0.
template <class T>
T anim3dListAt(const std::vector<T>& v, std::size_t i, T fallback = {}) {
    return i < v.size() ? v[i] : fallback;
}

}  // namespace

// One entry per attack, from a fresh list each time: a behaviour that builds
// the sequence again must not add a second set of entries.
void Animazione3d::InitSequenzaColpi() {
    listaSequenza->clear();
    // colpiPrefabs alone sets the number of entries; surplus items in the other lists are ignored.
    for (std::size_t i = 0; i < colpiPrefabs.size(); ++i) {
        auto e = std::make_shared<SequenceFireEnemy>();
        e->sequenzaMax = anim3dListAt(quanteVolte, i);
        e->prefabColpoNemico = colpiPrefabs[i];
        e->nomeAnimazioneAssociata = anim3dListAt(nomiAnimazioni, i);
        e->speedAnimazioneAssociata = anim3dListAt(speedAnimazioni, i);
        e->tempoDiRipetizione = anim3dListAt(listatempoDiRipetizione, i);
        e->delayStartColpo = anim3dListAt(listaDelayStartColpo, i);
        e->isColpoFire = anim3dListAt(listaIscColpoFire, i) != 0;
        e->effectStartColpo = anim3dListAt(listaEffettiStartColpo, i);
        e->posizionePartenzaColpo = anim3dListAt(listaPosizionePartenzeColpo, i);
        listaSequenza->push_back(std::move(e));
    }
    // A new container replaces the old one together with any progress it kept. Until this has run,
    // sparaColpoNemico and sparoStartAfterIpoteticoDelay return without doing anything.
    sequenceContainer = std::make_unique<SequenceFireEnemyContainer>(listaSequenza);
}

// Asks the container for the next entry only to learn its delay. The timed call carries no entry,
// so the shot itself is looked up later by the current animation's name.
void Animazione3d::sparaColpoNemico() {
    if (!sequenceContainer) return;
    auto entry = sequenceContainer->getPrefabColpoDaSparare();
    if (!entry) return;
    // Drops a shot that is still waiting, so at most one is pending.
    cancelInvoke(kShotCall);
    invoke(kShotCall, entry->delayStartColpo);
}

// Tests the hero against a window around this object, with both horizontal edges excluded: at x
// 100 with distances 30 (left) and 20 (right), he must stand between 70 and 120. A missing hero
// fails the test, while a missing og_distance adds no condition.
bool Animazione3d::heroInFireWindow() const {
    const float x = object().position().x;
    const float left = x - x_f_distance_l;
    const float right = x + x_f_distance_r;
    CharacterMove* hero = player.get();
    if (!hero) return false;
    const engine::Ref<engine::SceneObject> heroObject = &hero->object();
    const float hx = heroObject->position().x;
    if (!(left < hx && hx < right)) return false;
    if (!zStaticUtils::isInRangeUp(heroObject, y_f_distan_up, y_f_distan_down)) return false;
    if (engine::SceneObject* gate = og_distance.get())
        if (!gate->activeInHierarchy()) return false;
    return true;
}

// Fires the attack that matches the current animation: close-range barrier first, then the window
// test, the lookup, the copy and the launch. Each failed step ends the call quietly.
void Animazione3d::sparoStartAfterIpoteticoDelay() {
    if (!sequenceContainer) return;
    // Runs before the window test, so the barrier can come up even when the hero is out of firing
    // range.
    azionaColpoLittleDistance();
    // The vertical window becomes absolute around goYpsilon once.
    if (y_f_distan_down != -1 && !isCalculateYDistance)
        if (engine::SceneObject* ref = goYpsilon.get()) {
            const float y = ref->position().y;
            // Turns distances into world heights: with the reference at y 50, down 10 and up 20
            // become 40 and 70. The flag is vital, since a second pass would take 40 for a
            // distance. A down value of -1 leaves both limits as they are.
            y_f_distan_down = y - y_f_distan_down;
            y_f_distan_up = y + y_f_distan_up;
            isCalculateYDistance = true;
        }
    if (!heroInFireWindow()) return;
    auto entry = sequenceContainer->getColpoDaSparareInBaseAlNomedellAnimazione(currentAnimationName);
    if (!entry) return;
    engine::SceneObject* shotTemplate = entry->prefabColpoNemico.get();
    if (!shotTemplate) return;
    engine::SceneObject* copy = makeShotCopy(*shotTemplate);
    if (!copy) return;
    // The component on the copy decides the path: a bullet is aimed and launched, while another
    // kind of shot is handled further only for a boss.
    if (copy->getComponent<EnemyBullet>()) {
        launchBullet(*copy, *entry, *shotTemplate);
        return;
    }
    engine::SceneObject* e = enemyFollowPlayer.get();
    auto* brain = e ? e->getComponent<z_enemyFollowPlayer>() : nullptr;
    if (!brain || !brain->isBoss) return;
    // The muzzle position is set before isLeftFromPlayer runs, so that call finds the shot already
    // placed.
    if (engine::SceneObject* muzzle = entry->posizionePartenzaColpo.get()) copy->setPosition(muzzle->position());
    if (auto* special = copy->getComponent<ColpoSpecial>()) special->isLeftFromPlayer();
}

engine::SceneObject* Animazione3d::makeShotCopy(engine::SceneObject& shotTemplate) const {
    // A special shot places itself by the hero, so it is never a pooled copy.
    if (!listaPooler || shotTemplate.getComponent<ColpoSpecial>()) return engine::SceneObject::instantiate(shotTemplate);
    return zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(&shotTemplate, listaPooler);
}

// Needs a copy that carries EnemyBullet and a hero who exists, because both are used unchecked;
// the caller has established both by this point.
void Animazione3d::launchBullet(engine::SceneObject& copy, const SequenceFireEnemy& entry,
                                engine::SceneObject& shotTemplate) {
    EnemyBullet* bullet = copy.getComponent<EnemyBullet>();
    engine::SceneObject* muzzle = entry.posizionePartenzaColpo.get();
    // A shot without a muzzle still leaves, from where the copy was made.
    try {
        // Caught just below, so a missing muzzle ends in a logged warning and the launch goes on.
        if (!muzzle) throw engine::MissingReferenceError("the attack has no muzzle object");
        copy.setPosition(muzzle->position());
    } catch (const std::exception& err) {
        engine::Log::warning(describe() + ": placing the shot at its muzzle: " + err.what());
    }
    bullet->enemyFPlayer = enemyFollowPlayer;
    const engine::Vector3 hero = player->object().position();
    const engine::Vector3 at = copy.position();
    // The aim is the plain difference from shot to hero, not normalised here: a hero at (10, 5)
    // and a shot at (40, 25) give (-30, -20). It must follow the placement above, or it would be
    // measured from where the copy was made.
    const float dx = hero.x - at.x;
    const float dy = hero.y - at.y;
    // Repeats the placement with z 0, since the first one took over the muzzle's own z.
    if (muzzle) copy.setPosition({muzzle->position().x, muzzle->position().y, 0});
    expEffettivaStartColpo();
    // Takes the speed from the template again, because a pooled copy can still carry the value of
    // an earlier flight.
    if (auto* own = shotTemplate.getComponent<EnemyBullet>()) bullet->speed = own->speed;
    if (auto* multi = copy.getComponent<MultiEnemyBullet>()) multi->enemyAnim3dSet = enemyFollowPlayer;
    if (enemyFollowPlayer)
        bullet->setDirectionWithEnemy(dx, dy, enemyFollowPlayer);
    else
        bullet->setDirection(dx, dy);
}

// Shows the muzzle effect of the current attack. With an enemy set, its renderer must exist and be
// visible; without one that check is skipped.
void Animazione3d::expEffettivaStartColpo() {
    if (engine::SceneObject* e = enemyFollowPlayer.get()) {
        auto* r = e->getComponent<engine::Renderer>();
        if (!r || !r->isVisible()) return;
    }
    if (!sequenceContainer) return;
    auto entry = sequenceContainer->getColpoDaSparareInBaseAlNomedellAnimazione(currentAnimationName);
    if (!entry) return;
    engine::SceneObject* effectTemplate = entry->effectStartColpo.get();
    if (!effectTemplate) return;
    engine::SceneObject* effect = nullptr;
    if (engine::SceneObject* pooler = listaPooler.get())
        if (auto* registry = pooler->getComponent<Quarnel>())
            if (Pool* pool = registry->ReturnPool(effectTemplate->name())) {
                effect = pool->Resurrect();
                if (effect)
                    if (auto* sound = effect->getComponent<PrelodSounFx>()) sound->restartSound();
            }
    if (!effect) effect = engine::SceneObject::instantiate(*effectTemplate);
    if (!effect) return;
    auto* offset = effect->getComponent<ObjectOffset>();
    // An effect with ObjectOffset is placed relative to the enemy, its x offset depending on the
    // facing (1 without a brain). Otherwise it goes to the muzzle at z -8, and with no muzzle it
    // stays where it is.
    if (offset && EnemyPoition) {
        engine::SceneObject& own = *EnemyPoition;
        auto* brain = own.getComponent<z_enemyFollowPlayer>();
        const int facing = brain ? brain->getRotateLeft_or_right() : 1;
        effect->setPosition({own.position().x + offset->getX(facing), own.position().y + offset->y_offset,
                             effect->position().z + offset->z_offset});
    } else if (engine::SceneObject* muzzle = entry->posizionePartenzaColpo.get()) {
        effect->setPosition({muzzle->position().x, muzzle->position().y, -8});
    }
}

// Hands the shot and effect lists to the loader by address. Run it before InitSequenzaColpi: the
// sequence copies its entries, so later changes to these lists do not reach one already built.
void Animazione3d::riempiListaColpiNemiciDelQuadro() {
    if (resourceUrl.empty()) return;
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD(resourceUrl, &colpiPrefabs, &listaColpiPrecaricati);
    zStaticUtils::NMC_ADD_RES_L_CONTROL_L_ADD(resourceUrl, &listaEffettiStartColpo, &listaEsplosioniPrecaricate);
}

// Preloads sounds through the shot templates themselves, so no copy has to be made first; empty
// slots and shots without EnemyBullet are passed over.
void Animazione3d::caricaColpiSound_preLoadSoundFx() {
    for (const engine::Ref<engine::SceneObject>& shot : colpiPrefabs) {
        engine::SceneObject* shotTemplate = shot.get();
        if (!shotTemplate) continue;
        if (auto* bullet = shotTemplate->getComponent<EnemyBullet>()) bullet->precaricaSuonoStringaDaResources();
    }
}

// Raises the close-range barrier, but only while the holder's cycler reports isAttivo. The
// holder's first child is looked up anew each time and kept in barriera.
void Animazione3d::azionaColpoLittleDistance() {
    engine::SceneObject* holder = colpoLittleDistance.get();
    if (!holder || !enemyFollowPlayer) return;
    auto* cycler = holder->getComponent<AttivaDeattivaTime>();
    if (!cycler || !cycler->isAttivo) return;
    cycler->timeRiattivaFunc();
    barriera = zStaticUtils::getFirstChild(holder);
    if (engine::SceneObject* b = barriera.get()) b->setActive(true);
}

void Animazione3d::disattivaBarriera() {
    // Switches off the whole holder, not just the child that was raised.
    if (engine::SceneObject* holder = colpoLittleDistance.get())
        if (enemyFollowPlayer) holder->setActive(false);
}
