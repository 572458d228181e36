#pragma once

#include "engine/adverts.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// Shows a rewarded video and hands its outcome to the BaseClass on the
// calling object. Nothing sets that object, so as things stand a result
// reaches no one.
class PlayAds : public engine::Component {
public:
    // The shared instance; made by plain construction when there is none.
    static PlayAds* getAds();
    // A video for the default placement, when one is ready.
    void showAds();
    void HandleAdResult(engine::ShowResult result);

private:
    engine::Ref<engine::SceneObject> oggettoChiamante;
    inline static PlayAds* istanza = nullptr;
};
