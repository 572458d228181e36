// Split shots fired from a point of the projectile, and the red-axe chain.
#include <string>

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

using engine::Ref;
using engine::SceneObject;

namespace {
// One launch setting; shot n uses row n - 1 of the tables below.
struct SplitShotLaunch {
    float speed;
    float angle;
};
// Shots 1 to 3: all together, and one after the other.
constexpr SplitShotLaunch kSplitTogether[] = {{65, 3}, {45, -4}, {85, -5}};
constexpr SplitShotLaunch kSplitInTurn[] = {{65, 16}, {45, 20}, {55, -10}};
// Delay between two axes of the chain: five axes have four gaps, so the last follows the first by
// 0.16.
constexpr float kSplitAxeGap = 0.04f;
// The full name with its folder prefix, since esplosioneConcordata compares the whole object name.
constexpr const char* kSplitAxeRedStart = "Proiettili/proiettile_electric_axe_red_start";
// Projectile explosion list items flashed before axes 2 to 4 and beside angled shots.
constexpr int kSplitFlashA = 12;
constexpr int kSplitFlashB = 14;
constexpr int kSplitFlashC = 5;
}  // namespace

// These checks also cover the later steps: fireFromPadre uses positionPader without testing it.
void CollisioneMissile::proiettiliSdpoppianti() {
    if (isSdoppianti && positionPader && player) colpiConRitardo();
}

// Chooses among three modes: simultaneous shots fire at once, others by delayed calls, and
// simultaneous shots with an angle list fire nothing here. In that last mode only a non-empty
// listaRitardi schedules anything, and its values are not read.
void CollisioneMissile::colpiConRitardo() {
    if (isSdoppiantiContemporanei) {
        if (!listaAngoli.empty()) {
            if (!listaRitardi.empty()) {
                // Methods are given to invoke as text, so renaming one means changing its string
                // as well.
                invoke("slowSpeed", 0.2f);
                invoke("esplosioneConcordata", 0.43f);
            }
            return;
        }
        sdoppiaColpo1();
        sdoppiaColpo2();
        sdoppiaColpo3();
        return;
    }
    // Fired in the order 1, 3, 2.
    invoke("sdoppiaColpo1", 0.1f);
    invoke("sdoppiaColpo2", 0.25f);
    invoke("sdoppiaColpo3", 0.13f);
}

void CollisioneMissile::sdoppiaColpo1() { sdoppiaColpo(1); }
void CollisioneMissile::sdoppiaColpo2() { sdoppiaColpo(2); }
void CollisioneMissile::sdoppiaColpo3() { sdoppiaColpo(3); }

void CollisioneMissile::sdoppiaColpo(int n) {
    // Shots count from 1 and lists from 0: with two templates, shot 3 is skipped.
    if (static_cast<int>(listaProiettili.size()) < n) return;
    SceneObject* clone = fireFromPadre(listaProiettili[n - 1]);
    if (!clone || !clone->getComponent<CollisioneMissile>()) return;
    if (isSdoppiantiContemporanei) {
        if (!listaAngoli.empty()) {
            settaPoriettileAngoli(n - 1, clone);
        } else {
            const SplitShotLaunch& l = kSplitTogether[n - 1];
            zStaticUtils::starCloenProiect(player, positionPader, clone, l.speed, -1, l.angle);
        }
    } else {
        const SplitShotLaunch& l = kSplitInTurn[n - 1];
        zStaticUtils::startFireSwordSpecial(player, clone, l.speed, -1, l.angle);
    }
}

SceneObject* CollisioneMissile::fireFromPadre(const Ref<SceneObject>& templ) {
    if (!isSdoppianti || !templ) return nullptr;
    SceneObject* copy = SceneObject::instantiate(*templ);
    if (auto* m = copy->getComponent<CollisioneMissile>()) {
        // The copy must not split in its turn, or each generation would fire another.
        m->isSdoppianti = false;
        const engine::Vector3 p = positionPader->position();
        copy->setPosition({p.x, p.y, 0});
        if (player && player->haRuotato) roateBullet();
    }
    return copy;
}

