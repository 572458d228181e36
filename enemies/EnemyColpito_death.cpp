// The death sequence of an enemy: gem, battery, key and coin drops, blood,
// the oxygen bubble, the death effect, removal and the camera-gate recount;
// a boss stays, stops and plays its death animation instead.
#include <cctype>
#include <span>
#include <string>
#include <string_view>

#include "destruction/AzionaExploded2d.h"
#include "destruction/CircularExp.h"
#include "destruction/ExplosionThread.h"
#include "destruction/WoodsCrash.h"
#include "enemies/Animazione3d.h"
#include "enemies/EnemyColpito.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/ObjectOffset.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/CameraSecurity.h"
#include "world/DistanceController.h"

namespace {

constexpr const char* kDeathCoinYellow = "CoinsYellow";
constexpr const char* kDeathCoinSilver = "CoinARGENTO";
constexpr const char* kDeathCoinPlatinum = "CoinPLATINO";
constexpr const char* kDeathLaserKey = "Key/key_laser_red";
constexpr const char* kDeathKillSound = "ninja_uno";
constexpr const char* kDeathBloodSound = "blood_splat_1";
// Every third death effect among ordinary enemies plays the kill sound.
constexpr int kDeathKillSoundEvery = 3;
// A flying enemy's blade-kill coin in world 3 is raised this much while the hero swims.
constexpr float kDeathSwimCoinRise = 4;
constexpr float kDeathOxygenRise = 2;

// Plays a clip of the content by name once; nothing when the content lacks it.
void deathPlayClip(std::string_view name, float delay = 0) {
    // Loading by name may give nothing, and the death then goes on silently. The clip is
    // registered before it is played.
    auto clip = engine::Resources::load<engine::AudioClip>(name);
    if (!clip) return;
    engine::SoundManager::registerEffect(clip);
    engine::SoundManager::playEffect(clip, false, delay);
}

// A copy of a coin template, named when a name is given; none when the content lacks it.
engine::SceneObject* deathCoinCopy(const char* path, const std::string* name) {
    // The template itself is left untouched; only the copy is renamed. Callers must expect a null
    // result, which deathPlace and deathHide accept.
    engine::SceneObject* original = zStaticUtils::getResourceGameobjectName(path);
    if (!original) return nullptr;
    engine::SceneObject* coin = engine::SceneObject::instantiate(*original);
    if (name) coin->setName(*name);
    return coin;
}

void deathPlace(engine::SceneObject* o, engine::Vector3 at) {
    if (o) o->setPosition(at);
}

void deathHide(engine::SceneObject* o) {
    if (o) o->setActive(false);
}

}  // namespace

// ---------------------------------------------------------------- the sequence

