/*
 * Shows a number by moving ten digit objects in depth, one to the shown position and the rest to
 * the hidden one. The number comes from two separate sources: a delayed recount of the references
 * in listaNemici, or the stored numberEnemy, which is counted down by hand. Both end in
 * settaNumbero, which also switches on the green camera at zero.
 */
#include "world/CameraSecurity.h"

#include <array>

#include "engine/scene_object.h"

namespace {
constexpr float kSecurityRecountDelay = 0.1f;
constexpr float kSecurityDigitShown = 20;
constexpr float kSecurityDigitHidden = -120;

// Changes z alone, so the digit keeps its place on the screen plane; an unset digit is skipped.
void securityDigitDepth(engine::SceneObject* digit, float z) {
    if (!digit) return;
    const engine::Vector3 at = digit->position();
    digit->setPosition({at.x, at.y, z});
}
}  // namespace

void CameraSecurity::start() { contaNumeroNemici(); }

// A dying guard can still exist when it asks for the recount; the delay gives its reference time
// to become empty, or it would be counted as alive.
void CameraSecurity::contaNumeroNemici() { invoke("invcaConta", kSecurityRecountDelay); }

void CameraSecurity::invcaConta() {
    int alive = 0;
    // Empty references are not counted, while an object listed twice counts twice. With four
    // entries and one destroyed, alive is 3 and sprite_number_3 moves to z 20.
    for (const auto& e : listaNemici)
        if (e) ++alive;
    settaNumbero(alive);
}

void CameraSecurity::settaNumbero(int numberStart) {
    // The array index is the digit shown, so the order here must stay 0 to 9.
    const std::array<engine::SceneObject*, 10> digits{sprite_number_0.get(), sprite_number_1.get(), sprite_number_2.get(),
                                                      sprite_number_3.get(), sprite_number_4.get(), sprite_number_5.get(),
                                                      sprite_number_6.get(), sprite_number_7.get(), sprite_number_8.get(),
                                                      sprite_number_9.get()};
    // Every digit is hidden first, which clears the previous number and leaves the display blank
    // for a value outside 0 to 9.
    for (engine::SceneObject* d : digits) securityDigitDepth(d, kSecurityDigitHidden);
    if (numberStart < 0 || numberStart > 9) return;
    securityDigitDepth(digits[static_cast<std::size_t>(numberStart)], kSecurityDigitShown);
    // Nothing here switches the green camera off again, even if a later call shows a higher
    // number.
    if (numberStart == 0 && cameraGreen) cameraGreen->setActive(true);
}

void CameraSecurity::decrementaNumberCamera() {
    // Works on numberEnemy without looking at listaNemici, so a later recount replaces the digit
    // with its own result. The count stops at 0.
    if (numberEnemy > 0) --numberEnemy;
    settaNumbero(numberEnemy);
}

ENGINE_REGISTER_COMPONENT(CameraSecurity, r) {
    r.field("listaNemici", &CameraSecurity::listaNemici);
    r.field("isOkPuoiPassare", &CameraSecurity::isOkPuoiPassare);
    r.field("minimalGreen", &CameraSecurity::minimalGreen);
    r.field("numberEnemy", &CameraSecurity::numberEnemy);
    r.field("cameraGreen", &CameraSecurity::cameraGreen);
    r.field("sprite_number_0", &CameraSecurity::sprite_number_0);
    r.field("sprite_number_1", &CameraSecurity::sprite_number_1);
    r.field("sprite_number_2", &CameraSecurity::sprite_number_2);
    r.field("sprite_number_3", &CameraSecurity::sprite_number_3);
    r.field("sprite_number_4", &CameraSecurity::sprite_number_4);
    r.field("sprite_number_5", &CameraSecurity::sprite_number_5);
    r.field("sprite_number_6", &CameraSecurity::sprite_number_6);
    r.field("sprite_number_7", &CameraSecurity::sprite_number_7);
    r.field("sprite_number_8", &CameraSecurity::sprite_number_8);
    r.field("sprite_number_9", &CameraSecurity::sprite_number_9);
    r.method("contaNumeroNemici", &CameraSecurity::contaNumeroNemici);
    r.method("invcaConta", &CameraSecurity::invcaConta);
    r.method("decrementaNumberCamera", &CameraSecurity::decrementaNumberCamera);
}
