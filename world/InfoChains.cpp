/*
 * Reacts to a grab by playing the rotation on centerRotation and flipping countStart. The flip
 * happens even when there is no centre or it has no rotation component, so countStart tells of
 * calls, not of rotations played.
 */
#include "world/InfoChains.h"

#include "engine/scene_object.h"
#include "world/RotateAnimationController.h"

void InfoChains::startRotation() {
    if (engine::SceneObject* centre = centerRotation.get())
        if (auto* rotation = centre->getComponent<RotateAnimationController>()) rotation->animationPlay();
    // Values other than 0 and 1 stay as they are.
    if (countStart == 0) countStart = 1;
    else if (countStart == 1) countStart = 0;
}

ENGINE_REGISTER_COMPONENT(InfoChains, r) {
    r.field("followPathStart", &InfoChains::followPathStart);
    r.field("isInCorner", &InfoChains::isInCorner);
    r.field("followPosizioneSullaCatena", &InfoChains::followPosizioneSullaCatena);
    r.field("centerRotation", &InfoChains::centerRotation);
    r.field("speedAutoclimbing", &InfoChains::speedAutoclimbing);
    r.field("isAnelloAggrappamentoSinistro", &InfoChains::isAnelloAggrappamentoSinistro);
    r.field("isAnelloAggrappamentoDestro", &InfoChains::isAnelloAggrappamentoDestro);
    r.method("startRotation", &InfoChains::startRotation);
}