void EnemyColpito::destroyWithCoins() {
    // A kill can reach here twice in one blade contact, or again on a boss
    // that stays; the drops must come once.
    if (isMortoSequenza) return;
    // Set before any drop is made, so a second call made during the sequence already stops at the
    // test above.
    isMortoSequenza = true;
    const engine::Vector3 pos = object().position();
    CharacterMove* hero = player.get();
    // An ordinary enemy goes together with its delayed calls, so the bar is emptied here rather
    // than left to settaEnemyBarDelay.
    if (engine::Image* bar = enemyBar.get()) bar->setFillAmount(0);
    if (hero) hero->stopSoundLaser();
    // Only 1, 2 and 3 select a gem; with another value none drops.
    switch (diamanteSelezionato) {
        case 3: istanziaDiamante(go_diamante_3); break;
        case 2: istanziaDiamante(go_diamante_2); break;
        case 1: istanziaDiamante(go_diamante_1); break;
        default: break;
    }
    if (hero) {
        hero->setIsLaserInExecute(false);
        const int m = hero->maxEnemyBattery;
        const int n = hero->NumeroBatteriaKillEnemy();
        // A maxEnemyBattery of 0 turns the battery off and keeps the remainder below from dividing
        // by zero. With 5, the counter goes from 0 to 5 over five kills, and the sixth kill finds
        // 5, drops the energy and sets it back to 0.
        if (m != 0) {
            if (n % m != 0) {
                hero->NumeroBatteriaKillEnemy(n + 1);
            } else if (n >= 1) {
                hero->istanziaEnergiaFromPosition(pos);
                hero->NumeroBatteriaKillEnemy(0);
            } else {
                hero->NumeroBatteriaKillEnemy(n + 1);
            }
        }
    }
    bool laserKey = false;
    // A key set in chiave wins over the laser key and doesn't stop the coins; only the laser key
    // does.
    if (engine::SceneObject* k = chiave.get()) {
        deathPlace(engine::SceneObject::instantiate(*k), pos);
    } else if (isKeyInNemico()) {
        // The laser key drops once and the enemy then ends like any other,
        // without coins.
        laserKey = true;
        if (engine::SceneObject* t = zStaticUtils::getResourceGameobjectName(kDeathLaserKey))
            deathPlace(engine::SceneObject::instantiate(*t), pos);
    }
    if (!laserKey) dropCoins();
    // Only x and y of this point count, because settaOxygen takes z from the bubble's template.
    settaOxygen({pos.x, pos.y + kDeathOxygenRise, 0});
    // Must come after the drops and before the recount: for a boss it leads to bossDeath, which
    // sets isBossMorto.
    playEsplosione();
    if (!isBoss) {
        // The object lasts until the end of the frame, so the calls below can still use its
        // parent, gate and mesh.
        engine::SceneObject::destroy(&object());
        invocaDistruzionePadre();
    }
    updateCameraSecurity();
    startSonoroAnimazioneDeath();
}

// One coin is made first, then moved, hidden or shown again according to world, weapon, key and
// head. The rows of extra coins come from colpitoDaArmaDaFuocoMondo2Coins for firearms and
// colpitoDaSpadaMondo2Coins for the blade. In a world outside 1 to 3 there is no first coin, and
// the helpers accept the null.
void EnemyColpito::dropCoins() {
    const engine::Vector3 pos = object().position();
    const bool blade = isSpadaScintille;
    const int world = CharacterMove::numeroMondo;
    CharacterMove* hero = player.get();
    engine::SceneObject* first = istanziaMoneta(false);
    // In world 3 the first coin is platinum and belongs to blade kills. Other kills hide it and
    // leave the reward to the silver row.
    if (world == 3) {
        if (blade) {
            const bool rise = isVolatile && hero && hero->getIsNuota();
            deathPlace(first, {pos.x, pos.y + (rise ? kDeathSwimCoinRise : 0), pos.z});
        } else {
            deathHide(first);
        }
    }
    // A key shows the first coin again, even one just hidden in world 3, and keyEnterNoCoins then
    // holds back the firearm row. The blade row further down does not test that flag.
    if (engine::SceneObject* k = key.get()) {
        k->setActive(true);
        if (first) first->setActive(true);
        keyEnterNoCoins = true;
    }
    if (engine::SceneObject* head = headEnemy.get()) {
        const engine::Vector3 h = head->position();
        if (!keyEnterNoCoins) {
            // A flying enemy drops the coin at its head: head (10, 5) with offsets (1, 2) gives
            // (11, 7, 0). Others drop it at their own x and y. Blade kills skip this and keep the
            // place chosen above.
            if (!blade) deathPlace(first, isVolatile ? engine::Vector3{h.x + xOffset, h.y + yOffset, 0} : engine::Vector3{pos.x, pos.y, 0});
            colpitoDaArmaDaFuocoMondo2Coins();
        }
        if (isWithSangue && expThread) expThread->esplosioneDiSangue({h.x + xOffset, h.y + yOffset, h.z}, xOffset, yOffset, {});
    } else {
        // Without a head only this single coin is placed; the firearm row is called in the branch
        // above alone.
        if (!keyEnterNoCoins && !blade) deathPlace(first, {pos.x + xOffset, pos.y + yOffset, 0});
        if (isWithSangue && !blade && expThread) expThread->esplosioneDiSangue(pos, xOffset, yOffset, {});
    }
    if (blade) {
        deathPlayClip(z_nomi::snd_japan_fight);
        colpitoDaSpadaMondo2Coins();
        // Comes last so that it also hides a coin the key branch has shown. World 3 keeps its
        // coin, since the blade row makes none there.
        if (world != 3) deathHide(first);
    }
}

