// Start-up, aiming, the fire sequence with its timers and the fire windows of an enemy gun.
#include "enemies/EnemyGun.h"

#include <cmath>

#include "enemies/SequenceContainerAnimator2dLista.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;

namespace {
constexpr const char* kEnemyGunHeroName = "Player";
constexpr int kEnemyGunWideNearness = 20;

// The lists parallel to lista_Nomi_Animazioni may be shorter than it; an index past the end leaves
// the entry's own default in place.
template <class T>
bool enemyGunHas(const std::vector<T>& list, std::size_t i) {
    return i < list.size();
}
}  // namespace

// ---------------------------------------------------------------- life and aiming

void EnemyGun::start() {
    // The order matters: the sequence must be built before
    // iniaziaSequenza_New_Animation_indipendente reads its first delay, and poolerList must be
    // found before aggiungiColpiAlPooler uses it. tempoRipartenzaColpi comes last and opens with a
    // pause when pauses are set.
    plr = zStaticUtils::getPlayer();
    poolerList = SceneObject::findWithTag(PoolerList::tag_pooler);
    initListaAnimazioni2d();
    if (enemyRefernce) animator = enemyRefernce->getComponent<engine::Animator>();
    player = SceneObject::find(kEnemyGunHeroName);
    if (fire_indipendentemente_dall_dstanzaz) distanza_NemicoFuoco = kEnemyGunWideNearness;
    iniaziaSequenza_New_Animation_indipendente();
    aggiungiColpiAlPooler();
    tempoRipartenzaColpi();
}

void EnemyGun::fixedUpdate() {
    if (!isExternControlFire) setDirectionGameOBject();
}

// Turns the arms by the angle of the line to the hero: a hero 3 right of and 3 above spriteArms
// gives atan2(3, 3), so 45 degrees.
void EnemyGun::setDirectionGameOBject() {
    if (!player || !spriteArms) return;
    const engine::Vector3 d = player->position() - spriteArms->position();
    zStaticUtils::rotateAngleZ(spriteArms, std::atan2(d.y, d.x) * engine::kRad2Deg);
}

// ---------------------------------------------------------------- fire sequence and timers

void EnemyGun::initListaAnimazioni2d() {
    // The names list sets the number of entries: with three names and two speeds, the third entry
    // keeps its default speed. A sequence that already exists is kept, so a second call, as from
    // reimpostaInizio, does not rebuild it.
    if (lista_Nomi_Animazioni.empty() || seq_container2d) return;
    auto lista2d = std::make_shared<SequenceContainerAnimator2dLista::List>();
    for (std::size_t i = 0; i < lista_Nomi_Animazioni.size(); ++i) {
        auto e = std::make_shared<SeqenceContainerAnimator2d>();
        e->nome_animazione = lista_Nomi_Animazioni[i];
        if (enemyGunHas(lista_speed_Animazioni, i)) e->speed_animazione = lista_speed_Animazioni[i];
        if (enemyGunHas(lista_Colpi, i)) e->colpoGO = lista_Colpi[i];
        if (enemyGunHas(lista_Posizione_Partenza_Colpo, i)) e->posizione_Partenza_Colpo = lista_Posizione_Partenza_Colpo[i];
        if (enemyGunHas(lista_Max_Ripetizioni, i)) e->max_Ripetizioni = lista_Max_Ripetizioni[i];
        if (enemyGunHas(lista_Tempi_Di_Ripartenza_animazioni, i))
            e->tempi_Di_Ripartenza_animazioni = lista_Tempi_Di_Ripartenza_animazioni[i];
        if (enemyGunHas(lista_speed_colpo, i)) e->speed_colpo = lista_speed_colpo[i];
        if (enemyGunHas(lista_tipo_fumo_start, i)) e->tipo_fumo_da_eseguire = lista_tipo_fumo_start[i];
        lista2d->push_back(std::move(e));
    }
    seq_container2d = std::make_shared<SequenceContainerAnimator2dLista>(std::move(lista2d));
}

// Arms the first shot with the delay of the entry read through the NoIncrement getter. A gun
// without animatiorFire gets no timer here; with pauses set, restartStopColpi starts it instead.
void EnemyGun::iniaziaSequenza_New_Animation_indipendente() {
    if (!animatiorFire) return;
    animatiorFire_anim = animatiorFire->getComponent<engine::Animator>();
    if (!seq_container2d) return;
    auto e = seq_container2d->getPrefabColpoDaSparareNoIncrement();
    if (!e) return;
    // Cancelling first keeps a single sparaColpo timer pending when content calls this again.
    cancelInvoke("sparaColpo");
    invoke("sparaColpo", e->tempi_Di_Ripartenza_animazioni);
}

