/*
 * Lays out UI elements under their canvases, finds the graphic under a screen point, and turns
 * mouse and touch input into enter, exit, down, up and click calls on components. Rectangles are
 * not stored here: frameOf works them out at each query, recursing up to the root canvas. Graphics
 * are gathered with later ones on top, and hit tests read that list backwards. The module's poll
 * feeds pointerDown, pointerMove and pointerUp, which share one record per pointer id; the press
 * kept there lets the release decide whether it was a click.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui_layout.h"

namespace engine {

namespace {

class UiModule : public Module {
public:
    // What one mouse or finger is doing between events. These are Refs because the objects may be
    // destroyed before the next event reads them.
    struct Pointer {
        Ref<SceneObject> pressed, clickTarget, hovered;
    };
    std::vector<Ref<Canvas>> canvases;
    // Keyed by pointer id, an entry appearing at first use. A finger's entry is erased when it
    // lifts, while the mouse's stays to keep its hover. Map nodes do not move, so a reference to
    // one entry survives handlers that add others.
    std::map<int, Pointer> pointers;
    std::optional<Vector2> lastMouse;
    std::uint64_t inputSeen = 0;  // the input's change count at the last poll

    void inputPoll() override;
};
ENGINE_REGISTER_MODULE(UiModule, 110);

UiModule& ui() { return Game::current().module<UiModule>(); }

// The topmost canvas above (or on) the object.
Canvas* rootCanvas(const SceneObject& o) {
    Canvas* found = nullptr;
    // Goes on to the root instead of stopping at the first canvas, so the outermost one wins and a
    // nested canvas never counts as a root.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (Canvas* c = p->getComponent<Canvas>()) found = c;
    return found;
}

// An element's rectangle in canvas units, and the map from those units to
// screen pixels (per axis: screen = s * unit + t).
struct Frame {
    Rect local;
    float sx = 1, sy = 1, tx = 0, ty = 0;
};

// Size is the span between the anchors plus sizeDelta, and the pivot is placed within that span,
// then shifted by anchoredPosition. In a 100 by 100 parent at the origin, both anchors and the
// pivot at 0.5 with sizeDelta (20, 10) give {40, 45, 20, 10}; anchors 0 to 1 with sizeDelta -10
// give a width of 90.
Rect anchoredRect(const RectTransform& rt, const Rect& parent) {
    Vector2 amin{parent.x + parent.width * rt.anchorMin.x, parent.y + parent.height * rt.anchorMin.y};
    Vector2 amax{parent.x + parent.width * rt.anchorMax.x, parent.y + parent.height * rt.anchorMax.y};
    Vector2 size = (amax - amin) + rt.sizeDelta;
    Vector2 pivotAt{amin.x + (amax.x - amin.x) * rt.pivot.x + rt.anchoredPosition.x,
                    amin.y + (amax.y - amin.y) * rt.pivot.y + rt.anchoredPosition.y};
    return {pivotAt.x - size.x * rt.pivot.x, pivotAt.y - size.y * rt.pivot.y, size.x, size.y};
}

// Resolves the parent's frame first, then places the object inside it. Returns false when no
// canvas is found on the object or above it; f is then left unset by this call.
bool frameOf(const SceneObject& o, Frame& f) {
    const SceneObject* parent = o.parent();
    Canvas* own = o.getComponent<Canvas>();
    // Only a root canvas takes its size from the screen; a nested one is laid out like any other
    // element. Dividing by the scale here and multiplying by it in sx and sy makes the rectangle
    // cover the whole screen.
    if (own && !(parent && rootCanvas(*parent))) {
        float s = own->scaleFactor();
        f.local = {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
        f.sx = f.sy = s;
        f.tx = f.ty = 0;
        return true;
    }
    if (!parent) return false;
    Frame pf;
    if (!frameOf(*parent, pf)) return false;
    const RectTransform* rt = o.getComponent<RectTransform>();
    Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Rect r = pf.local;
    const GridLayoutGroup* grid = parent->getComponent<GridLayoutGroup>();
    // An enabled grid on the parent decides the whole rectangle, overriding the child's own
    // anchors and size. An inactive child has no cell and falls through to its anchors.
    if (grid && grid->enabled() && o.activeSelf()) {
        int index = 0, count = 0;
        for (SceneObject* c : parent->children()) {
            // Skipped children take no cell, so the ones after them close the gap.
            if (!c->activeSelf() || c->isDestroying()) continue;
            if (c == &o) index = count;
            ++count;
        }
        r = grid->cellRect(index, count, pf.local);
    } else if (rt) {
        r = anchoredRect(*rt, pf.local);
    }
    // The object's scale acts about its pivot.
    Vector3 k = o.localScale();
    Vector2 p{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    f.local = r;
    f.sx = pf.sx * k.x;
    f.sy = pf.sy * k.y;
    // Keeps the pivot fixed under the parent's map. With k = 2, a pivot at 50 and an identity
    // parent, s = 2 and t = -50, so unit 50 still lands on pixel 50. The local rectangle stays
    // unscaled; scale lives only in s and t, and children inherit it from there.
    f.tx = pf.sx * (p.x - k.x * p.x) + pf.tx;
    f.ty = pf.sy * (p.y - k.y * p.y) + pf.ty;
    return true;
}

// A negative scale swaps the edges, so they are sorted to keep width and height from going
// negative.
Rect toScreen(const Frame& f) {
    float x0 = f.sx * f.local.x + f.tx, x1 = f.sx * (f.local.x + f.local.width) + f.tx;
    float y0 = f.sy * f.local.y + f.ty, y1 = f.sy * (f.local.y + f.local.height) + f.ty;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// Depth first, an object's own graphics before its children's, which puts children above their
// parent and later siblings above earlier ones. An inactive object cuts off its whole subtree.
void collect(SceneObject* o, std::vector<Graphic*>& out) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && exists(g) && g->enabled()) out.push_back(g);
    for (SceneObject* ch : o->children()) collect(ch, out);
}

template <class H, class F>
void executeOn(SceneObject* o, const char* what, F fn) {
    if (!exists(o)) return;
    // The components are copied into Refs first because a handler may add or destroy some while
    // the loop runs; each is checked again just before its call.
    std::vector<Ref<Component>> comps;
    for (const auto& c : o->components()) comps.emplace_back(c.get());
    for (const auto& r : comps) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (H* h = dynamic_cast<H*>(c)) o->game().guarded(c, what, [&] { fn(*h); });
    }
}

// Climbs from the object to the nearest ancestor, itself included, with an active and enabled
// handler of type H. This is how a press on a label reaches the button holding it.
template <class H>
SceneObject* findHandler(SceneObject* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (exists(c.get()) && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

std::vector<SceneObject*> chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->parent()) out.push_back(o);
    return out;
}

// Compares the two ancestor chains: objects on both get no call, so moving between two children of
// a panel does not exit the panel. Exits run before enters, each from the innermost object
// outwards.
void hover(UiModule::Pointer& p, SceneObject* now, const PointerEvent& e) {
    SceneObject* before = p.hovered.get();
    if (before == now) return;
    std::vector<SceneObject*> oldChain = chain(before), newChain = chain(now);
    std::vector<Ref<SceneObject>> leaving, entering;
    for (SceneObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) leaving.emplace_back(o);
    for (SceneObject* o : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) entering.emplace_back(o);
    // Stored before any handler runs, so a handler that causes another pointer event compares
    // against the new object.
    p.hovered = now;
    for (auto& r : leaving)
        executeOn<PointerExitHandler>(r.get(), "onPointerExit", [&](PointerExitHandler& h) { h.onPointerExit(e); });
    for (auto& r : entering)
        executeOn<PointerEnterHandler>(r.get(), "onPointerEnter", [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

SceneObject* hitObject(Vector2 p) {
    Graphic* g = Ui::raycast(p);
    return g ? g->gameObject() : nullptr;
}

void UiModule::inputPoll() {
    // Unchanged input, once the mouse has been seen, moves no pointer: the poll idles
    // until the input wakes it.
    std::uint64_t changes = Input::changeCount();
    // Without the lastMouse test, a first poll with a change count of 0 would match the initial
    // inputSeen and never record the mouse.
    if (lastMouse && changes == inputSeen) {
        setHookIdle(kHookInputPoll, true);
        return;
    }
    inputSeen = changes;
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Ui::pointerDown(t.position, t.fingerId); break;
            case TouchPhase::Moved: Ui::pointerMove(t.position, t.fingerId); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Ui::pointerUp(t.position, t.fingerId); break;
            case TouchPhase::Stationary: break;
        }
    }
    Vector2 m = Input::mousePosition().xy();
    bool down = Input::getMouseButtonDown(0), up = Input::getMouseButtonUp(0);
    // A button change also forces a move, so hover is current even if the mouse stood still. The
    // first poll only records the position unless a button changed.
    if ((lastMouse && !(*lastMouse == m)) || down || up) Ui::pointerMove(m, Ui::kMouse);
    lastMouse = m;
    // Down goes before up, so a press and release within one poll still make a click.
    if (down) Ui::pointerDown(m, Ui::kMouse);
    if (up) Ui::pointerUp(m, Ui::kMouse);
}

}  // namespace

// ---------------------------------------------------------------- elements

float Canvas::scaleFactor() const {
    // Without a usable reference size, one canvas unit is one pixel.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    // Blends the two ratios as logarithms, so that doubling one axis and halving the other cancel
    // out at a match of 0.5. At 0 the width ratio decides alone, at 1 the height ratio. Ratios 2
    // and 1 at 0.5 give about 1.41.
    return std::exp2(w + (h - w) * mathf::clamp01(matchWidthOrHeight));
}

void Canvas::awake() {
    auto& m = gameObject()->game().module<UiModule>();
    std::erase_if(m.canvases, [](const Ref<Canvas>& c) { return !c.alive(); });
    m.canvases.emplace_back(this);
}

// Relative to the pivot and without scale: 100 by 40 with a centred pivot gives {-50, -20, 100,
// 40}. Under no canvas, sizeDelta stands in for the size.
Rect RectTransform::rect() const {
    Frame f;
    SceneObject* o = gameObject();
    Vector2 size = sizeDelta;
    if (o && frameOf(*o, f)) size = {f.local.width, f.local.height};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    SceneObject* o = gameObject();
    return o ? Ui::screenRect(*o) : Rect{};
}

// Inverts the size formula of anchoredRect: in an 800 wide parent with anchors 0 to 1, asking for
// 600 stores -200. Axis 0 is the width, any other value the height. Without a parent frame, the
// size is stored as it is.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    Frame pf;
    SceneObject* o = gameObject();
    float parentSize = 0;
    if (o && o->parent() && frameOf(*o->parent(), pf)) parentSize = axis == 0 ? pf.local.width : pf.local.height;
    if (axis == 0) sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

Rect Graphic::screenRect() const {
    SceneObject* o = gameObject();
    return o ? Ui::screenRect(*o) : Rect{};
}

// Clamped on reading too, because the registered field is bound to the raw member and not to the
// setter.
float Image::fillAmount() const { return mathf::clamp01(fillAmount_); }
void Image::setFillAmount(float f) { fillAmount_ = mathf::clamp01(f); }

// ---------------------------------------------------------------- queries

Rect Ui::screenRect(const SceneObject& o) {
    Frame f;
    return frameOf(o, f) ? toScreen(f) : Rect{};
}

Canvas* Ui::canvasOf(const SceneObject& o) { return rootCanvas(o); }

std::vector<Graphic*> Ui::graphics() {
    auto& m = ui();
    std::erase_if(m.canvases, [](const Ref<Canvas>& c) { return !c.alive(); });
    std::vector<Canvas*> roots;
    for (const auto& r : m.canvases)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && rootCanvas(*c->gameObject()) == c) roots.push_back(c);
    // A stable sort keeps canvases of equal order in the order they awoke. Only root canvases are
    // sorted; a nested canvas's sortingOrder has no effect here.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* c : roots) collect(c->gameObject(), out);
    return out;
}

std::vector<Graphic*> Ui::raycastAll(Vector2 p) {
    std::vector<Graphic*> all = graphics(), out;
    // Read from the back, so the topmost hit comes first, which raycast relies on.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->screenRect().contains(p)) out.push_back(*it);
    return out;
}

Graphic* Ui::raycast(Vector2 p) {
    auto hits = raycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

// ---------------------------------------------------------------- pointer

void Ui::pointerDown(Vector2 p, int pointerId) {
    PointerEvent e{p, pointerId};
    auto& ptr = ui().pointers[pointerId];
    SceneObject* hit = hitObject(p);
    hover(ptr, hit, e);
    SceneObject* press = findHandler<PointerDownHandler>(hit);
    ptr.clickTarget = findHandler<PointerClickHandler>(hit);
    // With no down handler under the pointer, the click target counts as pressed, so it still gets
    // its up call.
    ptr.pressed = press ? press : ptr.clickTarget.get();
    if (press) executeOn<PointerDownHandler>(press, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void Ui::pointerUp(Vector2 p, int pointerId) {
    PointerEvent e{p, pointerId};
    auto& m = ui();
    auto& ptr = m.pointers[pointerId];
    Ref<SceneObject> pressed = ptr.pressed, clickTarget = ptr.clickTarget;
    // Cleared before any handler runs, so the same press cannot be released twice; the local Refs
    // carry it on.
    ptr.pressed.reset();
    ptr.clickTarget.reset();
    SceneObject* hit = hitObject(p);
    if (SceneObject* o = pressed.get())
        executeOn<PointerUpHandler>(o, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(e); });
    // A click needs press and release to resolve to the same click handler, not the same graphic:
    // sliding from a button's icon to its label still clicks.
    if (SceneObject* o = clickTarget.get(); o && findHandler<PointerClickHandler>(hit) == o)
        executeOn<PointerClickHandler>(o, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(e); });
    // A finger that lifts leaves what it touched; the mouse stays where it is.
    if (pointerId != kMouse) {
        // Looked up again because the handlers above may have removed the entry. Erasing by id
        // below likewise does nothing if hover's handlers got there first.
        auto it = m.pointers.find(pointerId);
        if (it != m.pointers.end()) {
            hover(it->second, nullptr, e);
            m.pointers.erase(pointerId);
        }
    }
}

void Ui::pointerMove(Vector2 p, int pointerId) {
    PointerEvent e{p, pointerId};
    hover(ui().pointers[pointerId], hitObject(p), e);
}

void Ui::tap(Vector2 p, int pointerId) {
    pointerDown(p, pointerId);
    pointerUp(p, pointerId);
}

// ---------------------------------------------------------------- registration

ENGINE_REGISTER_COMPONENT(Canvas, r) {
    r.field("sortingOrder", &Canvas::sortingOrder);
    r.field("referenceResolution", &Canvas::referenceResolution);
    r.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

ENGINE_REGISTER_COMPONENT(RectTransform, r) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
}

ENGINE_REGISTER_COMPONENT(Graphic, r) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}

void Image::describe(ClassBuilder<Image>& r) {
    r.inherits<Graphic>();
    r.field("sprite", &Image::sprite);
    r.field("overrideSprite", &Image::overrideSprite);
    r.field("type", &Image::type);
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("preserveAspect", &Image::preserveAspect);
    r.field("fillAmount", &Image::fillAmount_);
}

ENGINE_REGISTER_COMPONENT(Image, r) { Image::describe(r); }

ENGINE_REGISTER_COMPONENT(Text, r) {
    r.inherits<Graphic>();
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment);
}

}  // namespace engine