// ---------------------------------------------------------------- the death effect

void EnemyColpito::playEsplosione() {
    // The shatter, the laser switch-off and, for ordinary enemies, the kill-sound count run on
    // every call. The effect itself runs once, guarded by isPlayEplosione.
    azionaExploder();
    if (CharacterMove* hero = player.get()) hero->deattivaAllLaser();
    if (isBoss) {
        // A boss takes only this path, so it gets no template effect, blood sound or removal of
        // distruggiPadre.
        if (!isPlayEplosione) bossDeath();
        isPlayEplosione = true;
        return;
    }
    // Calls one and two only count; the third plays the sound and starts again from 0. The count
    // comes before the guard below, so a repeated call for the same enemy counts too.
    if (++counterYeah >= kDeathKillSoundEvery) {
        deathPlayClip(kDeathKillSound);
        counterYeah = 0;
    }
    if (isPlayEplosione) return;
    isPlayEplosione = true;
    if (CharacterMove* hero = player.get()) hero->incraseSlow();
    // The parts below are tested one by one and do not exclude each other: a template may carry a
    // particle system, a circular explosion, breaking pieces and an offset together.
    if (engine::SceneObject* tmpl = esplosione.get()) {
        const engine::Vector3 pos = object().position();
        engine::SceneObject* copy = engine::SceneObject::instantiate(*tmpl);
        if (auto* particle = copy->getComponent<engine::ParticleSystem>()) {
            if (engine::SceneObject* head = headEnemy.get()) {
                const engine::Vector3 h = head->position();
                particle->gameObject()->setPosition({h.x + xOffset, h.y + yOffset, h.z});
                // The burst is a copy of the copy, made after the move so that it starts at the
                // head's point.
                engine::SceneObject* burst = engine::SceneObject::instantiate(*particle->gameObject());
                if (auto* p = burst->getComponent<engine::ParticleSystem>()) p->play();
            }
        }
        if (auto* circular = copy->getComponent<CircularExp>()) {
            circular->posizoneEsplosione(circularDeathPoint());
            circular->explosionStart();
        }
        // The pieces are prepared first, then the copy is moved to the enemy, and only then do
        // they fly apart.
        if (auto* woods = copy->getComponent<WoodsCrash>()) {
            woods->initExp();
            copy->setPosition(pos);
            woods->expBones();
        }
        // Comes last, so an offset overrides the positions set above. Its x and y are added to the
        // enemy's, while z is taken as it is: enemy (10, 5) with offsets 2, 1 and -3 gives (12, 6,
        // -3).
        if (auto* offset = tmpl->getComponent<ObjectOffset>())
            copy->setPosition({pos.x + offset->getX(1), pos.y + offset->y_offset, offset->z_offset});
    } else {
        playParticleCoins();
    }
    deathPlayClip(kDeathBloodSound);
    if (engine::SceneObject* parent = distruggiPadre.get()) engine::SceneObject::destroy(parent);
}

// The head's position, or the enemy's without a head; a flying shark-like
// enemy moves it xOffset along x, the way chosen by the hero's side of the head.
engine::Vector3 EnemyColpito::circularDeathPoint() const {
    const engine::SceneObject* head = headEnemy.get();
    if (!head) return object().position();
    engine::Vector3 at = head->position();
    if (isVolatile && is_squalo_exp) {
        const CharacterMove* hero = player.get();
        const bool heroLeft = hero && hero->object().position().x < at.x;
        // The point moves away from the hero when xOffset is positive. With the head at x 20 and
        // xOffset 3, a hero at 15 gives 23; a hero at 25, or no hero, gives 17.
        at.x = heroLeft ? at.x + xOffset : at.x - xOffset;
    }
    return at;
}

