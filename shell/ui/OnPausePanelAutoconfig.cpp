/*
 * Runs the pause menu: it shows and hides the panel, sets it up at the first opening and passes
 * the button clicks on to the hero, the level manager or a sub-panel.
 * recuperaOnPausePanelAutocnfig fetches the component and hides its object, and openPanel later
 * shows it. The first opening collects and hides the sub-panels, then wires the buttons.
 */
#include "shell/ui/OnPausePanelAutoconfig.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/ui/PanelGraphic.h"
#include "shell/ui/PanelSoundAutoConfig.h"
#include "shell/z_RESTART_GAME.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

OnPausePanelAutoconfig* OnPausePanelAutoconfig::recuperaOnPausePanelAutocnfig() {
    SceneObject* panel = SceneObject::find("OnPauseGame");
    if (!panel) return nullptr;
    // The component is taken before the object is hidden. Callers should keep the result, as a
    // search by name works among shown objects.
    auto* component = panel->getComponent<OnPausePanelAutoconfig>();
    panel->setActive(false);
    return component;
}

void OnPausePanelAutoconfig::start() {
    player = zStaticUtils::getPlayer();
    SceneObject* manager = SceneObject::find("GameManager");
    // Without the manager this stays empty, and the menu button then does nothing.
    gameManager = manager ? manager->getComponent<z_RESTART_GAME>() : nullptr;
}

void OnPausePanelAutoconfig::openPanel() {
    object().setActive(true);
    // Runs on every opening; the guards inside keep the setup from being repeated.
    initPausePanel();
    const engine::Vector3 scale = object().localScale();
    // Makes x follow y and sets z to 1: a scale of (2, 0.8, 3) becomes (0.8, 0.8, 1).
    object().setLocalScale({scale.y, scale.y, 1});
}

void OnPausePanelAutoconfig::clsosePanel() { object().setActive(false); }

void OnPausePanelAutoconfig::initPausePanel() {
    // The sound panel stands for the finished setup. If it was not found, the next opening
    // searches again.
    if (panelSoundAutoconfig) return;
    // Both sub-panels are found among the shown objects: content keeps them
    // shown until the first opening hides them.
    if (SceneObject* sound = SceneObject::find("PanelSound")) {
        panelSoundAutoconfig = sound->getComponent<PanelSoundAutoConfig>();
        sound->setActive(false);
    }
    if (SceneObject* controls = SceneObject::find("GraphicPanel")) {
        // Assigned only when the object is found, so a repeated search that misses the hidden
        // object keeps the earlier reference.
        panelGraphic = controls->getComponent<PanelGraphic>();
        controls->setActive(false);
    }
    recupera_e_aggancia_i_bottoni();
}

void OnPausePanelAutoconfig::recupera_e_aggancia_i_bottoni() {
    // A wired resume button marks the wiring as done; without this check a second call would add a
    // second listener to each button.
    if (btn_on_resume) return;
    btn_on_resume = wireButton("btn_on_resume", &OnPausePanelAutoconfig::onClick_on_resume);
    btn_back_menu = wireButton("btn_back_menu", &OnPausePanelAutoconfig::onClick_on_btn_back_menu);
    btn_graphic = wireButton("btn_graphic", &OnPausePanelAutoconfig::onClick_on_btn_graphic);
    btn_sound = wireButton("btn_sound", &OnPausePanelAutoconfig::onClick_on_btn_sound);
    btn_control = wireButton("btn_control", &OnPausePanelAutoconfig::onClick_on_btn_control);
}

engine::Button* OnPausePanelAutoconfig::wireButton(const char* name, void (OnPausePanelAutoconfig::*handler)()) {
    SceneObject* child = zStaticUtils::getChildFromName(engine::Ref<SceneObject>(&object()), name);
    engine::Button* button = child ? child->getComponent<engine::Button>() : nullptr;
    if (!button) return nullptr;
    // The click checks its reference first, so it does nothing once this component is gone.
    button->addListener([ref = engine::Ref<OnPausePanelAutoconfig>(this), handler] {
        if (OnPausePanelAutoconfig* panel = ref.get()) (panel->*handler)();
    });
    return button;
}

// Looks the hero up at the moment of the click and does not use the reference kept by start.
// Hiding this panel is not done here.
void OnPausePanelAutoconfig::onClick_on_resume() {
    if (CharacterMove* hero = zStaticUtils::getPlayer()) hero->onResume();
}

void OnPausePanelAutoconfig::onClick_on_btn_back_menu() {
    if (z_RESTART_GAME* manager = gameManager.get()) manager->returnToMenuNormal();
}

// The graphics panel is opened through the sound panel's component, so this button needs
// "PanelSound" to have been found. panelGraphic, despite its name, is not used here.
void OnPausePanelAutoconfig::onClick_on_btn_graphic() {
    if (PanelSoundAutoConfig* sound = panelSoundAutoconfig.get()) sound->openPanelGraphic();
}

void OnPausePanelAutoconfig::onClick_on_btn_sound() {
    if (PanelSoundAutoConfig* sound = panelSoundAutoconfig.get()) sound->openPanel();
}

// The controls button is the one that uses panelGraphic, which comes from the object named
// "GraphicPanel".
void OnPausePanelAutoconfig::onClick_on_btn_control() {
    if (PanelGraphic* controls = panelGraphic.get()) controls->onClickOpenPanel();
}

ENGINE_REGISTER_COMPONENT(OnPausePanelAutoconfig, r) {
    r.field("panelSoundAutoconfig", &OnPausePanelAutoconfig::panelSoundAutoconfig);
    r.field("panelGraphic", &OnPausePanelAutoconfig::panelGraphic);
    r.method("openPanel", &OnPausePanelAutoconfig::openPanel);
    r.method("clsosePanel", &OnPausePanelAutoconfig::clsosePanel);
    r.method("initPausePanel", &OnPausePanelAutoconfig::initPausePanel);
    r.method("recupera_e_aggancia_i_bottoni", &OnPausePanelAutoconfig::recupera_e_aggancia_i_bottoni);
    r.method("onClick_on_resume", &OnPausePanelAutoconfig::onClick_on_resume);
    r.method("onClick_on_btn_back_menu", &OnPausePanelAutoconfig::onClick_on_btn_back_menu);
    r.method("onClick_on_btn_graphic", &OnPausePanelAutoconfig::onClick_on_btn_graphic);
    r.method("onClick_on_btn_sound", &OnPausePanelAutoconfig::onClick_on_btn_sound);
    r.method("onClick_on_btn_control", &OnPausePanelAutoconfig::onClick_on_btn_control);
}
