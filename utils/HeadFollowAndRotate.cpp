/*
 * Aims its object at the hero and flips it when a reference object passes the hero. start resolves
 * the hero and the width of the dead zone; fixedUpdate then does the turning and the flipping as
 * two separate steps. The turning depends on isRotate, the flipping on isFlipyY and
 * riferimentoRotate.
 */
#include "utils/HeadFollowAndRotate.h"

#include <cmath>

#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void HeadFollowAndRotate::start() {
    player = zStaticUtils::getPlayer();
    if (CharacterMove* p = player.get()) target = p->gameObject();
    // The configured decrase survives only with isVolatile set.
    if (!isVolatile) decrase = 0.4f;
}

void HeadFollowAndRotate::fixedUpdate() {
    engine::SceneObject* hero = target.get();
    if (!hero) return;
    engine::SceneObject& self = object();
    if (isRotate) {
        vectorToTarget = hero->position() - self.position();
        // The factor converts radians to degrees: a target up and to the right at (1, 1) gives 45.
        angle = std::atan2(vectorToTarget.y, vectorToTarget.x) * 57.29578f;
        engine::Quaternion aim = engine::Quaternion::angleAxis(angle, {0, 0, 1});
        self.setRotation(engine::Quaternion::slerp(self.rotation(), aim, engine::Time::deltaTime() * 100));
    }
    engine::SceneObject* ref = riferimentoRotate.get();
    if (!ref) return;
    float r = ref->position().x;
    float h = hero->position().x;
    // With the hero at x 10 and decrase 0.4, the flip happens at 10.4 or more and is undone at 9.6
    // or less. Nothing changes in between, which prevents flickering near the hero, and flipOk
    // limits it to one flip per crossing.
    if (r >= h + decrase) {
        if (isFlipyY && !flipOk) {
            zStaticUtils::flipy(&self);
            flipOk = true;
        }
    } else if (r <= h - decrase) {
        if (isFlipyY && flipOk) {
            zStaticUtils::flipy(&self);
            flipOk = false;
        }
    }
}

ENGINE_REGISTER_COMPONENT(HeadFollowAndRotate, r) {
    r.field("isFlipyY", &HeadFollowAndRotate::isFlipyY);
    r.field("player", &HeadFollowAndRotate::player);
    r.field("riferimentoRotate", &HeadFollowAndRotate::riferimentoRotate);
    r.field("isVolatile", &HeadFollowAndRotate::isVolatile);
    r.field("isRotate", &HeadFollowAndRotate::isRotate);
    r.field("target", &HeadFollowAndRotate::target);
    r.field("vectorToTarget", &HeadFollowAndRotate::vectorToTarget);
    r.field("decrase", &HeadFollowAndRotate::decrase);
    r.field("angle", &HeadFollowAndRotate::angle);
    r.field("flipOk", &HeadFollowAndRotate::flipOk);
}
