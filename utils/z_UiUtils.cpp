/*
 * Finds UI elements by object name and changes their text, picture, alpha or clickability. The
 * named look-ups share inNamedObject and the button text methods share textUnder; both answer null
 * for a missing element, which the callers pass on or skip.
 */
#include "utils/z_UiUtils.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Searches the object and its children for the first component of type T, so the name may be that
// of a container.
template <class T>
T* inNamedObject(const std::string& name) {
    SceneObject* o = SceneObject::find(name);
    return o ? o->getComponentInChildren<T>() : nullptr;
}

engine::Text* textUnder(const Ref<engine::Button>& button) {
    engine::Button* b = button.get();
    return b ? b->getComponentInChildren<engine::Text>() : nullptr;
}

}  // namespace

engine::Text* z_UiUtils::getTextFromUI(const std::string& nameText) { return inNamedObject<engine::Text>(nameText); }

engine::Image* z_UiUtils::getImageFromUI(const std::string& nameText) { return inNamedObject<engine::Image>(nameText); }

engine::Button* z_UiUtils::getTextFromUIButton(const std::string& nameText) {
    return inNamedObject<engine::Button>(nameText);
}

// Here the text must sit on the matched child itself; its own children are not searched.
engine::Text* z_UiUtils::getTextCoinsWhiteFromCanvas() {
    SceneObject* child = zStaticUtils::getChildFromName(SceneObject::find("Canvas"), "Text");
    return child ? child->getComponent<engine::Text>() : nullptr;
}

std::string z_UiUtils::getTextButton(const Ref<engine::Button>& button) {
    const engine::Text* t = textUnder(button);
    return t ? t->text : std::string();
}

void z_UiUtils::setTextButton(const Ref<engine::Button>& button, const std::string& text) {
    if (engine::Text* t = textUnder(button)) t->text = text;
}

void z_UiUtils::setSpriteButton(const Ref<engine::Button>& button, std::shared_ptr<engine::Sprite> sprite) {
    engine::Button* b = button.get();
    if (!b) return;
    // Set before the image is looked up, so a button without an image of its own still becomes
    // clickable.
    b->interactable = true;
    if (auto* image = b->getComponent<engine::Image>()) image->overrideSprite = std::move(sprite);
}

void z_UiUtils::settaImmagine(const Ref<engine::Image>& imageDaSettare, std::shared_ptr<engine::Sprite> spriteSelect) {
    // Replaces the image's base sprite, whereas setSpriteImage sets the override and leaves the
    // base one in place.
    if (engine::Image* image = imageDaSettare.get()) image->sprite = std::move(spriteSelect);
}

void z_UiUtils::setSpriteImage(const Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = image.get()) i->overrideSprite = std::move(sprite);
}

void z_UiUtils::SetTransparency(const Ref<engine::Image>& p_image, float p_transparency) {
    if (engine::Image* i = p_image.get()) i->color.a = p_transparency;
}

// The alpha is overwritten in both directions, so enabling sets 1 even if SetTransparency had
// chosen another value.
void z_UiUtils::disableImageButton(const Ref<engine::Image>& image, bool enableDisable) {
    engine::Image* i = image.get();
    if (!i) return;
    i->raycastTarget = enableDisable;
    i->color.a = enableDisable ? 1.0f : 0.3f;
}

void z_UiUtils::setSpriteButtonTransparency(const Ref<engine::Button>&, float) {}
