#pragma once

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Text;
}

// The confirmation dialog of a new screen resolution: Yes applies it, stores
// it in the resolution file and reloads the level; No closes the dialog.
class PanelGraphicDialog : public engine::Component {
public:
    inline static const std::string title_string = "title_text";
    inline static const std::string message_string = "message_text";

    // Shows the dialog for that width and height.
    void openPanel(std::pair<int, int> resolutionSelect);
    void reuperaOggettiQuandoIlPannelloAperto(std::pair<int, int> resolutionSelect);
    // A selection without a width or height (none was made) only closes the dialog.
    void onClickYes();
    void onClickNo();
    void closedPanel();
    void restatLevel();

    std::pair<int, int> selection() const { return resoultion_SELECT; }

private:
    std::pair<int, int> resoultion_SELECT{0, 0};
    std::string title_text = "Are You sure";
    std::string message_text = "If you click yes resetart the level will be restart, are yousure ?";
    engine::Ref<engine::Text> text_title_text, text_message_text;
};
