/*
 * Gives a crate its reactions to blades and to the hero, and shows a rune that depends on how far
 * it has turned. Collisions go to controllaCollisione, which sorts them by blade, landing or side
 * contact, and each physics step refreshes the rune. start must have loaded the sprites and found
 * the hero before either runs. The hero's jumpCount links the parts: exitJumpDelay sets it, and
 * the collision code reads it to tell whether he is in the air.
 */
#include "destruction/CassaLatoCheTocca.h"

#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::Vector3;

void CassaLatoCheTocca::start() {
    // The second rune is the first child of the first one, so the scene binds only spriteRune1.
    if (spriteRune1) spriteRune2 = zStaticUtils::getFirstChild(spriteRune1);
    rune_1 = zStaticUtils::get_resources_SpriteFromNameDiretto("Rune/rune_1");
    rune_2 = zStaticUtils::get_resources_SpriteFromNameDiretto("Rune/rune_2");
    rune_3 = zStaticUtils::get_resources_SpriteFromNameDiretto("Rune/rune_3");
    rune_4 = zStaticUtils::get_resources_SpriteFromNameDiretto("Rune/rune_4");
    if (!player) player = zStaticUtils::getPlayer();
}

void CassaLatoCheTocca::fixedUpdate() { runeByAngleRotation(); }

void CassaLatoCheTocca::onCollisionEnter(engine::Collision& c) { controllaCollisione(c); }

void CassaLatoCheTocca::controllaCollisione(engine::Collision& c) {
    isInCollision = true;
    if (!c.collider) return;
    const engine::Ref<engine::Collider> other(c.collider);
    if (zStaticUtils::isSpada(other) || zStaticUtils::isSpadaElectric(other)) {
        // The push follows the hero's facing: positive x when haRuotato is set, negative when not.
        // A crate without a 2D body is not pushed.
        if (auto* body = getComponent<engine::Rigidbody2D>())
            body->addForce({player.checked()->haRuotato ? kBladePush : -kBladePush, 0});
        return;
    }
    if (!c.compareTag(z_nomi::collison_player3d)) return;
    CharacterMove& hero = *player.checked();
    const bool airborne = hero.jumpCount >= 1;
    // Only a hero who is in the air makes the crate spin; one walking into it does not.
    if (airborne)
        if (auto* body = getComponent<engine::Rigidbody>()) body->addTorque({0, 0, kJumpTorque});
    // The tests below need a contact point; the spin above does not.
    if (c.contactCount < 1) return;
    auto* own = getComponent<engine::Collider>();
    const Vector3 size = own ? own->bounds().size() : Vector3{};
    const float w = size.x, h = size.y;
    const Vector3 p = c.contactPoints[0].point;
    const Vector3 centre = c.collider->bounds().center;
    // The width is the crate's and the centre is the other collider's. With a width of 2 and a
    // centre at x 5, a point counts as within for x between 4 and 6, both ends excluded. Without
    // an own collider the width is 0 and no point passes.
    const bool withinX = centre.x - w / 2 < p.x && p.x < centre.x + w / 2;
    if (p.y > centre.y && withinX) return;
    // A contact below the centre of the hero's collider means the crate is under him. His jump is
    // reset only if he was in the air and stands more than kLandingHeight above the crate's
    // centre.
    if (p.y < centre.y && withinX) {
        if (airborne && hero.object().position().y > centerCassa.checked()->position().y + kLandingHeight)
            hero.resetJumpGravity(false);
        return;
    }
    // What remains is a contact at the side: outside the width but within the height. With a size
    // of 2 by 2 and a centre at (5, 3), the point (4, 3) ends up here.
    if (p.x != centre.x && centre.y - h / 2 < p.y && p.y < centre.y + h / 2) hero.enableCassaAnimazione(centerCassa.get());
}

// The ranges exclude their ends and do not overlap, so the order of the tests is free. 270 gives
// rune 1, 10 gives 2, 200 gives 3, 75 gives 4, and an angle between the ranges, such as 150, gives
// 0.
int CassaLatoCheTocca::runeForAngle(float a) {
    if (a > 250 && a < 300) return 1;
    if (a > -25 && a < 25) return 2;
    if (a > 180 && a < 220) return 3;
    if (a > 50 && a < 100) return 4;
    return 0;
}

void CassaLatoCheTocca::runeByAngleRotation() {
    angleZ = object().eulerAngles().z;
    if (!spriteRune1) return;
    const int rune = runeForAngle(angleZ);
    // Between two ranges the last rune stays on show: a crate turning from 270 to 150 keeps rune
    // 1.
    if (rune == 0) return;
    const std::shared_ptr<engine::Sprite>& sprite = rune == 1 ? rune_1 : rune == 2 ? rune_2 : rune == 3 ? rune_3 : rune_4;
    auto* shown = spriteRune1->getComponent<engine::SpriteRenderer>();
    // This runs at every physics step, so it stops when the sprite is already right; runaToccante
    // then keeps its value too.
    if (!shown || shown->sprite == sprite) return;
    shown->sprite = sprite;
    if (spriteRune2)
        if (auto* second = spriteRune2->getComponent<engine::SpriteRenderer>()) second->sprite = sprite;
    runaToccante = rune;
}

// Puts a hero who has left the crate without jumping into the jump state. It acts only when he has
// no jump running, enterExit is 1 and he is not on terrain.
void CassaLatoCheTocca::exitJumpDelay() {
    CharacterMove& hero = *player.checked();
    if (hero.jumpCount != 0 || hero.jump || enterExit != 1 || hero.isInTerrain) return;
    // On a rope the jump animations are skipped, but the jump state below is set all the same.
    if (!hero.isInRope) {
        zStaticUtils::playAnimation(hero.animatorBraccia, "braccia_jumpp");
        hero.jumpAnimation();
    }
    hero.jumpCount = 1;
    hero.jump = true;
}

ENGINE_REGISTER_COMPONENT(CassaLatoCheTocca, r) {
    r.field("spriteRune1", &CassaLatoCheTocca::spriteRune1);
    r.field("centerCassa", &CassaLatoCheTocca::centerCassa);
    r.field("player", &CassaLatoCheTocca::player);
    r.field("latoCheTocca", &CassaLatoCheTocca::latoCheTocca);
    r.field("enterExit", &CassaLatoCheTocca::enterExit);
    r.method("exitJumpDelay", &CassaLatoCheTocca::exitJumpDelay);
    r.method("runeByAngleRotation", &CassaLatoCheTocca::runeByAngleRotation);
}
