/*
 * Sets up two timed calls in start and carries them out by method name, so the names given to
 * invoke must match those registered at the bottom. One call copies the sprites, the later one
 * clears the hero's input lock.
 */
#include "player/RipristinaInput.h"

#include "engine/renderer.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {

// The target takes the source's sprite, a pair only when both of its objects are set.
void takeSprite(const engine::Ref<engine::SceneObject>& source, const engine::Ref<engine::SceneObject>& target) {
    engine::SceneObject* from = source.get();
    engine::SceneObject* to = target.get();
    if (!from || !to) return;
    // Both objects also need a sprite renderer; otherwise the target keeps its own sprite.
    auto* fromSprite = from->getComponent<engine::SpriteRenderer>();
    auto* toSprite = to->getComponent<engine::SpriteRenderer>();
    if (fromSprite && toSprite) toSprite->sprite = fromSprite->sprite;
}

}  // namespace

void RipristinaInput::start() {
    player = zStaticUtils::getPlayer();
    invoke("ripristinaInput", timeInputStar);
    // With timeInputStar 5 the sprites change at 2 s; with 2 the result is -1, so they change at
    // once.
    const float changeAt = timeInputStar - 3;
    if (changeAt > 0) invoke("cambiaimmagini", changeAt);
    else cambiaimmagini();
}

void RipristinaInput::ripristinaInput() { player.checked()->setDisableInput(false); }

void RipristinaInput::cambiaimmagini() {
    takeSprite(changeSprite1, goChange1);
    takeSprite(changeSprite2, goChange2);
}

ENGINE_REGISTER_COMPONENT(RipristinaInput, r) {
    r.field("timeInputStar", &RipristinaInput::timeInputStar);
    r.field("changeSprite1", &RipristinaInput::changeSprite1);
    r.field("changeSprite2", &RipristinaInput::changeSprite2);
    r.field("goChange1", &RipristinaInput::goChange1);
    r.field("goChange2", &RipristinaInput::goChange2);
    r.method("ripristinaInput", &RipristinaInput::ripristinaInput);
    r.method("cambiaimmagini", &RipristinaInput::cambiaimmagini);
}