void CollisioneMissile::settaPoriettileAngoli(int positionInList, const Ref<SceneObject>& bullet) {
    // A shot without an angle of its own is not launched from here.
    if (listaAngoli.empty() || positionInList >= static_cast<int>(listaAngoli.size())) return;
    // Indexes 0 and 2 flash, so of three shots the first and third do.
    if (positionInList % 2 == 0) esxplosionYellowWithDealy();
    zStaticUtils::starCloenProiect(player, positionPader, bullet, 5, -1, listaAngoli[positionInList]);
}

void CollisioneMissile::esxplosionYellowWithDealy() {
    if (!player) return;
    // The copy starts at x 0 and y 0 and is then passed to setExpPos with the hero's pistol point.
    SceneObject* flash = copyAt(zStaticUtils::getListEsplosioniProiettili(), kSplitFlashA, 0, 0);
    if (flash) zStaticUtils::setExpPos(flash, player->pistol1_position, player, 0.5f, 0);
}

void CollisioneMissile::esplosioneConcordata() {
    if (object().name() == kSplitAxeRedStart) {
        // The chain ends the start shot at its fifth axe; ending it here
        // would drop the four axes still pending.
        proiettile_axe_red_1();
        return;
    }
    destroyCheckPooler();
}

// One link of the chain: optional flash, one axe, then the next link by delay. A negative flash
// means none, and a null next marks the last link, which removes the shot. Without a hero the
// chain stops.
void CollisioneMissile::axeRedStep(int flash, float axeSpeed, float angle, const char* next) {
    if (!player) return;
    if (flash >= 0) {
        const engine::Vector3 p = object().position();
        // Uses the hero's facing at this moment, so a turn during the chain moves the later
        // flashes to the other side.
        const float dx = player->haRuotato ? -1.0f : 1.0f;
        copyAt(zStaticUtils::getListEsplosioniProiettili(), flash, p.x + dx, p.y);
    }
    if (SceneObject* axeTemplate = player->getProiectAxeRed()) {
        SceneObject* axe = SceneObject::instantiate(*axeTemplate);
        // True for the first axe alone: the fifth also has no flash, but its next is null.
        if (flash < 0 && next) {
            zStaticUtils::starCloenProiectX(player, positionPader, axe, axeSpeed, 2, -1, angle);
        } else {
            zStaticUtils::starCloenProiect(player, positionPader, axe, axeSpeed, -1, angle);
        }
        if (isRuotatoOnfireStartAxeRed) ruotaEInvertiVelocita(axe);
    }
    // Runs even when no axe template was found, so the chain still reaches its end and removes the
    // shot.
    if (next) {
        invoke(next, kSplitAxeGap);
    } else {
        destroyCheckPooler();
    }
}

void CollisioneMissile::proiettile_axe_red_1() {
    // Set by invokeDestroy; it stops a chain that has not begun, while later links do not test it.
    if (isdestroyPadreAxeRed) return;
    axeRedStep(-1, 25, 20, "proiettile_axe_red_2");
}
void CollisioneMissile::proiettile_axe_red_2() { axeRedStep(kSplitFlashA, 35, 10, "proiettile_axe_red_3"); }
void CollisioneMissile::proiettile_axe_red_3() { axeRedStep(kSplitFlashB, 45, 0, "proiettile_axe_red_4"); }
void CollisioneMissile::proiettile_axe_red_4() { axeRedStep(kSplitFlashC, 55, -20, "proiettile_axe_red_5"); }
void CollisioneMissile::proiettile_axe_red_5() { axeRedStep(-1, 65, 30, nullptr); }

void CollisioneMissile::ruotaEInvertiVelocita(const Ref<SceneObject>& axe) {
    zStaticUtils::ruotaElementInX(axe);
    // Flips the sign only, so a speed of 25 becomes -25; an axe without the component is just
    // turned.
    if (auto* m = axe->getComponent<CollisioneMissile>()) m->speed = -m->speed;
}

void CollisioneMissile::invokeDestroy() {
    isdestroyPadreAxeRed = true;
    destroyCheckPooler();
}
