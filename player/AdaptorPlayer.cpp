/*
 * Shows health points on the bar and answers rope-grip questions through the hero's rope control.
 * The bar is looked up once, in the constructor, and is later filled from the number passed in,
 * not from healthPoint, so a change of points needs its own call to setImageHealtByInt. The grip
 * methods fetch the rope control anew at each call.
 */
#include "player/AdaptorPlayer.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/MyRopeControl.h"

AdaptorPlayer::AdaptorPlayer(CharacterMove* hero) : playerInstance(hero) {
    // Without this object energiaFill stays empty and later fills do nothing.
    if (engine::SceneObject* bar = engine::SceneObject::find("EnergiaFill")) energiaFill = bar->getComponent<engine::Image>();
    // Array order ties file to member: pictures[7] is sprite_h_7 and receives
    // "health/sprite_health_7".
    std::shared_ptr<engine::Sprite>* pictures[] = {&sprite_h_0, &sprite_h_1, &sprite_h_2, &sprite_h_3,
                                                   &sprite_h_4, &sprite_h_5, &sprite_h_6, &sprite_h_7,
                                                   &sprite_h_8, &sprite_h_9, &sprite_h_10};
    for (int i = 0; i < 11; ++i) *pictures[i] = zStaticUtils::getSpriteFromName("health/sprite_health_" + std::to_string(i));
}

void AdaptorPlayer::setImageHealtByInt(int statusHelath) {
    if (statusHelath < health_0 || statusHelath > health_10) return;
    // 7 points give a fill of 0.7.
    if (engine::Image* bar = energiaFill.get()) bar->setFillAmount(static_cast<float>(statusHelath) / 10.0f);
}

void AdaptorPlayer::setImageHealtDefault() {
    if (engine::Image* image = imageHealth.get()) image->sprite = resource_spirte_full;
}

void AdaptorPlayer::riposizionaPlayer() {
    CharacterMove* hero = playerInstance.get();
    if (!hero) return;
    engine::SceneObject* start = engine::SceneObject::find("PositionPlayer");
    if (!start) start = engine::SceneObject::find("POSIZIONE PLAYER");
    // With neither marker in the scene the hero stays where he is.
    if (start) hero->object().setPosition(start->position());
}

MyRopeControl* AdaptorPlayer::ropeControl() const {
    const CharacterMove* hero = playerInstance.get();
    return hero ? hero->getRopeControl() : nullptr;
}

bool AdaptorPlayer::isAggrappamentoSinistro() const {
    const MyRopeControl* rope = ropeControl();
    return rope && rope->getIsAggrappamentoSinistro();
}

bool AdaptorPlayer::isAggrappamentoDetro() const {
    const MyRopeControl* rope = ropeControl();
    return rope && rope->getIsAggrappamentoDestro();
}

void AdaptorPlayer::resetAggrappamento() {
    MyRopeControl* rope = ropeControl();
    if (!rope || !(rope->getIsAggrappamentoSinistro() || rope->getIsAggrappamentoDestro())) return;
    rope->setAggrappamentoSinistro(false);
    rope->setAggrappamentoDestro(false);
}
