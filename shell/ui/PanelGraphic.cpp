/*
 * Finds seven buttons by name at start and turns presses on them into one stored flag, the
 * automatic swipe. The stored preference is the reference for the whole panel: a press writes it,
 * reads it back, and paints the first two texts from what was read. The two colours are sampled
 * from those same texts in start, so start has to run before any recolouring. Resolution helpers
 * share the same texts, which means a resolution colouring replaces the swipe colouring until the
 * swipe one is run again.
 */
#include "shell/ui/PanelGraphic.h"

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

// Holds addresses, not copies, so building this table does not depend on the strings being
// constructed already. The order must match kControlsButtonWidths, because one index serves names,
// widths, buttons and texts.
const std::array<const std::string*, PanelGraphic::kButtons> kControlsButtonNames = {
    &PanelGraphic::res_600, &PanelGraphic::res_700,  &PanelGraphic::res_800,  &PanelGraphic::res_900,
    &PanelGraphic::res_1000, &PanelGraphic::res_1100, &PanelGraphic::res_1200};
constexpr std::array<int, PanelGraphic::kButtons> kControlsButtonWidths = {600, 700, 800, 900, 1000, 1100, 1200};

void controlsColour(const engine::Ref<engine::Text>& text, const engine::Color& colour) {
    if (engine::Text* t = text.get()) t->color = colour;
}

}  // namespace

// A button or label that is not found leaves a null entry at its index. The other indexes keep
// their meaning, and later code tests each entry before using it.
void PanelGraphic::start() {
    player = zStaticUtils::getPlayer();
    for (int i = 0; i < kButtons; ++i) {
        SceneObject* button = object().findChild(*kControlsButtonNames[i]);
        buttons[i] = button ? button->getComponent<engine::Image>() : nullptr;
        SceneObject* label = zStaticUtils::getFirstChild(button);
        texts[i] = label ? label->getComponent<engine::Text>() : nullptr;
    }
    // The colours must be read before setCrrectColorAutoSwipe repaints these texts, as the scene's
    // own text colours are what define green and red here.
    if (engine::Text* on = texts[0].get()) color_green = on->color;
    if (engine::Text* off = texts[1].get()) color_red = off->color;
    if (engine::Text* on = texts[0].get()) on->text = "Autoswipe On";
    if (engine::Text* off = texts[1].get()) off->text = "No Autoswipe";
    setCrrectColorAutoSwipe();
}

void PanelGraphic::setCrrectColorAutoSwipe() {
    colourAutoSwipe(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString));
}

// Exactly one of the two texts is green: with on false, text 0 turns red and text 1 green.
void PanelGraphic::colourAutoSwipe(bool on) {
    controlsColour(texts[0], on ? color_green : color_red);
    controlsColour(texts[1], on ? color_red : color_green);
}

void PanelGraphic::onClickSetResolution(int resolutionClick) {
    // Only the click entry checks the dialog; setValueAutoSwipe and setResolution act even while
    // it shows when they are called directly.
    if (isActivePanel()) return;
    switch (resolutionClick) {
        case 600: setValueAutoSwipe(true); break;
        case 700: setValueAutoSwipe(false); break;
        case 800:
        case 900:
        case 1000:
        case 1100:
        case 1200: setResolution(resolutionClick); break;
        default: break;
    }
}

// The branch follows the value read back from the store, not the argument. Switching on passes
// true to settaButtonSwipe only if the hero's getIsSpada() holds, while switching off always
// passes false.
void PanelGraphic::setValueAutoSwipe(bool isAutoSwipe) {
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString, isAutoSwipe);
    CharacterMove* hero = player.get();
    engine::Image* swipe = hero ? hero->getImageButtonSwipe() : nullptr;
    if (zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString)) {
        if (hero && hero->getIsSpada()) zStaticUtils::settaButtonSwipe(true, swipe);
        colourAutoSwipe(true);
    } else {
        zStaticUtils::settaButtonSwipe(false, swipe);
        colourAutoSwipe(false);
    }
}

// getResolution returns the width unchanged, so the argument itself decides: 600 switches on, 700
// off, and 800 leaves through the early return. Unlike setValueAutoSwipe alone, this also hands
// the new state to the hero.
void PanelGraphic::setResolution(int risoluzione) {
    const int width = getResolution(risoluzione).first;
    if (width != 600 && width != 700) return;
    const bool on = width == 600;
    setValueAutoSwipe(on);
    if (CharacterMove* hero = player.get()) hero->setAutoSwipe(on);
}

std::pair<int, int> PanelGraphic::getResolution(int ratioResolution) {
    // Both sides are cast before dividing to keep the fraction; integer division would turn 1920 /
    // 1080 into 1. On a 2000 x 1000 screen the aspect is 2, so 800 gives 800 x 400.
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return {ratioResolution, static_cast<int>(static_cast<float>(ratioResolution) / aspect)};
}

std::string PanelGraphic::getResolutionString(int ratioResolution) {
    const auto [width, height] = getResolution(ratioResolution);
    return std::to_string(width) + " x " + std::to_string(height);
}

void PanelGraphic::resetColorButton() {
    for (const auto& text : texts) controlsColour(text, color_red);
}

// Everything goes red first, then the text whose width equals the stored one turns green. A stored
// width outside the table leaves all seven red.
void PanelGraphic::setColorResolutionLoaded() {
    const ResolutionModel stored = Save_Load::getInstance()->LoadResolution();
    resetColorButton();
    for (int i = 0; i < kButtons; ++i)
        if (kControlsButtonWidths[i] == stored.resolution_width) controlsColour(texts[i], color_green);
}

// A dialog that is active itself but sits under a hidden parent counts as not shown.
bool PanelGraphic::isActivePanel() const {
    const SceneObject* dialog = graphicPanelDialog.get();
    return dialog && dialog->activeInHierarchy();
}

void PanelGraphic::onClickBack() {
    if (!isActivePanel()) object().setActive(false);
}

// The height scale is copied to the width and the depth set to 1, so a scale of (0.5, 2, 3)
// becomes (2, 2, 1) before the panel appears.
void PanelGraphic::onClickOpenPanel() {
    const engine::Vector3 scale = object().localScale();
    object().setLocalScale({scale.y, scale.y, 1});
    object().setActive(true);
}

ENGINE_REGISTER_COMPONENT(PanelGraphic, r) {
    r.field("graphicPanelDialog", &PanelGraphic::graphicPanelDialog);
    r.method("setCrrectColorAutoSwipe", &PanelGraphic::setCrrectColorAutoSwipe);
    r.method("onClickSetResolution", &PanelGraphic::onClickSetResolution);
    r.method("setValueAutoSwipe", &PanelGraphic::setValueAutoSwipe);
    r.method("setResolution", &PanelGraphic::setResolution);
    r.method("resetColorButton", &PanelGraphic::resetColorButton);
    r.method("setColorResolutionLoaded", &PanelGraphic::setColorResolutionLoaded);
    r.method("onClickBack", &PanelGraphic::onClickBack);
    r.method("onClickOpenPanel", &PanelGraphic::onClickOpenPanel);
}
