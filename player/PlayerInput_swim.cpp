// Swimming and oxygen: the swim step, the dash, the turn under water, the
// capsule size in water and the oxygen counter.
#include <cmath>
#include <string>

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"

using engine::SceneObject;
using engine::Vector3;

// Steers and moves the swimming mover, and keeps the dash, the resting pose, the capsule and the
// oxygen count in step with it. The swim step tilts once by 25 degrees on entering the water, then
// heads for target_Asse at speedeto times sppedUnderWaterDeltaTime, the factor that a dash raises
// to 10 and a delayed call returns to 5. Oxygen runs through textOxigen, the exact amount, and
// oldOxigenTime, the whole number it must fall below before the text is rewritten.
void PlayerInput::gestioneNuotata() {
    CharacterMove& h = hero();
    const float dt = engine::Time::deltaTime();
    SceneObject& self = object();
    if (firstEnterWater) {
        self.rotate({0, 0, h.haRuotato ? 25.0f : -25.0f});
        firstEnterWater = false;
    }
    // While swimming the hero is drawn exactly where the mover is.
    h.object().setPosition(self.position());
    self.rotate({0, 0, horizontal * 1.4f * rotSpeed * dt});
    const Vector3 direction = (target_Asse.checked()->position() - self.position()).normalized();
    normalizeDirection_Asse = direction;
    controller().move(direction * speedeto * dt * sppedUnderWaterDeltaTime);
}

void PlayerInput::scattoSottoAcqua() {
    // Only a dash begun at the normal factor 5 starts the animation; one repeated at 10 just lasts
    // longer.
    if (sppedUnderWaterDeltaTime == 5) hero().settaAnimazioneNuotata(true);
    sppedUnderWaterDeltaTime = 10;
    // Restarts the 0.5 s window: a second dash 0.3 s after the first ends 0.8 s after the first.
    cancelInvoke("isSferaDiFuocoUnderWater");
    invoke("isSferaDiFuocoUnderWater", 0.5f);
}

void PlayerInput::isSferaDiFuocoUnderWater() {
    hero().ripristinaSpeed();
    sppedUnderWaterDeltaTime = 5;
}

void PlayerInput::resetUnderWaterGirata() {
    CharacterMove& h = hero();
    if (!h.getIsNuota()) return;
    if (h.haRuotato) {
        object().setEulerAngles({0, 0, 180});
        h.object().setEulerAngles({0, 180, 360});
    } else {
        object().setEulerAngles({0, 0, 0});
        h.object().setEulerAngles({0, 0, 0});
    }
}

void PlayerInput::settaRadiousCharacterControllerUnderWater() {
    // Dropping the pending call first leaves one resize, 0.1 s after the latest request.
    cancelInvoke("withDelay");
    invoke("withDelay", 0.1f);
}

void PlayerInput::settaRadiousCharacterControllerOutWater() {
    engine::CharacterController& cc = controller();
    // The radius alone decides; the height is restored together with it.
    if (cc.radius == radiuous_standard) return;
    cc.radius = radiuous_standard;
    cc.height = height_standard;
}

void PlayerInput::recuperaTextOxyen() {
    if (isControlOxigen) text_oxigen = z_UiUtils::getTextFromUI("text_oxigen");
}

void PlayerInput::setTextOxigen() {
    engine::Text* counter = text_oxigen.get();
    if (!counter || !(textOxigen < static_cast<float>(oldOxigenTime))) return;
    // Truncation goes toward zero, so -0.5 still shows 0 and the hero is destroyed only from -1
    // down.
    const int whole = static_cast<int>(std::trunc(textOxigen));
    counter->text = std::to_string(whole);
    if (whole < 0) hero().DistruggiPlayer();
}

void PlayerInput::settaOxygen(float ossigneo) {
    // One above the whole part lets the text change at once: 12.5 gives 13, and 12.5 < 13 writes
    // "12".
    oldOxigenTime = static_cast<int>(std::trunc(ossigneo)) + 1;
    textOxigen = ossigneo;
    setTextOxigen();
}

void PlayerInput::addOxigen() {
    textOxigen += 5;
    oldOxigenTime = static_cast<int>(std::trunc(textOxigen));
    isAddOx = false;
}

int PlayerInput::getOssigeno() const {
    const engine::Text* counter = text_oxigen.get();
    if (!counter || counter->text.empty()) return 0;
    return zStaticUtils::StringToINT(counter->text);
}

engine::Text* PlayerInput::getTextOxigen() const { return text_oxigen.get(); }