// The boss stays: it stops, no longer collides and plays its death animation
// when its head has one; it is marked dead in any case, so that the level can end.
void EnemyColpito::bossDeath() {
    if (isBossMorto) return;
    std::string name = object().name();
    // Lower case lets the name tests below match any capitals. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto* box = getComponent<engine::BoxCollider>();
    // The tests look for a part of the object's name, so renaming a boss changes how it dies. A
    // boss matching none keeps its depth and its box.
    if (name.find("deino") != std::string::npos) {
        engine::Vector3 p = object().position();
        object().setPosition({p.x, p.y, 4});
        // As a trigger the box still reports contacts but no longer blocks the hero.
        if (box) box->isTrigger = true;
    }
    if (name.find("ragno") != std::string::npos) {
        engine::Vector3 p = object().position();
        object().setPosition({p.x, p.y, -3});
        if (box) box->isTrigger = true;
    }
    if (name.find("scorp") != std::string::npos) {
        engine::Vector3 p = object().position();
        object().setPosition({p.x, p.y, -3});
        // Every box collider on this boss is changed, whereas the two cases above change just the
        // one getComponent returns.
        for (auto* b : object().getComponents<engine::BoxCollider>()) b->isTrigger = true;
        if (engine::SceneObject* shadow = bossBlobShadow.get()) shadow->setActive(false);
    }
    if (auto* body = getComponent<engine::Rigidbody>()) body->detectCollisions = false;
    // Pausing the movement does not stand in for stopping the repeated attacks, so both are asked
    // for; otherwise the dead boss could go on attacking.
    if (auto* brain = getComponent<z_enemyFollowPlayer>()) {
        brain->settaPauseMove(true);
        brain->stopRipetizioniColpo();
    }
    if (auto* anim = getComponent<Animazione3d>()) anim->disattivaBarriera();
    if (engine::SceneObject* head = headEnemy.get())
        if (auto* states = head->getComponent<engine::Animator>())
            zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(deathBossAnimation, states, 1);
    isBossMorto = true;
}

void EnemyColpito::playParticleCoins() {
    engine::SceneObject* head = headEnemy.get();
    if (!head) return;
    const auto bursts = zStaticUtils::getExplosionCoins();
    // The burst used is the second entry, so a list of fewer than two is turned away before
    // indexing.
    if (!bursts || bursts->size() < 2) return;
    engine::SceneObject* tmpl = (*bursts)[1].get();
    if (!tmpl) return;
    const engine::Vector3 h = head->position();
    engine::SceneObject* copy = engine::SceneObject::instantiate(*tmpl, {h.x + xOffset, h.y + yOffset, h.z}, tmpl->rotation());
    if (auto* p = copy->getComponent<engine::ParticleSystem>()) p->play();
}

void EnemyColpito::azionaExploder() {
    // This is an object of the scene, not a template: it is moved to the enemy and set off itself,
    // without a copy.
    engine::SceneObject* e = explosionExploder.get();
    if (!e) return;
    e->setPosition(object().position());
    if (auto* shatter = e->getComponent<AzionaExploded2d>()) shatter->azionaEsplosione();
}

// ---------------------------------------------------------------- coins and gems

engine::SceneObject* EnemyColpito::istanziaMoneta(bool isArmaDaFuoco) {
    // isArmaDaFuoco matters only in world 3, where it selects silver instead of platinum. Yellow
    // coins keep the name their copy gets, while silver and platinum ones are renamed from z_nomi.
    switch (CharacterMove::numeroMondo) {
        case 1: return deathCoinCopy(kDeathCoinYellow, nullptr);
        case 2: return deathCoinCopy(kDeathCoinSilver, &z_nomi::argento);
        case 3:
            return isArmaDaFuoco ? deathCoinCopy(kDeathCoinSilver, &z_nomi::argento)
                                 : deathCoinCopy(kDeathCoinPlatinum, &z_nomi::platino);
        default: return nullptr;
    }
}