// Hands the shot templates to the Quarnel on the pool object, skipping empty slots. With no pool
// object nothing is registered, and enemyGunCopy makes plain copies.
void EnemyGun::aggiungiColpiAlPooler() {
    if (!poolerList || lista_Colpi.empty()) return;
    auto* registry = poolerList->getComponent<Quarnel>();
    if (!registry) {
        engine::Log::error(describe() + ": the pool object carries no Quarnel");
        return;
    }
    for (const Ref<SceneObject>& t : lista_Colpi)
        if (t) registry->addPoolsFromGameoObject(t);
}

// One tick of the fire timer. The entry drawn here supplies the delay to the next tick and the
// fire animation; newFireEnemyBullet draws from the sequence again for the shot itself, so a tick
// that fires takes two draws.
void EnemyGun::sparaColpo() {
    if (!seq_container2d) return;
    auto e = seq_container2d->getPrefabColpoDaSparare();
    if (!e) {
        // An empty sequence has no entry 0: the timer ends here.
        engine::Log::error(describe() + ": the fire sequence has no entries");
        return;
    }
    // Re-armed before the tests below, so a blocked tick loses its shot but keeps the rhythm
    // going. Placed after them, the timer would die at the first failed test.
    cancelInvoke("sparaColpo");
    invoke("sparaColpo", e->tempi_Di_Ripartenza_animazioni);

    // An underwater gun needs a swimming hero; a missing plr blocks it as well.
    if (isUnderWater && !(plr && plr->getIsNuota())) return;
    if (isRipartenzaStop) return;
    if (!isInRangeUp()) return;
    if (!zStaticUtils::isVisibleSpriteRender(&object())) return;
    newFireEnemyBullet();
    playFireAnimation(*e);
}

void EnemyGun::playFireAnimation(const SeqenceContainerAnimator2d& entry) {
    // A gun without a fire animator still shoots, silently as to animation.
    if (!animatiorFire_anim) return;
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(entry.nome_animazione, animatiorFire_anim,
                                                                     entry.speed_animazione);
}

void EnemyGun::tempoRipartenzaColpi() {
    // Starts a pause and schedules its end; restartStopColpi schedules the next pause in turn.
    // With pausa_ripartenza_fuoco at 3, the gun is silent from 0 to 3 s, may fire from 3 to 6 s
    // and pauses again at 6 s.
    if (pausa_ripartenza_fuoco <= 0) return;
    isRipartenzaStop = true;
    invoke("restartStopColpi", pausa_ripartenza_fuoco);
}

void EnemyGun::restartStopColpi() {
    if (!seq_container2d) return;
    // Still in the pause: this step only draws and re-arms the fire timer.
    sparaColpo();
    // Cleared after sparaColpo, not before: that call must still meet the flag, or a shot could
    // leave at the very moment the pause ends.
    isRipartenzaStop = false;
    invoke("tempoRipartenzaColpi", pausa_ripartenza_fuoco);
}

void EnemyGun::reimpostaInizio() {
    // A gun that already has its animator counts as set up and is left alone.
    if (animator) return;
    poolerList = SceneObject::findWithTag(PoolerList::tag_pooler);
    initListaAnimazioni2d();
    if (enemyRefernce) animator = enemyRefernce->getComponent<engine::Animator>();
}

// ---------------------------------------------------------------- windows

bool EnemyGun::is_IN_RANGE_X() const {
    // Both limits are exclusive: a gun at x 100 with 60 on each side covers a hero between 40 and
    // 160. No hero means out of range.
    if (!player) return false;
    const float hx = player->position().x;
    const float x = object().position().x;
    return x - x_f_distance_l < hx && hx < x + x_f_distance_r;
}

bool EnemyGun::isInRangeUp() {
    if (rangeYUp == -1) return true;
    // The first check turns the two settings from distances around og_distance into fixed heights:
    // with it at y 10, 5 up and 3 down become 15 and 7. isFirstCheck stops a second conversion,
    // which would add the height again; later moves of og_distance are not followed.
    if (og_distance && !isFirstCheck) {
        const float y = og_distance->position().y;
        rangeYUp = y + rangeYUp;
        rangeYDown = y - rangeYDown;
        isFirstCheck = true;
    }
    // A bound moved to -1 or below never lets the gun fire.
    return rangeYUp > -1 && zStaticUtils::isInRangeUp(player, rangeYUp, rangeYDown);
}

bool EnemyGun::isCehckColpoFire() const { return !og_distance || og_distance->activeSelf(); }

