/*
 * Fades a UI image by running a routine that nudges its alpha once per frame. start only schedules
 * startSecond, which settles which image to use and then, if fadeOnStart is set, begins the
 * opening fade. FadeInText and FadeOutText start the same routines on demand, using whatever
 * imageToUse holds at that moment.
 */
#include "utils/FadeImageCanvas.h"

#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/wait.h"

void FadeImageCanvas::start() { invoke("startSecond", ritardoStart); }

void FadeImageCanvas::startSecond() {
    // isNewAlgoritm wins over useThisImage: the component's own image is used and borrows the
    // sprite of immagineDaUsare if it has one. With both flags off, imageToUse stays as assigned.
    if (isNewAlgoritm) {
        engine::Image* own = getComponent<engine::Image>();
        if (own && immagineDaUsare)
            if (auto* sr = immagineDaUsare->getComponent<engine::SpriteRenderer>()) own->sprite = sr->sprite;
        imageToUse = own;
    } else if (useThisImage) {
        imageToUse = getComponent<engine::Image>();
    }
    if (!fadeOnStart) return;
    // fadeIn is tested first. Otherwise the image fades out under isNewAlgoritm when the virtual
    // hook agrees, and in the remaining cases its alpha drops to 0 at once.
    if (fadeIn) {
        startRoutine(fadeInRoutine(imageToUse, timeMultiplier));
    } else if (isNewAlgoritm && fadesOutWithNewAlgoritm()) {
        startRoutine(fadeOutRoutine(imageToUse, timeMultiplier));
    } else if (engine::Image* img = imageToUse.get()) {
        img->color.a = 0;
    }
}

void FadeImageCanvas::FadeInText(float timeSpeed) {
    startRoutine(fadeInRoutine(imageToUse, timeSpeed <= 0 ? timeMultiplier : timeSpeed));
}

void FadeImageCanvas::FadeOutText(float timeSpeed) {
    startRoutine(fadeOutRoutine(imageToUse, timeSpeed <= 0 ? timeMultiplier : timeSpeed));
}

// The alpha is not clamped: the last step may overshoot by one frame's worth.
engine::Routine FadeImageCanvas::fadeInRoutine(engine::Ref<engine::Image> image, float rate) {
    if (!image) co_return;
    image->color.a = 0;
    // The reference is resolved again after every wait, because the image may be gone by the next
    // frame; the routine then simply ends.
    while (engine::Image* img = image.get()) {
        if (img->color.a >= 1) co_return;
        // Scaling by the frame time makes rate alpha per second: at 0.5 a full fade takes about 2
        // seconds. A rate of 0 would never finish.
        img->color.a += rate * engine::Time::deltaTime();
        co_await engine::wait::nextFrame();
    }
}

engine::Routine FadeImageCanvas::fadeOutRoutine(engine::Ref<engine::Image> image, float rate) {
    if (!image) co_return;
    image->color.a = 1;
    while (engine::Image* img = image.get()) {
        // The test comes before the step, so panelBlack is switched off one frame after alpha
        // reaches 0. If the image disappears midway, the panel is left active.
        if (img->color.a <= 0) {
            if (engine::SceneObject* p = panelBlack.get()) p->setActive(false);
            co_return;
        }
        img->color.a -= rate * engine::Time::deltaTime();
        co_await engine::wait::nextFrame();
    }
}

ENGINE_REGISTER_COMPONENT(FadeImageCanvas, r) {
    r.field("isNewAlgoritm", &FadeImageCanvas::isNewAlgoritm);
    r.field("immagineDaUsare", &FadeImageCanvas::immagineDaUsare);
    r.field("panelBlack", &FadeImageCanvas::panelBlack);
    r.field("ritardoStart", &FadeImageCanvas::ritardoStart);
    r.field("imageToUse", &FadeImageCanvas::imageToUse);
    r.field("useThisImage", &FadeImageCanvas::useThisImage);
    r.field("fadeIn", &FadeImageCanvas::fadeIn);
    r.field("fadeOnStart", &FadeImageCanvas::fadeOnStart);
    r.field("timeMultiplier", &FadeImageCanvas::timeMultiplier);
    r.method("startSecond", &FadeImageCanvas::startSecond);
    r.method("FadeInText", &FadeImageCanvas::FadeInText);
    r.method("FadeOutText", &FadeImageCanvas::FadeOutText);
}
