#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class CharacterMove;

// The graphics choice of a level, on "Canvas"/"QualityGra": best performance
// or best quality, shown with check marks on the panel "PanelQualityGraphic"
// and stored only through the restart pop-up, which reloads the level.
class GraphicPanel : public engine::Component {
public:
    inline static const std::string namePanelQualityGraphicStatic = "PanelQualityGraphic";

    std::string baseRoot = "GraphicPanel/";
    std::string nameImageBackButton = "ImageBackButton";
    engine::Ref<engine::SceneObject> panelGraphic;

    void start() override;
    void istanziaOggetto();
    void initOggetto();

    // Shows the panel at scale 0.7 with the stored choice checked.
    void openPanelGraphic();
    void closePanelGraphic();
    // Check one choice on the panel; neither stores it.
    void BestPerfromanceGO();
    void BestQualityGo();
    void openPanelUnder();
    void closePanelUnder();
    // Stores the checked choice and restarts the level; nothing without "GameManager".
    void restartLevelAndGraphic();
    // Restarts the level without storing.
    void changeImageBestQuality();
    static bool isConnect();

    bool isBestPerformanceShown() const { return isGraphicBestPerformance; }

private:
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> check_button_on_go, check_button_off_go;
    std::shared_ptr<engine::Sprite> spriteCheckOn, spriteCheckOff;
    engine::Ref<engine::Image> ImageBestPerformance, ImageBestQuality;
    engine::Ref<engine::Button> buttonBestPerformance, buttonBestQuality, ButtonEnableChanged;
    engine::Ref<engine::SceneObject> PanelPopUpGraphic;
    engine::Ref<engine::Button> ButtonEnableGraphicRestartLevel;
    bool isGraphicBestPerformance = false;

    void showStoredChoice();
    // The button of the child of `parent` whose name holds `name`, its click
    // calling `handler`; none without that child or button.
    engine::Button* wire(engine::SceneObject* parent, const std::string& name, void (GraphicPanel::*handler)());
};
