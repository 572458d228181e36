/*
 * Turns a touch by the hero into a single lasting press. onTriggerEnter filters who may press,
 * attivaBottone lights the picture and may ask the trap block, and is_Button_Activie reports the
 * press to whoever asks. That report comes from the lit picture and not from isButtonActive, so
 * the picture carries the state others see.
 */
#include "world/GameButtonOnOff.h"

#include "destruction/MultiExplosionScript.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/AnimationFadeInOut.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {
const std::string kButtonWheelSensor = "RuotaCollider3d";
}  // namespace

// Whatever state the scene stored, the switch begins unpressed with its lit picture off.
void GameButtonOnOff::start() {
    player = zStaticUtils::getPlayer();
    if (engine::SceneObject* on = gameobject_spriteOn.get()) on->setActive(false);
    isButtonActive = false;
}

void GameButtonOnOff::onTriggerEnter(engine::Collider& other) {
    // Either test is enough: the tag on the collider, or the exact object name of the wheel
    // sensor, so renaming that object would stop it from pressing.
    if (other.compareTag(z_nomi::collison_player3d) || other.object().name() == kButtonWheelSensor) attivaBottone();
}

// Only a blinking switch asks its block: a plain one lights up and counts as
// on, and the block finds it lit when another switch asks.
void GameButtonOnOff::attivaBottone() {
    engine::SceneObject* on = gameobject_spriteOn.get();
    // Without a lit picture a press is ignored and isButtonActive stays false.
    if (isButtonActive || !on) return;
    isButtonActive = true;
    // The picture must be lit before the block is asked below, since is_Button_Activie reads it
    // and this switch would otherwise still count as off.
    on->setActive(true);
    auto* fader = getComponent<AnimationFadeInOut>();
    if (!fader) return;
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    // The blink ends for good here: the unlit sprite is hidden and its fader removed, so only the
    // lit picture is left to show.
    engine::SceneObject::destroy(fader);
    if (engine::SceneObject* block = bloccoDaDistruggere.get())
        if (auto* trap = block->getComponent<MultiExplosionScript>()) trap->checkIfDestroyBlocco();
}

bool GameButtonOnOff::is_Button_Activie() const {
    const engine::SceneObject* on = gameobject_spriteOn.get();
    return on && on->activeSelf();
}

ENGINE_REGISTER_COMPONENT(GameButtonOnOff, r) {
    r.field("bloccoDaDistruggere", &GameButtonOnOff::bloccoDaDistruggere);
    r.field("gameobject_spriteOn", &GameButtonOnOff::gameobject_spriteOn);
    r.field("isButtonActive", &GameButtonOnOff::isButtonActive);
    r.field("player", &GameButtonOnOff::player);
    r.method("attivaBottone", &GameButtonOnOff::attivaBottone);
    r.method("is_Button_Activie", &GameButtonOnOff::is_Button_Activie);
    r.method("isAzioneLaserBlue", &GameButtonOnOff::isAzioneLaserBlue);
    r.method("isAzioneLaserRosso", &GameButtonOnOff::isAzioneLaserRosso);
}