// Differs from istanziaMoneta in world 1, where the blade earns silver instead of yellow.
engine::SceneObject* EnemyColpito::istanziaMonetaSpada() {
    switch (CharacterMove::numeroMondo) {
        case 1:
        case 2: return deathCoinCopy(kDeathCoinSilver, &z_nomi::argento);
        case 3: return deathCoinCopy(kDeathCoinPlatinum, &z_nomi::platino);
        default: return nullptr;
    }
}

engine::SceneObject* EnemyColpito::istanziaMonetaForzataMondo2() {
    // Silver whatever the world, and so never null because of the world number.
    return deathCoinCopy(kDeathCoinSilver, &z_nomi::argento);
}

void EnemyColpito::istanziaDiamante(const engine::Ref<engine::SceneObject>& diamante) {
    engine::SceneObject* tmpl = diamante.get();
    if (!tmpl) return;
    engine::SceneObject* gem = engine::SceneObject::instantiate(*tmpl);
    // With a head both offsets apply; without one only yOffset does, so the gem stays above or
    // below the enemy's own x. Depth is 0 in both cases.
    if (engine::SceneObject* head = headEnemy.get()) {
        const engine::Vector3 h = head->position();
        gem->setPosition({h.x + xOffset, h.y + yOffset, 0});
    } else {
        const engine::Vector3 p = object().position();
        gem->setPosition({p.x, p.y + yOffset, 0});
    }
}

void EnemyColpito::meshDiamants() {
    engine::SceneObject* mesh = meshEnemy.get();
    auto* r = mesh ? mesh->getComponent<engine::Renderer>() : nullptr;
    // Only an enemy that carries a gem is blackened. Alpha comes from colorPartenza, so its
    // transparency is kept.
    if (!r || diamanteSelezionato < 1) return;
    if (auto m = r->material()) m->setColor({0, 0, 0, colorPartenza.a});
}

void EnemyColpito::colpitoDaArmaDaFuocoMondo2Coins() {
    if (isSpadaScintille) return;
    engine::Vector3 base = object().position();
    // Only a flying enemy with a head drops the row from there; otherwise the enemy's own position
    // is the base, without offsets.
    if (isVolatile)
        if (engine::SceneObject* head = headEnemy.get()) {
            const engine::Vector3 h = head->position();
            base = {h.x + xOffset, h.y + yOffset, 0};
        }
    base.z = 0;
    // Sideways steps from the base, one coin for each. In world 1 a base x of 10 gives coins at
    // 10, 12, 8, 14 and 6.
    static const float kWorld1[] = {0, 2, -2, 4, -4};
    static const float kWorld2[] = {0, 2};
    static const float kWorld3[] = {0, 2, -2, 4};
    std::span<const float> row;
    bool raised = false;
    switch (CharacterMove::numeroMondo) {
        case 1: row = kWorld1, raised = true; break;
        case 2: row = kWorld2; break;
        case 3: row = kWorld3, raised = true; break;
        default: return;
    }
    // A positionMoneyY of -1 means no rise, and world 2 ignores the field. In worlds 1 and 3 a
    // base y of 5 with a value of 3 puts the coins at 8.
    const float rise = raised && positionMoneyY != -1 ? positionMoneyY : 0;
    for (float dx : row) deathPlace(istanziaMoneta(true), {base.x + dx, base.y + rise, 0});
}

void EnemyColpito::colpitoDaSpadaMondo2Coins() {
    const engine::Vector3 p = object().position();
    const engine::Vector3 base{p.x + xOffset, p.y + yOffset, 0};
    static const float kWorld1[] = {0};
    static const float kWorld2[] = {0, 2, -2, 4, -4};
    std::span<const float> row;
    switch (CharacterMove::numeroMondo) {
        case 1: row = kWorld1; break;
        case 2: row = kWorld2; break;
        // World 3 needs no row: dropCoins has already placed its platinum coin.
        default: return;
    }
    const float rise = positionMoneyY != -1 ? posMonYSword : 0;
    for (float dx : row) deathPlace(istanziaMonetaSpada(), {base.x + dx, base.y + rise, 0});
}

