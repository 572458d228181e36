// The hero's side of rope hanging.
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "world/AnelloAutomatico.h"
#include "world/MyRopeControl.h"

// Keeps the hero's rope state: whether he hangs, which object he follows, and a short ban on
// grabbing again. Letting go also puts the blob shadow back at its offset, because turns made on
// the rope leave the shadow alone. The grip and its side live in autoPlayer, which the queries at
// the end read directly.
void CharacterMove::setIsInRope(bool inRope) {
    isInRope = inRope;
    if (!inRope)
        if (engine::SceneObject* shadow = blobShadow.get())
            shadow->setLocalPosition({-offset_BlobShadowX, offset_BlobShadowY, -0.05f});
}

engine::SceneObject* CharacterMove::getRopeFollow() const { return ropeFollow.get(); }

void CharacterMove::setInRopeFollowObject(engine::SceneObject* follow) {
    ropeFollow = follow;
    // A new object to follow, null included, starts the assisted jump count afresh.
    jj_jumpAssistedSubCount = 0;
}

void CharacterMove::disableDisableAggrappamentoRopeDealy() {
    disableAggrappamentoRope = true;
    // Restarts the wait instead of adding a second one: calls at 0 and 0.1 seconds lift the ban at
    // 0.25, not at 0.15.
    cancelInvoke("dd");
    invoke("dd", 0.15f);
}

MyRopeControl* CharacterMove::getRopeControl() const {
    const engine::SceneObject* self = gameObject();
    return self ? self->getComponent<MyRopeControl>() : nullptr;
}

void CharacterMove::dd() { disableAggrappamentoRope = false; }

void CharacterMove::outOfTheRope() {
    AnelloAutomatico::startRing = false;
    resettaAggrappamento();
}

bool CharacterMove::resettaAggrappamento() {
    AdaptorPlayer* health = autoPlayer.get();
    if (!health || !health->isAggrappamento()) return false;
    // The sides are read before the reset clears them.
    const bool right = health->isAggrappamentoDetro();
    const bool left = health->isAggrappamentoSinistro();
    applicationForceLeft_from_aggrappamento = false;
    applicationForceRight_from_aggrappamento = false;
    health->resetAggrappamento();
    // A push is set just for an arrow still held towards the gripped side. A grip on the right
    // with the right arrow down sets the right flag; with the left arrow down it sets neither.
    if (right && arrowRightDown) applicationForceRight_from_aggrappamento = true;
    if (left && arrowLeftDown) applicationForceLeft_from_aggrappamento = true;
    return false;
}

// Without autoPlayer these three answer false, the same as not hanging.
bool CharacterMove::isInAggrappamento() const { return autoPlayer && autoPlayer->isAggrappamento(); }
bool CharacterMove::isInAggrappamentoDestro() const { return autoPlayer && autoPlayer->isAggrappamentoDetro(); }
bool CharacterMove::isInAggrappamentoSinistro() const { return autoPlayer && autoPlayer->isAggrappamentoSinistro(); }
