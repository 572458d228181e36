#include "shell/PlayAds.h"

#include "engine/scene_object.h"
#include "shell/BaseClass.h"

PlayAds* PlayAds::getAds() {
    // Owned by the process, like the other shared helpers.
    if (!istanza) istanza = new PlayAds();
    return istanza;
}

void PlayAds::showAds() {
    engine::RewardedVideo& video = engine::Adverts::rewardedVideo();
    if (!video.isReady()) return;
    // The instance is never destroyed, so the handler may keep it.
    video.show("", [this](engine::ShowResult result) { HandleAdResult(result); });
}

void PlayAds::HandleAdResult(engine::ShowResult result) {
    engine::SceneObject* caller = oggettoChiamante.get();
    if (!caller) return;
    BaseClass* receiver = caller->getComponent<BaseClass>();
    if (!receiver) return;
    switch (result) {
        case engine::ShowResult::Failed: receiver->onFailedVideo(); break;
        case engine::ShowResult::Skipped: receiver->onSkippedVideo(); break;
        case engine::ShowResult::Finished: receiver->onFinishedVideo(); break;
    }
}

ENGINE_REGISTER_COMPONENT(PlayAds, r) { r.method("showAds", &PlayAds::showAds); }
