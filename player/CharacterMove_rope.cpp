// The hero's side of rope hanging.
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

void CharacterMove::setIsInRope(bool inRope) {
    isInRope = inRope;
    if (!inRope)
        if (engine::SceneObject* shadow = blobShadow.get())
            shadow->setLocalPosition({-offset_BlobShadowX, offset_BlobShadowY, -0.05f});
}

engine::SceneObject* CharacterMove::getRopeFollow() const { return ropeFollow.get(); }

void CharacterMove::setInRopeFollowObject(engine::SceneObject* follow) {
    ropeFollow = follow;
    jj_jumpAssistedSubCount = 0;
}

void CharacterMove::disableDisableAggrappamentoRopeDealy() {
    disableAggrappamentoRope = true;
    cancelInvoke("dd");
    invoke("dd", 0.15f);
}

void CharacterMove::dd() { disableAggrappamentoRope = false; }
