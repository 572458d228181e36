/*
 * Counts deaths down to a rewarded video and refills the count when one is watched to the end.
 * verificaPubblicta loads the stored count into currentMaxMorti, and incrementaPubblictaMorte
 * lowers and stores that copy. The load must therefore come before the first death is recorded:
 * from the default 0, a death would overwrite the stored count with 0.
 */
#include "shell/PubblicitaController.h"

#include "engine/object_ref.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/ui/ControlCheckConnection.h"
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
    // The component is fetched before its object is hidden. As the search finds active objects, a
    // caller should keep the returned pointer: a second call gives null until the object is shown
    // again.
    o->setActive(false);
    return controller;
}

void PubblicitaController::verificaPubblicta(bool isFirstLaunch) {
    // Once the flag is stored, later runs skip this block and keep the remaining count. Starting
    // from 6, the sixth death brings it to 0 and the next check asks for a video.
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

void PubblicitaController::onButtonClickVideo() {
    // The scene's own panel takes precedence. If it is unset, isNoConnection below opens the other
    // panel, when there is one, and still stops the request.
    if (!ControlCheckConnection::isConnect() && checkConnectionPanel) {
        checkConnectionPanel->setActive(true);
        return;
    }
    if (isNoConnection()) return;
    engine::RewardedVideo& video = Adverts::rewardedVideo();
    if (!video.isReady()) return;
    // The result comes later; the controller may be gone by then.
    engine::Ref<PubblicitaController> self(this);
    video.show("", [self](engine::ShowResult result) {
        if (PubblicitaController* c = self.get()) c->HandleAdResult(result);
    });
}

void PubblicitaController::HandleAdResult(engine::ShowResult result) {
    // A failed or skipped video leaves the count as it was, so at 0 the next verificaPubblicta
    // asks again.
    if (result != engine::ShowResult::Finished) return;
    // The copy in memory and the stored value change together; otherwise the next death would
    // count down from the old copy and overwrite the refill.
    currentMaxMorti = kDeathsAfterVideo;
    zStaticUtils::setValueFromSharedPreferencesInt(shared_numeroMortiRimaste, kDeathsAfterVideo);
    if (SceneObject* o = gameObject()) o->setActive(false);
}

bool PubblicitaController::isNoConnection() {
    if (ControlCheckConnection::isConnect()) return false;
    if (ControlCheckConnection* panel = panelCheckConnection.get()) panel->openPanelConnection();
    return true;
}

void PubblicitaController::recuperaPanelCheckConnection() {
    SceneObject* o = SceneObject::find(ControlCheckConnection::namePanelErrorConnectionStatic);
    // When the object is not found, an earlier reference is cleared; isNoConnection then still
    // reports the missing network but opens nothing.
    panelCheckConnection = o ? o->getComponent<ControlCheckConnection>() : nullptr;
}

void PubblicitaController::closeConnectionPanel() {
    if (SceneObject* panel = checkConnectionPanel.get()) panel->setActive(false);
}

void PubblicitaController::showPubblicitaPanelWithDelay() {
    // The panel appears within this call, with no wait here. On other platforms without isPcPass
    // the call does nothing.
    if (engine::Platform::isHandheld() || CharacterMove::isPcPass) attivaPannello();
}

void PubblicitaController::attivaPannello() {
    object().setActive(true);
    // The scale is reset too, since an active object scaled down to zero would still not be seen.
    object().setLocalScale({1, 1, 1});
}

ENGINE_REGISTER_COMPONENT(PubblicitaController, r) {
    r.field("currentMaxMorti", &PubblicitaController::currentMaxMorti);
    r.field("checkConnectionPanel", &PubblicitaController::checkConnectionPanel);
    r.method("verificaPubblicta", &PubblicitaController::verificaPubblicta);
    r.method("incrementaPubblictaMorte", &PubblicitaController::incrementaPubblictaMorte);
    r.method("onButtonClickVideo", &PubblicitaController::onButtonClickVideo);
    r.method("isNoConnection", &PubblicitaController::isNoConnection);
    r.method("recuperaPanelCheckConnection", &PubblicitaController::recuperaPanelCheckConnection);
    r.method("closeConnectionPanel", &PubblicitaController::closeConnectionPanel);
    r.method("showPubblicitaPanelWithDelay", &PubblicitaController::showPubblicitaPanelWithDelay);
    r.method("attivaPannello", &PubblicitaController::attivaPannello);
}
