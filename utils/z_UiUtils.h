#pragma once

#include <memory>
#include <string>

#include "engine/object_ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// Small look-ups and setters for the UI: texts, images and buttons found by
// the name of their scene object. None keeps state; each does nothing (or
// answers nothing) when the element it is given is missing.
class z_UiUtils {
public:
    z_UiUtils() = default;

    // The first text (image, button) on the active object named `nameText`
    // or its active children; nothing when no active object has that name.
    static engine::Text* getTextFromUI(const std::string& nameText);
    static engine::Image* getImageFromUI(const std::string& nameText);
    static engine::Button* getTextFromUIButton(const std::string& nameText);
    // The text of the first direct child of "Canvas" whose name contains
    // "Text" in any case.
    static engine::Text* getTextCoinsWhiteFromCanvas();

    // The first text under the button; "" when it has none.
    static std::string getTextButton(const engine::Ref<engine::Button>& button);
    static void setTextButton(const engine::Ref<engine::Button>& button, const std::string& text);
    // Makes the button clickable and shows `sprite` over its image's picture.
    static void setSpriteButton(const engine::Ref<engine::Button>& button, std::shared_ptr<engine::Sprite> sprite);
    static void settaImmagine(const engine::Ref<engine::Image>& imageDaSettare, std::shared_ptr<engine::Sprite> spriteSelect);
    static void setSpriteImage(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite);
    // Keeps the colour, sets the alpha.
    static void SetTransparency(const engine::Ref<engine::Image>& p_image, float p_transparency);
    // Enabled: takes touches, drawn opaque; disabled: ignores them, drawn at alpha 0.3.
    static void disableImageButton(const engine::Ref<engine::Image>& image, bool enableDisable);
    static void setSpriteButtonTransparency(const engine::Ref<engine::Button>& button, float gradinetTransparency);
};
