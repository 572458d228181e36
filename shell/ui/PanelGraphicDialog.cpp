/*
 * Keeps the chosen width and height from the moment the dialog opens until it is answered. Yes
 * applies them to the running game, then restatLevel saves them and loads the active scene again;
 * No only hides the dialog. The pair is not cleared on closing, so it stays readable through
 * selection().
 */
#include "shell/ui/PanelGraphicDialog.h"

#include "engine/camera.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/save/Save_Load.h"
#include "utils/z_UiUtils.h"

void PanelGraphicDialog::openPanel(std::pair<int, int> resolutionSelect) {
    object().setActive(true);
    reuperaOggettiQuandoIlPannelloAperto(resolutionSelect);
}

// The two texts are looked up again at each opening, and one that is missing is skipped without
// losing the selection.
void PanelGraphicDialog::reuperaOggettiQuandoIlPannelloAperto(std::pair<int, int> resolutionSelect) {
    resoultion_SELECT = resolutionSelect;
    text_title_text = z_UiUtils::getTextFromUI(title_string);
    if (engine::Text* title = text_title_text.get()) title->text = title_text;
    text_message_text = z_UiUtils::getTextFromUI(message_string);
    if (engine::Text* message = text_message_text.get()) message->text = message_text;
}

void PanelGraphicDialog::onClickYes() {
    const auto [width, height] = resoultion_SELECT;
    // Before any selection the pair is 0 x 0: storing it would leave the
    // next start with no screen at all.
    if (width <= 0 || height <= 0) {
        closedPanel();
        return;
    }
    // This member is static, so the new size does not depend on any one hero object and outlives
    // the scene reload.
    CharacterMove::resolution = {static_cast<float>(width), static_cast<float>(height)};
    engine::Screen::setResolution(width, height, true);
    restatLevel();
}

// Does no size check of its own and relies on onClickYes for it. The file is written before the
// load is requested, so the reloaded level can already find the new size.
void PanelGraphicDialog::restatLevel() {
    Save_Load::getInstance()->SaveResolution(resoultion_SELECT.first, resoultion_SELECT.second);
    engine::SoundManager::stopAllEffects();
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.load(scenes.activeSceneBuildIndex());
}

void PanelGraphicDialog::onClickNo() { closedPanel(); }

void PanelGraphicDialog::closedPanel() { object().setActive(false); }

ENGINE_REGISTER_COMPONENT(PanelGraphicDialog, r) {
    r.method("onClickYes", &PanelGraphicDialog::onClickYes);
    r.method("onClickNo", &PanelGraphicDialog::onClickNo);
    r.method("closedPanel", &PanelGraphicDialog::closedPanel);
    r.method("restatLevel", &PanelGraphicDialog::restatLevel);
}
