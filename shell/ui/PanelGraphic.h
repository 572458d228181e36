#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CharacterMove;

// The in-level controls panel, on "GraphicPanel": seven buttons named after
// screen widths, of which the first two switch the automatic swipe on and
// off (their texts green for the stored choice, red for the other) and the
// other five do nothing. While the resolution dialog shows, none acts.
class PanelGraphic : public engine::Component {
public:
    inline static const std::string res_600 = "res_600";
    inline static const std::string res_700 = "res_700";
    inline static const std::string res_800 = "res_800";
    inline static const std::string res_900 = "res_900";
    inline static const std::string res_1000 = "res_1000";
    inline static const std::string res_1100 = "res_1100";
    inline static const std::string res_1200 = "res_1200";
    static constexpr int kButtons = 7;

    engine::Ref<engine::SceneObject> graphicPanelDialog;

    void start() override;

    void setCrrectColorAutoSwipe();
    // 600 automatic swipe on, 700 off; 800 to 1200 change nothing.
    void onClickSetResolution(int resolutionClick);
    void setValueAutoSwipe(bool isAutoSwipe);
    void setResolution(int risoluzione);
    // (width, width / screen aspect ratio truncated).
    static std::pair<int, int> getResolution(int ratioResolution);
    static std::string getResolutionString(int ratioResolution);
    void resetColorButton();
    void setColorResolutionLoaded();
    // The resolution dialog is set and shown.
    bool isActivePanel() const;
    void onClickBack();
    void onClickOpenPanel();

    engine::Text* buttonText(int index) const { return texts[index].get(); }

private:
    engine::Ref<CharacterMove> player;
    engine::Color color_green, color_red;
    std::array<engine::Ref<engine::Image>, kButtons> buttons;
    std::array<engine::Ref<engine::Text>, kButtons> texts;

    void colourAutoSwipe(bool on);
};
