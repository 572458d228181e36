#pragma once
// A finger on a UI object: its centre on the logical screen, and a tap
// (press and lift there) by the object's path.

#include <string>

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

inline engine::Vector2 screenCentre(const engine::SceneObject& o) {
    const engine::Rect r = engine::Ui::screenRect(o);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// False, and nothing pressed, when no active object has that path.
inline bool tap(const std::string& path) {
    engine::SceneObject* o = engine::SceneObject::find(path);
    if (!o) return false;
    const engine::Vector2 centre = screenCentre(*o);
    engine::Ui::pointerDown(centre);
    engine::Ui::pointerUp(centre);
    return true;
}
