#include "world/AnelloAutomatico.h"

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

// The first ring of a newly loaded level clears a flag left over from the
// one before, so that its rings wait for a touch of their own.
void AnelloAutomatico::awake() {
    const int scene = object().sceneId();
    if (scene == startRingScene) return;
    startRingScene = scene;
    startRing = false;
}

void AnelloAutomatico::start() { player = zStaticUtils::getPlayer(); }

void AnelloAutomatico::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->compareTag(z_nomi::collison_player)) startRing = true;
}

bool AnelloAutomatico::isMoveOnlyIsInRope() {
    const bool inRope = player && player->getIsInRope();
    if (onlyIsInRope) return inRope;
    if (inRope || isRopeEnter) {
        isRopeEnter = true;
        return true;
    }
    return false;
}

void AnelloAutomatico::update() {
    if (!player || !startRing || !isMoveOnlyIsInRope()) return;
    object().translate(engine::Vector3::right() * (speed * engine::Time::deltaTime()), engine::Space::Self);
}

ENGINE_REGISTER_COMPONENT(AnelloAutomatico, r) {
    r.field("player", &AnelloAutomatico::player);
    r.field("onlyIsInRope", &AnelloAutomatico::onlyIsInRope);
    r.field("isRopeEnter", &AnelloAutomatico::isRopeEnter);
    r.field("speed", &AnelloAutomatico::speed);
}
