#pragma once

#include "utils/FadeImageCanvas.h"

// FadeImageCanvas that also destroys up to two objects after their own
// delays; its start fade-out always clears the image at once.
class AutoDeactive : public FadeImageCanvas {
public:
    float A_secAutodestroy = 0;
    engine::Ref<engine::SceneObject> A_objectDestroy;
    float B_secAutodestroy = 0;
    engine::Ref<engine::SceneObject> B_subObjectDestroy;

    void start() override;

    void A_destroyAll();
    void B_destroyAll();

protected:
    bool fadesOutWithNewAlgoritm() const override { return false; }
};
