/*
 * Tests touches against screen areas given in percent and works out whether an object lies on
 * screen. An area can be built once in pixels by createTouchElement and tested with
 * isInTouchArea2, or be worked out anew on each call of isInTouchArea. The size and off-screen
 * tests project the object through the camera passed in, or through the main camera when none is
 * given.
 */
#include <memory>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/TouchElement.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;

namespace {

// Both ends are excluded, so a touch exactly on the border of an area misses it, and an area of no
// width never matches.
bool strictlyBetween(float v, float low, float high) { return low < v && v < high; }

engine::Camera& cameraOrMain(const Ref<engine::Camera>& cam) {
    if (engine::Camera* c = cam.get()) return *c;
    engine::Camera* main = engine::Camera::main();
    if (!main) throw engine::MissingReferenceError("there is no main camera");
    return *main;
}

}  // namespace

std::unique_ptr<TouchElement> zStaticUtils::createTouchElement(float xFrom, float xTo, float yFrom, float yTo) {
    // Pixels come from CharacterMove::resolution here and from engine::Screen in isInTouchArea, so
    // resolution must be set before an area is built. A width of 1000 with xFrom 10 and xTo 40
    // gives the range 100 to 400.
    const float width = CharacterMove::resolution[0];
    const float height = CharacterMove::resolution[1];
    auto area = std::make_unique<TouchElement>();
    area->setLeft(width * xFrom / 100);
    area->setRight(width * xTo / 100);
    area->setDown(height * yFrom / 100);
    area->setUp(height * yTo / 100);
    return area;
}

bool zStaticUtils::isInTouchArea2(const engine::Touch& touch, const TouchElement* touchElement) {
    if (!touchElement) throw engine::MissingReferenceError("the touch area has not been built");
    const engine::Vector2 p = touch.position;
    return strictlyBetween(p.x, touchElement->getLeft(), touchElement->getRight()) &&
           strictlyBetween(p.y, touchElement->getDown(), touchElement->getUp());
}

bool zStaticUtils::isInTouchArea(const engine::Touch& touch, float xFrom, float xTo, float yFrom, float yTo) {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Vector2 p = touch.position;
    return strictlyBetween(p.x, width * xFrom / 100, width * xTo / 100) &&
           strictlyBetween(p.y, height * yFrom / 100, height * yTo / 100);
}

engine::Vector2 zStaticUtils::SpriteScreenSize(const Ref<SceneObject>& o, const Ref<engine::Camera>& cam) {
    const engine::Renderer* rend = o->getComponent<engine::Renderer>();
    // This exit comes before the camera lookup, so an object without a renderer never causes the
    // missing-camera exception.
    if (!rend) return {0, 0};
    const engine::Camera& c = cameraOrMain(cam);
    const engine::Bounds b = rend->bounds();
    const engine::Vector3 size = c.worldToScreenPoint(b.max()) - c.worldToScreenPoint(b.min());
    return {size.x, size.y};
}

bool zStaticUtils::IsOutOfScreen(const Ref<SceneObject>& o, const Ref<engine::Camera>& cam) {
    if (!o->getComponent<engine::Renderer>()) return false;
    const engine::Camera& c = cameraOrMain(cam);
    const engine::Vector3 p = c.worldToScreenPoint(o->position());
    // The margin is the object's whole on-screen size, not half of it.
    const engine::Vector2 s = SpriteScreenSize(o, cam);
    // With a screen 800 wide and an object 50 wide, a position x of -50 or 850 still counts as on
    // screen, while -51 or 851 is out.
    return p.x + s.x < 0 || p.x - s.x > static_cast<float>(engine::Screen::width()) || p.y + s.y < 0 ||
           p.y - s.y > static_cast<float>(engine::Screen::height());
}

bool zStaticUtils::isVisibleSpriteRender(const Ref<SceneObject>& meshEnemy) {
    const SceneObject* o = meshEnemy.get();
    const engine::SpriteRenderer* s = o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
    return s && s->isVisible();
}

bool zStaticUtils::isVisibleByMesh(const Ref<SceneObject>& meshEnemy) {
    const SceneObject* o = meshEnemy.get();
    const engine::Renderer* r = o ? o->getComponent<engine::Renderer>() : nullptr;
    return r && r->isVisible();
}

bool zStaticUtils::isTablet() const { return false; }
