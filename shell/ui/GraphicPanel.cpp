/*
 * Runs the panel on which the player picks best performance or best quality. initOggetto finds the
 * panel, its images and buttons by name, loads the two check mark sprites and ticks the stored
 * choice. Clicks only move the check mark and isGraphicBestPerformance; the preference is written
 * when the pop-up's restart button is pressed. A choice left without a restart is dropped, as the
 * next opening of the panel shows the stored one again.
 */
#include "shell/ui/GraphicPanel.h"

#include "engine/button.h"
#include "engine/reachability.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/z_RESTART_GAME.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

// Looked up at each use instead of being kept, and null when the object or its component is
// absent.
z_RESTART_GAME* graphicGameManager() {
    SceneObject* manager = SceneObject::find("GameManager");
    return manager ? manager->getComponent<z_RESTART_GAME>() : nullptr;
}

}  // namespace

void GraphicPanel::start() { initOggetto(); }

void GraphicPanel::istanziaOggetto() { initOggetto(); }

void GraphicPanel::initOggetto() {
    panelGraphic = SceneObject::find(namePanelQualityGraphicStatic);
    SceneObject* panel = panelGraphic.get();
    // Without the panel nothing gets wired, and the empty reference makes opening and closing do
    // nothing.
    if (!panel) return;
    player = zStaticUtils::getPlayer();
    // The root ends in a slash, so the default gives "GraphicPanel/check_button_off".
    check_button_off_go = zStaticUtils::getResourceGameobjectName(baseRoot + "check_button_off");
    check_button_on_go = zStaticUtils::getResourceGameobjectName(baseRoot + "check_button_on");
    spriteCheckOff = zStaticUtils::getSpriteFromGameObject(check_button_off_go);
    spriteCheckOn = zStaticUtils::getSpriteFromGameObject(check_button_on_go);

    // Names are matched in part, and the pop-up's "ImageBackButtonUnder" also holds
    // "ImageBackButton"; mind this when renaming or reordering the children.
    wire(panel, nameImageBackButton, &GraphicPanel::closePanelGraphic);
    // One child carries both the image that shows the check mark and the button that selects it.
    if (SceneObject* best = zStaticUtils::getChildFromName(panel, "ImageBestPerformance")) {
        ImageBestPerformance = best->getComponent<engine::Image>();
        buttonBestPerformance = wire(panel, "ImageBestPerformance", &GraphicPanel::BestPerfromanceGO);
    }
    ButtonEnableChanged = wire(panel, "ButtonEnableChanged", &GraphicPanel::openPanelUnder);
    if (SceneObject* quality = zStaticUtils::getChildFromName(panel, "ImageBestQuality")) {
        ImageBestQuality = quality->getComponent<engine::Image>();
        buttonBestQuality = wire(panel, "ImageBestQuality", &GraphicPanel::BestQualityGo);
    }
    PanelPopUpGraphic = zStaticUtils::getChildFromName(panel, "PanelPopUpGraphic");
    if (SceneObject* popUp = PanelPopUpGraphic.get()) {
        ButtonEnableGraphicRestartLevel = wire(popUp, "ButtonRestartLevel", &GraphicPanel::restartLevelAndGraphic);
        wire(popUp, "ImageBackButtonUnder", &GraphicPanel::closePanelUnder);
        // The pop-up starts hidden and is shown by the click on "ButtonEnableChanged".
        popUp->setActive(false);
    }
    // Comes last because it draws with the sprites and images gathered above.
    showStoredChoice();
}

engine::Button* GraphicPanel::wire(SceneObject* parent, const std::string& name, void (GraphicPanel::*handler)()) {
    SceneObject* child = zStaticUtils::getChildFromName(parent, name);
    engine::Button* button = child ? child->getComponent<engine::Button>() : nullptr;
    if (!button) return nullptr;
    // The click holds a reference, not a bare pointer, and checks it, so a button that outlives
    // this component does nothing.
    button->addListener([ref = engine::Ref<GraphicPanel>(this), handler] {
        if (GraphicPanel* graphics = ref.get()) (graphics->*handler)();
    });
    return button;
}

void GraphicPanel::openPanelGraphic() {
    SceneObject* panel = panelGraphic.get();
    if (!panel) return;
    panel->setActive(true);
    panel->setLocalScale({0.7f, 0.7f, 1});
    // Puts back the stored choice, undoing check marks from an earlier visit that ended without a
    // restart.
    showStoredChoice();
}

void GraphicPanel::closePanelGraphic() {
    if (SceneObject* panel = panelGraphic.get()) panel->setActive(false);
}

// Goes through the same two methods as the clicks, which therefore must not write the preference
// or restart the level.
void GraphicPanel::showStoredChoice() {
    if (zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isPerformance)) BestPerfromanceGO();
    else BestQualityGo();
}

void GraphicPanel::BestPerfromanceGO() {
    z_UiUtils::settaImmagine(ImageBestQuality, spriteCheckOff);
    z_UiUtils::settaImmagine(ImageBestPerformance, spriteCheckOn);
    // Remembers the choice on display until restartLevelAndGraphic stores it.
    isGraphicBestPerformance = true;
}

void GraphicPanel::BestQualityGo() {
    z_UiUtils::settaImmagine(ImageBestQuality, spriteCheckOn);
    z_UiUtils::settaImmagine(ImageBestPerformance, spriteCheckOff);
    isGraphicBestPerformance = false;
}

// Opens the restart pop-up; the choice made so far stays unstored while it is open.
void GraphicPanel::openPanelUnder() {
    if (SceneObject* popUp = PanelPopUpGraphic.get()) popUp->setActive(true);
}

void GraphicPanel::closePanelUnder() {
    if (SceneObject* popUp = PanelPopUpGraphic.get()) popUp->setActive(false);
}

void GraphicPanel::restartLevelAndGraphic() {
    z_RESTART_GAME* manager = graphicGameManager();
    // Checked before the write, so a choice is not stored when the level cannot be restarted.
    if (!manager) return;
    // Written before the restart, so that the reloaded level can already read the new choice.
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isPerformance, isGraphicBestPerformance);
    manager->restatLevel();
}

void GraphicPanel::changeImageBestQuality() {
    if (z_RESTART_GAME* manager = graphicGameManager()) manager->restatLevel();
}

bool GraphicPanel::isConnect() { return engine::Reachability::isReachable(); }

ENGINE_REGISTER_COMPONENT(GraphicPanel, r) {
    r.field("baseRoot", &GraphicPanel::baseRoot);
    r.field("nameImageBackButton", &GraphicPanel::nameImageBackButton);
    r.field("panelGraphic", &GraphicPanel::panelGraphic);
    r.method("istanziaOggetto", &GraphicPanel::istanziaOggetto);
    r.method("openPanelGraphic", &GraphicPanel::openPanelGraphic);
    r.method("closePanelGraphic", &GraphicPanel::closePanelGraphic);
    r.method("BestPerfromanceGO", &GraphicPanel::BestPerfromanceGO);
    r.method("BestQualityGo", &GraphicPanel::BestQualityGo);
    r.method("openPanelUnder", &GraphicPanel::openPanelUnder);
    r.method("closePanelUnder", &GraphicPanel::closePanelUnder);
    r.method("restartLevelAndGraphic", &GraphicPanel::restartLevelAndGraphic);
    r.method("changeImageBestQuality", &GraphicPanel::changeImageBestQuality);
}