// ---------------------------------------------------------------- the rest of the ending

void EnemyColpito::settaOxygen(engine::Vector3 positionTrs) {
    CharacterMove* hero = player.get();
    // A bubble is only of use to a swimming hero, and the test below also requires the oxygen text
    // to be present.
    if (!hero || !hero->getIsNuota()) return;
    engine::SceneObject* p = hero->getPInput();
    auto* mover = p ? p->getComponent<PlayerInput>() : nullptr;
    if (!mover || !mover->getTextOxigen()) return;
    engine::SceneObject* tmpl = zStaticUtils::getOxyGenObject();
    if (!tmpl) return;
    engine::SceneObject::instantiate(*tmpl, {positionTrs.x, positionTrs.y, tmpl->position().z}, tmpl->rotation());
}

// An enemy without a parent is left alone here. When the parent has a DistanceController the
// removal is handed to it; otherwise the enemy's own object is destroyed, not the parent.
void EnemyColpito::invocaDistruzionePadre() {
    engine::SceneObject* parent = object().parent();
    if (!parent) return;
    if (auto* window = parent->getComponent<DistanceController>())
        window->distruggimi();
    else
        engine::SceneObject::destroy(&object());
}

void EnemyColpito::updateCameraSecurity() {
    if (engine::SceneObject* gate = cameraSecurity.get())
        if (auto* c = gate->getComponent<CameraSecurity>()) c->contaNumeroNemici();
}

void EnemyColpito::startSonoroAnimazioneDeath() {
    // An enemy whose mesh is not visible dies without this sound.
    if (sonoroAnimazioneDeath.empty() || !zStaticUtils::isVisibleByMesh(meshEnemy)) return;
    if (sonoroDeathDealy == 0) {
        startSonoroDeathDelay();
    } else if (!isBoss) {
        // The enemy's object goes at the end of this frame, with its delayed
        // calls: the sound manager keeps the delay instead.
        engine::SoundManager::playEffect(sonoroAnimazioneDeath, false, sonoroDeathDealy);
    } else {
        // A boss stays in the scene, so its own delayed call survives until the sound is due.
        // Cancelling first keeps it to one.
        cancelInvoke(kDeathSoundCall);
        invoke(kDeathSoundCall, sonoroDeathDealy);
    }
}

void EnemyColpito::startSonoroDeathDelay() { engine::SoundManager::playEffect(sonoroAnimazioneDeath); }

// A shorter ending than destroyWithCoins: it drops the key or, without one, a single yellow coin
// in any world, then blood and the death effect. It neither tests nor sets isMortoSequenza, and it
// gives no gem, battery or oxygen.
void EnemyColpito::destroyWithCoinsCollider(const engine::Collider& collider) {
    engine::SceneObject* dropped = key.get();
    if (dropped) {
        if (expThread) expThread->exp_yellow(collider.object().position(), 0, 0);
    } else {
        dropped = deathCoinCopy(kDeathCoinYellow, nullptr);
    }
    if (engine::SceneObject* head = headEnemy.get()) {
        const engine::Vector3 h = head->position();
        const engine::Vector3 at{h.x + xOffset, h.y + yOffset, h.z};
        deathPlace(dropped, at);
        if (expThread) expThread->esplosioneDiSangue(at, xOffset, yOffset, {});
    } else {
        deathPlace(dropped, object().position());
        if (expThread) expThread->esplosioneDiSangue(object().position(), xOffset, yOffset, {});
    }
    // Before the destroy calls, since the effect reads the positions of the enemy and its head.
    playEsplosione();
    engine::SceneObject::destroy(&object());
    invocaDistruzionePadre();
}
