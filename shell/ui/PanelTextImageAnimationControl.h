#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A message panel whose text and image children play an opening state when
// it comes up ("text_" or "image_" + anim_start) and, timeDeactiveAfterStart
// seconds later, the closing one ("text_" or "image_" + anim_end).
class PanelTextImageAnimationControl : public engine::Component {
public:
    float timeDeactiveAfterStart = 0;
    std::string tag_panel;
    std::string anim_start = "start";
    std::string anim_end = "end";

    void awake() override;

    // Plays the opening (isStart) or closing state on every text and image
    // of the list; only the opening pass schedules the closing one.
    void startAnimazioneEndStart(const std::vector<engine::Ref<engine::SceneObject>>& listaElementi, bool isStart);
    void execute_deactive();
    // Plays the state from its start at speed 1; nothing without an animator.
    static void startAnimazione(engine::SceneObject* goAnim, const std::string& name);

private:
    engine::Ref<engine::Text> textDaControllare;
    engine::Ref<engine::Image> imageDaControllare;
};
