/*
 * Offers the checkpoint restart panel while the hero is inside the trigger, and records the
 * purchase. start and onTriggerEnter put tag_restart into the RestartByVideoList on the panel,
 * which is how the panel knows whose price and restart it handles. salvaRestart then has the hero
 * write the restart record and sets isEnableRestart, after which the trigger no longer opens or
 * closes the panel.
 */
#include "shell/ui/RestartByVideoScript.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/ui/RestartByVideoList.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

namespace {

// Null both for a missing panel and for a panel without the component, so callers test only the
// result.
RestartByVideoList* listOn(const engine::Ref<SceneObject>& panel) {
    SceneObject* p = panel.get();
    return p ? p->getComponent<RestartByVideoList>() : nullptr;
}

bool isHero(const engine::Collider& other) {
    const SceneObject* o = other.gameObject();
    return o && o->compareTag("Player");
}

}  // namespace

void RestartByVideoScript::start() {
    player = zStaticUtils::getPlayer();
    if (!panelRestartByVideo) panelRestartByVideo = zStaticUtils::getChildFromName(SceneObject::find("Canvas"), "PanelRestartPosition");
    // The checkpoint that starts last sets the open tag.
    if (RestartByVideoList* list = listOn(panelRestartByVideo)) list->tag_pannello_aperto = tag_restart;
}

void RestartByVideoScript::onTriggerEnter(engine::Collider& other) {
    if (!isHero(other)) return;
    if (panelRestartByVideo && !isEnableRestart) {
        // The tag goes in before the panel is activated, so the list already names this checkpoint
        // when the panel appears.
        if (RestartByVideoList* list = listOn(panelRestartByVideo)) list->tag_pannello_aperto = tag_restart;
        panelRestartByVideo->setActive(true);
        return;
    }
    // Bought already (or no panel): only the video button goes.
    if (RestartByVideoList* list = listOn(panelRestartByVideo))
        if (SceneObject* button = list->bottoneVideo.get()) button->setActive(false);
}

void RestartByVideoScript::onTriggerExit(engine::Collider& other) {
    if (!isHero(other)) return;
    // After a purchase the panel is left alone here, since salvaRestart has already hidden it.
    if (panelRestartByVideo && !isEnableRestart) panelRestartByVideo->setActive(false);
}

void RestartByVideoScript::salvaRestart() {
    // While the flag is set a repeated call returns before the hero is touched, so the record is
    // not written again.
    if (isEnableRestart) return;
    const engine::Vector3 at = object().position();
    // Only x and y come from the checkpoint: one at (12, 3, 5) passes (12, 3, 0) to the hero.
    player.checked()->ripristinaPlayerAfterRespawn({at.x, at.y, 0}, tag_restart);
    if (RestartByVideoList* list = listOn(panelRestartByVideo))
        if (SceneObject* button = list->bottoneVideo.get()) button->setActive(false);
    if (SceneObject* panel = panelRestartByVideo.get()) panel->setActive(false);
    isEnableRestart = true;
}

void RestartByVideoScript::setIsEnableRestart(bool enable) {
    salvaRestart();
    isEnableRestart = enable;
}

ENGINE_REGISTER_COMPONENT(RestartByVideoScript, r) {
    r.field("costoRipartenza", &RestartByVideoScript::costoRipartenza);
    r.field("panelRestartByVideo", &RestartByVideoScript::panelRestartByVideo);
    r.field("tag_restart", &RestartByVideoScript::tag_restart);
    r.field("isEnableRestart", &RestartByVideoScript::isEnableRestart);
    r.method("salvaRestart", &RestartByVideoScript::salvaRestart);
    r.method("setIsEnableRestart", &RestartByVideoScript::setIsEnableRestart);
}