// distanza_NemicoFuoco is doubled here: the default 18 reaches just under 36 units on either side,
// and the 20 that start sets for fire_indipendentemente_dall_dstanzaz just under 40.
bool EnemyGun::isVicini() const {
    if (!player) return false;
    return std::abs(player->position().x - object().position().x) < 2.0f * static_cast<float>(distanza_NemicoFuoco);
}

ENGINE_REGISTER_COMPONENT(EnemyGun, r) {
    // ---- settings
    r.field("x_f_distance_l", &EnemyGun::x_f_distance_l);
    r.field("x_f_distance_r", &EnemyGun::x_f_distance_r);
    r.field("rangeYUp", &EnemyGun::rangeYUp);
    r.field("rangeYDown", &EnemyGun::rangeYDown);
    r.field("pausa_ripartenza_fuoco", &EnemyGun::pausa_ripartenza_fuoco);
    r.field("isUnderWater", &EnemyGun::isUnderWater);
    r.field("lista_x_angle__y_dealy", &EnemyGun::lista_x_angle__y_dealy);
    r.field("lista_colpi_angle", &EnemyGun::lista_colpi_angle);
    r.field("isRotateByAngle", &EnemyGun::isRotateByAngle);
    r.field("og_distance", &EnemyGun::og_distance);
    r.field("isExternControlFire", &EnemyGun::isExternControlFire);
    r.field("animatiorFire", &EnemyGun::animatiorFire);
    r.field("speed", &EnemyGun::speed);
    r.field("EnemyBulletGo", &EnemyGun::EnemyBulletGo);
    r.field("spriteArms", &EnemyGun::spriteArms);
    r.field("nameAnimation", &EnemyGun::nameAnimation);
    r.field("enemyRefernce", &EnemyGun::enemyRefernce);
    r.field("positionFire", &EnemyGun::positionFire);
    r.field("nomeNemico", &EnemyGun::nomeNemico);
    r.field("fire_indipendentemente_dall_dstanzaz", &EnemyGun::fire_indipendentemente_dall_dstanzaz);
    r.field("lista_Nomi_Animazioni", &EnemyGun::lista_Nomi_Animazioni);
    r.field("lista_speed_Animazioni", &EnemyGun::lista_speed_Animazioni);
    r.field("lista_Colpi", &EnemyGun::lista_Colpi);
    r.field("lista_Posizione_Partenza_Colpo", &EnemyGun::lista_Posizione_Partenza_Colpo);
    r.field("lista_Max_Ripetizioni", &EnemyGun::lista_Max_Ripetizioni);
    r.field("lista_Tempi_Di_Ripartenza_animazioni", &EnemyGun::lista_Tempi_Di_Ripartenza_animazioni);
    r.field("lista_speed_colpo", &EnemyGun::lista_speed_colpo);
    r.field("lista_tipo_fumo_start", &EnemyGun::lista_tipo_fumo_start);
    r.field("distanza_NemicoFuoco", &EnemyGun::distanza_NemicoFuoco);
    // ---- timers and entry points for content
    r.method("sparaColpo", &EnemyGun::sparaColpo);
    r.method("tempoRipartenzaColpi", &EnemyGun::tempoRipartenzaColpi);
    r.method("restartStopColpi", &EnemyGun::restartStopColpi);
    // startVolley names these five as timers, so a renamed method has to change there too, both in
    // the cancel list and in kDelayed.
    r.method("colpoConRitardo1", &EnemyGun::colpoConRitardo1);
    r.method("colpoConRitardo2", &EnemyGun::colpoConRitardo2);
    r.method("colpoConRitardo3", &EnemyGun::colpoConRitardo3);
    r.method("colpoConRitardo4", &EnemyGun::colpoConRitardo4);
    r.method("colpoConRitardo5", &EnemyGun::colpoConRitardo5);
    r.method("initListaAnimazioni2d", &EnemyGun::initListaAnimazioni2d);
    r.method("iniaziaSequenza_New_Animation_indipendente", &EnemyGun::iniaziaSequenza_New_Animation_indipendente);
    r.method("aggiungiColpiAlPooler", &EnemyGun::aggiungiColpiAlPooler);
    r.method("newFireEnemyBullet", &EnemyGun::newFireEnemyBullet);
    r.method("setDirectionGameOBject", &EnemyGun::setDirectionGameOBject);
    r.method("reimpostaInizio", &EnemyGun::reimpostaInizio);
    r.method("oldFireEnemyBullet", &EnemyGun::oldFireEnemyBullet);
    r.method("playAnimation", &EnemyGun::playAnimation);
    r.method("stopAnimation", &EnemyGun::stopAnimation);
}
