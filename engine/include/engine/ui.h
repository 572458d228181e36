#pragma once
// The UI model: canvases, rectangles, images and texts on scene objects,
// found like any object (SceneObject::find("Canvas/FireBarBack/TextProiettili")).
// Rectangles are laid out in canvas units from the canvas (the whole logical
// screen) down; screen rectangles are pixels from the bottom-left corner.
// Pointer input (touches and the left mouse button, or the calls below)
// reaches the topmost graphic that takes it, every frame in the input poll,
// so UI input works at time scale 0. Headless it is state that tests read.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Sprite;
class SceneObject;

class Canvas : public Component {
public:
    int sortingOrder = 0;  // canvases draw by it, lower first
    // The resolution the canvas is laid out for; 0 x 0 means one unit per pixel.
    Vector2 referenceResolution{0, 0};
    // With a reference resolution: 0 scales with the width, 1 with the height.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    void awake() override;
};

// Where an element sits in its parent's rectangle (Unity-style anchors).
// An object under a canvas without one fills its parent's rectangle.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};  // pivot from the anchors' reference point, canvas units
    Vector2 sizeDelta{100, 100};     // size beyond the anchors' span, canvas units

    // The rectangle around the pivot in canvas units (x, y = -pivot * size).
    Rect rect() const;
    // On the screen, pixels; empty when not under a canvas.
    Rect screenRect() const;
    // Axis 0 width, 1 height.
    void setSizeWithCurrentAnchors(int axis, float size);
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer input
    Rect screenRect() const;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Sprite> overrideSprite;  // shown instead of sprite when set
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;

    std::shared_ptr<Sprite> activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Always within 0..1.
    float fillAmount() const;
    void setFillAmount(float f);

    static void describe(ClassBuilder<Image>& r);

private:
    float fillAmount_ = 1;
};

// Where a text sits in its rectangle: rows upper, middle, lower; columns
// left, centre, right (content gives the number, 0 to 8).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// --- pointer input ---

struct PointerEvent {
    Vector2 position;  // screen pixels
    int pointerId = -1;  // a finger, or -1 for the mouse
};

// Components that take pointer events implement these. An event goes to the
// first object, from the one hit up through its parents, that has a handler
// for it; enter and exit go to every object the pointer comes into or leaves.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEvent& e) = 0;
};
// A press and release over the same handler.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

class Ui {
public:
    static constexpr int kMouse = -1;

    // Active graphics under active canvases in drawing order, back to front.
    static std::vector<Graphic*> graphics();
    // Graphics that take pointer input under the screen point, topmost first.
    static std::vector<Graphic*> raycastAll(Vector2 screenPoint);
    static Graphic* raycast(Vector2 screenPoint);
    // The object's rectangle on the screen; empty when it is not under a canvas.
    static Rect screenRect(const SceneObject& o);
    static Canvas* canvasOf(const SceneObject& o);

    // Pointer input at a screen point; the input poll calls these for touches and the mouse.
    static void pointerDown(Vector2 p, int pointerId = kMouse);
    static void pointerUp(Vector2 p, int pointerId = kMouse);
    static void pointerMove(Vector2 p, int pointerId = kMouse);
    static void tap(Vector2 p, int pointerId = kMouse);
};

}  // namespace engine
