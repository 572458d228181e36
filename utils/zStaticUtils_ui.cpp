/*
 * Updates labels, buttons, panels and sprite transparency on behalf of other code. The helpers
 * that take a reference to an element quietly do nothing when it is empty. Opening a panel also
 * stops game time, while panel_deactive only hides the panel, so the code that closes it has to
 * set the time scale again.
 */
#include <string>

#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/MoneyScript.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Overwrites the whole colour with white at the given alpha, so a tint set earlier is lost.
void setSpriteColour(const Ref<SceneObject>& o, float alpha) {
    if (!o) return;
    if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->color = engine::Color(1, 1, 1, alpha);
}

}  // namespace

void zStaticUtils::updateTextCoins(const Ref<engine::Text>& textW, const Ref<engine::Text>& textB,
                                   const Ref<engine::Text>& textR) {
    const MoneyScript* wallet = MoneyScript::getInstance();
    if (engine::Text* t = textW.get()) t->text = integerToString(wallet->conis_whyte);
    if (engine::Text* t = textB.get()) t->text = integerToString(wallet->coins_blue);
    if (engine::Text* t = textR.get()) t->text = integerToString(wallet->coins_red);
}

void zStaticUtils::settaButtonSwipe(bool isSwipeAuto, const Ref<engine::Image>& image_button_swipe) {
    // The button is hidden when isSwipeAuto is true and shown when it is false.
    if (engine::Image* image = image_button_swipe.get()) image->object().setActive(!isSwipeAuto);
}

SceneObject* zStaticUtils::panel_get_Panel_exist(const std::string& nome) {
    SceneObject* panel = SceneObject::find(nome);
    // Finding the panel also hides it, so it stays out of view until something such as
    // panel_openPanelAndSetScale activates it.
    if (panel) panel->setActive(false);
    return panel;
}

void zStaticUtils::panel_openPanelAndSetScale(const Ref<SceneObject>& panelGO, float sizeX, float sizeY,
                                              const Ref<CharacterMove>& player) {
    SceneObject* panel = panelGO.get();
    if (!panel) return;
    // Done before the time scale is set, so that 0 is the last value this method leaves, whatever
    // the slow-motion stop does to it.
    if (CharacterMove* hero = player.get(); hero && hero->isSlowMotionInAction()) hero->stopSlowMotionEffect();
    engine::Time::setTimeScale(0);
    panel->setActive(true);
    panel->setLocalScale({sizeX, sizeY, 0});
}

void zStaticUtils::panel_deactive(const Ref<SceneObject>& panelGO) {
    if (SceneObject* panel = panelGO.get()) panel->setActive(false);
}

void zStaticUtils::autoScaleTextUi(const Ref<engine::Text>& image, float reduce) {
    if (engine::Text* text = image.get()) text->object().setLocalScale({reduce, reduce, 0});
}

void zStaticUtils::FadeInImmediately(const Ref<SceneObject>& objectInstance) { setSpriteColour(objectInstance, 1); }

// An alpha of 0.2 leaves the sprite faintly visible.
void zStaticUtils::FadeOutImmediately(const Ref<SceneObject>& objectInstance) { setSpriteColour(objectInstance, 0.2f); }

void zStaticUtils::autoScaleButton(const Ref<engine::Image>&, float) {}

void zStaticUtils::canvasConfiguration(const Ref<CharacterMove>&) {}
