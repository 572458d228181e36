/*
 * Copies the object's position into storedPosition and back on request. RestorePosition uses
 * whatever is stored, so call SavePosition first unless the scene supplies the value.
 */
#include "world/TutorialParallaxOption.h"

#include "engine/scene_object.h"

void TutorialParallaxOption::SavePosition() { storedPosition = object().position(); }

void TutorialParallaxOption::RestorePosition() { object().setPosition(storedPosition); }

ENGINE_REGISTER_COMPONENT(TutorialParallaxOption, r) {
    r.field("moveParallax", &TutorialParallaxOption::moveParallax);
    r.field("storedPosition", &TutorialParallaxOption::storedPosition);
    r.method("SavePosition", &TutorialParallaxOption::SavePosition);
    r.method("RestorePosition", &TutorialParallaxOption::RestorePosition);
}
