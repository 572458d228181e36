#include "shell/PubblicitaController.h"

#include "engine/object_ref.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

using engine::Adverts;
using engine::SceneObject;

namespace {
// Deaths left after a finished video, whatever numeroMaxMorti holds.
constexpr int kDeathsAfterVideo = 6;
}  // namespace

PubblicitaController* PubblicitaController::getPubblicitaController() {
    SceneObject* o = SceneObject::find("PubblicitaController");
    if (!o) return nullptr;
    auto* controller = o->getComponent<PubblicitaController>();
    o->setActive(false);
    return controller;
}

void PubblicitaController::verificaPubblicta(bool isFirstLaunch) {
    if (!zStaticUtils::getValueFromSharedPreferencesBool(shared_isFirstLauncApplication)) {
        zStaticUtils::setValueFromSharedPreferencesBool(shared_isFirstLauncApplication, true);
        zStaticUtils::setValueFromSharedPreferencesInt(shared_numeroMortiRimaste, numeroMaxMorti);
    }
    currentMaxMorti = zStaticUtils::getValueFromSharedPreferencesInt(shared_numeroMortiRimaste);
    if (currentMaxMorti > 0) return;
    if (isFirstLaunch)
        invoke("onButtonClickVideo", 5);
    else
        onButtonClickVideo();
}

void PubblicitaController::incrementaPubblictaMorte() {
    if (currentMaxMorti > 0) --currentMaxMorti;
    zStaticUtils::setValueFromSharedPreferencesInt(shared_numeroMortiRimaste, currentMaxMorti);
}

// Still to come: the connection checks before asking (connection panel).
void PubblicitaController::onButtonClickVideo() {
    engine::RewardedVideo& video = Adverts::rewardedVideo();
    if (!video.isReady()) return;
    // The result comes later; the controller may be gone by then.
    engine::Ref<PubblicitaController> self(this);
    video.show("", [self](engine::ShowResult result) {
        if (PubblicitaController* c = self.get()) c->HandleAdResult(result);
    });
}

void PubblicitaController::HandleAdResult(engine::ShowResult result) {
    if (result != engine::ShowResult::Finished) return;
    currentMaxMorti = kDeathsAfterVideo;
    zStaticUtils::setValueFromSharedPreferencesInt(shared_numeroMortiRimaste, kDeathsAfterVideo);
    if (SceneObject* o = gameObject()) o->setActive(false);
}

ENGINE_REGISTER_COMPONENT(PubblicitaController, r) {
    r.field("currentMaxMorti", &PubblicitaController::currentMaxMorti);
    r.method("verificaPubblicta", &PubblicitaController::verificaPubblicta);
    r.method("incrementaPubblictaMorte", &PubblicitaController::incrementaPubblictaMorte);
    r.method("onButtonClickVideo", &PubblicitaController::onButtonClickVideo);
}
