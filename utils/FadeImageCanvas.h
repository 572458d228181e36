#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// Fades a UI image in or out at a fixed rate (alpha per second of game time),
// `ritardoStart` seconds after the component starts.
class FadeImageCanvas : public engine::Component {
public:
    bool isNewAlgoritm = false;
    engine::Ref<engine::SceneObject> immagineDaUsare;
    // Deactivated when a fade-out reaches alpha 0.
    engine::Ref<engine::SceneObject> panelBlack;
    float ritardoStart = 2;
    engine::Ref<engine::Image> imageToUse;
    bool useThisImage = false;
    bool fadeIn = false;
    bool fadeOnStart = false;
    float timeMultiplier = 0;

    void start() override;

    void startSecond();
    // A rate of 0 or less means timeMultiplier. A new fade does not stop one already running.
    void FadeInText(float timeSpeed);
    void FadeOutText(float timeSpeed);

protected:
    // Whether the start fade of isNewAlgoritm fades out instead of clearing the image at once.
    virtual bool fadesOutWithNewAlgoritm() const { return true; }

private:
    engine::Routine fadeInRoutine(engine::Ref<engine::Image> image, float rate);
    engine::Routine fadeOutRoutine(engine::Ref<engine::Image> image, float rate);
};
