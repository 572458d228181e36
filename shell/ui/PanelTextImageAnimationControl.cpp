/*
 * Runs a message panel by itself from awake: the opening pass plays a state on each text and image
 * child and schedules execute_deactive, which plays the closing pass over the same kind of list.
 * State names are put together from the element kind and the panel's anim_start or anim_end, so
 * the animators must contain states named that way.
 */
#include "shell/ui/PanelTextImageAnimationControl.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "utils/zStaticUtils.h"

void PanelTextImageAnimationControl::awake() {
    startAnimazioneEndStart(zStaticUtils::getChildList(&object()), true);
}

void PanelTextImageAnimationControl::startAnimazioneEndStart(
    const std::vector<engine::Ref<engine::SceneObject>>& listaElementi, bool isStart) {
    // The closing pass does not schedule itself again: the panel closes once.
    if (isStart) invoke("execute_deactive", timeDeactiveAfterStart);
    // With the default names a text plays "text_start" and later "text_end", an image
    // "image_start" and "image_end".
    const std::string& state = isStart ? anim_start : anim_end;
    for (const auto& entry : listaElementi) {
        engine::SceneObject* element = entry.get();
        if (!element) continue;
        // Text is tested first, so an element carrying both components is animated as a text only.
        // Elements with neither are passed over.
        if (auto* text = element->getComponent<engine::Text>()) {
            textDaControllare = text;
            startAnimazione(element, "text_" + state);
        } else if (auto* image = element->getComponent<engine::Image>()) {
            imageDaControllare = image;
            startAnimazione(element, "image_" + state);
        }
    }
}

// The children are gathered again here, so the closing pass works on those present at that time.
// It plays states only and does not deactivate the panel.
void PanelTextImageAnimationControl::execute_deactive() {
    startAnimazioneEndStart(zStaticUtils::getChildList(&object()), false);
}

void PanelTextImageAnimationControl::startAnimazione(engine::SceneObject* goAnim, const std::string& name) {
    engine::Animator* anim = goAnim ? goAnim->getComponent<engine::Animator>() : nullptr;
    if (anim) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(name, anim, 1);
}

ENGINE_REGISTER_COMPONENT(PanelTextImageAnimationControl, r) {
    r.field("timeDeactiveAfterStart", &PanelTextImageAnimationControl::timeDeactiveAfterStart);
    r.field("tag_panel", &PanelTextImageAnimationControl::tag_panel);
    r.field("anim_start", &PanelTextImageAnimationControl::anim_start);
    r.field("anim_end", &PanelTextImageAnimationControl::anim_end);
    r.method("execute_deactive", &PanelTextImageAnimationControl::execute_deactive);
}
