// The contact rules of the mover's capsule and the hits on the hero they use.
#include <string>

#include "destruction/ExplosionThread.h"
#include "destruction/SferaDiFuocoCollisionArea.h"
#include "destruction/WoodsCrash.h"
#include "enemies/EnemyColpito.h"
#include "engine/character_controller.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/TerrainY.h"

using engine::SceneObject;

namespace {

// Decides what happens when the mover's capsule touches something, by the touched object's tag and
// by whether the fireball burns. The rules run in order and some return early, so a rule placed
// higher hides those below it. The fireball and enemy branches mostly fall through to the oxygen,
// platform, terrain and wall rules. After a fireball hit on an enemy, isDisableHit drops further
// contacts for a short while. An exception inside the rules ends only that contact, though changes
// made before it stay.
const std::string kOxygen = "oxygen";
const std::string kWallLeft = "terrain_jump_left";
const std::string kWallRight = "terrain_jump_right";

// A component the rule needs on the touched object; its absence drops the contact.
template <class T>
T& required(SceneObject& o) {
    T* c = o.getComponent<T>();
    if (!c) throw engine::MissingReferenceError("the touched object \"" + o.name() + "\" lacks a component the contact needs");
    return *c;
}

}  // namespace

// ------------------------------------------------------------ hits on the hero

void PlayerInput::decrementaEnergiaAlPlayer() { zStaticUtils::decreaseHelathPoints(&hero()); }

// Costs the same as decrementaEnergiaAlPlayer; both go through one shared routine.
void PlayerInput::decrementaEnergiaAlPlayerNoForce() { zStaticUtils::decreaseHelathPoints(&hero()); }

void PlayerInput::azionaDisableHiy() {
    isDisableHit = true;
    // Cancelling first makes a new hit restart the full 0.15 s, rather than being cut short by the
    // earlier timer.
    cancelInvoke("disableHit");
    invoke("disableHit", 0.15f);
    hero().jumpCount = 1;
}

// --------------------------------------------------------------- contact rules

void PlayerInput::onControllerColliderHit(engine::ControllerColliderHit& hit) {
    if (isDisableHit || !hit.gameObject) return;
    // A contact the rules cannot handle (a tagged object without the component
    // they expect, say) is dropped; the game goes on.
    try {
        SceneObject& touched = *hit.gameObject;
        const std::string tag = touched.tag();
        // The match ignores case and looks for a part of the tag, so "Enemy" and "enemies" both
        // count.
        const bool enemy = engine::toLowerAscii(tag).find("enem") != std::string::npos;
        CharacterMove& h = hero();

        // In runner levels crates break on touch at no cost, whether or not the fireball burns.
        if (tag == z_nomi::woods_exp_cassa && isRunnerGame) {
            required<WoodsCrash>(touched).startExp();
            return;
        }
        if (tag == z_nomi::destroy_player_tag) {
            h.DistruggiPlayer();
            return;
        }
        if (tag == z_nomi::woods_exp && !h.sferaFuoco) {
            if (tempoDiCrashWoodsRunner) return;
            decrementaEnergiaAlPlayerNoForce();
            required<WoodsCrash>(touched).startExp();
            // The capsule can report the same planks again on the next frames; while this is set
            // those reports cost nothing.
            tempoDiCrashWoodsRunner = true;
            invoke("disabilitaDecrementaRUNNERONLY", 0.05f);
            return;
        }

        if (h.sferaFuoco) {
            if (enemy) {
                if (auto* target = touched.getComponent<EnemyColpito>()) {
                    // A boss takes no damage from the fireball, but the hero still bounces off it
                    // and loses the ball.
                    if (!target->isBoss) target->decrementaEnergiaSferaDiFuoco(15);
                    impulseByAngle(h.getDirectionWater(), 0, 35);
                    azionaDisableHiy();
                    h.SferaDiFuocoActionOFF();
                }
            } else if (tag == z_nomi::tag_corinice_sfera_di_fuoco) {
                required<SferaDiFuocoCollisionArea>(touched).explosionBones();
            } else if (tag == z_nomi::woods_exp) {
                // The ball passes through what it breaks.
                required<engine::BoxCollider>(touched).isTrigger = true;
                WoodsCrash& wood = required<WoodsCrash>(touched);
                wood.startExp();
                if (wood.isCassa) {
                    // A crate bounces the hero with the smallest charged jump.
                    h.jumpCount = 0;
                    // The count was set to 0 because jumpForce would refuse otherwise. In an
                    // ordinary level -10 is below 0.2, so it becomes 0.3, and 0.3 * 65 gives a
                    // launch of 19.5.
                    jumpForce(-10);
                    h.jumpCount = 2;
                    h.SferaDiFuocoActionOFF();
                }
            } else if (tag != z_nomi::woods_exp_cassa && tag != z_nomi::tag_jumper) {
                // Touching something that is neither enemy, breakable nor jumper puts the fireball
                // out; crates and jumpers leave it burning.
                h.SferaDiFuocoActionOFF();
            }
        } else if (enemy) {
            // The push-back costs a point, and the touch one more.
            required<EnemyColpito>(touched).applicazioneForzaContrariaAlNemicoUP();
            decrementaEnergiaAlPlayer();
        }

        if (tag == kOxygen) {
            addOxigen();
            return;
        }
        if (tag == z_nomi::movingPlatform) {
            // Called only for its check: a platform without TerrainY throws here and is not
            // boarded.
            required<TerrainY>(touched);
            // The mover becomes a child of the platform only when standing on it, not when
            // brushing its side. watchPlatformExit later undoes this.
            if (!required<engine::BoxCollider>(touched).isTrigger && engine::any(flags() & engine::CollisionFlags::Below))
                object().setParent(&touched);
            return;
        }
        if (tag == z_nomi::terrain && h.getIsNuota()) {
            h.setIsInTerrain(true);
            return;
        }
        const float x = object().position().x;
        // The mover must be at least 2 units out from the wall object's position. With the object
        // at x = 10, a left wall needs x <= 8 and a right wall x >= 12.
        const bool leftWall = tag == kWallLeft && x <= touched.position().x - 2;
        const bool rightWall = tag == kWallRight && x >= touched.position().x + 2;
        if ((leftWall || rightWall) && h.jumpCount == 1) {
            // Clinging to the wall: the first touch puffs smoke and stops the fall.
            if (!isInLateralTerrain) {
                if (expThread) expThread->exp_fumo_grigio(h.object().position(), 0, -2);
                amountToMove.y = 0;
            }
            currentSpeed = 0;
            horizontal = 0;
            // This flag makes stepInAir use the gentle wall fall and lets jumpForce accept a jump
            // although jumpCount is 1.
            isInLateralTerrain = true;
            h.jump = true;
            if (leftWall) h.eanbleJumpLeft();
            else h.eanbleJumpRight();
            h.SferaDiFuocoActionOFF();
            return;
        }
        if (tag == z_nomi::woods_exp_cassa) {
            auto* crate = touched.getComponent<WoodsCrash>();
            // Runner levels returned further up, so this is for the others: the crate breaks when
            // the capsule's top hits it.
            if (crate && crate->isGameLeops && isAboveTouch()) crate->startExp();
        }
    } catch (...) {
    }
}
