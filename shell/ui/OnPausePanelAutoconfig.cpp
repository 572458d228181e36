#include "shell/ui/OnPausePanelAutoconfig.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

OnPausePanelAutoconfig* OnPausePanelAutoconfig::recuperaOnPausePanelAutocnfig() {
    SceneObject* panel = SceneObject::find("OnPauseGame");
    if (!panel) return nullptr;
    auto* component = panel->getComponent<OnPausePanelAutoconfig>();
    panel->setActive(false);
    return component;
}

void OnPausePanelAutoconfig::openPanel() {
    object().setActive(true);
    initPausePanel();
    const engine::Vector3 scale = object().localScale();
    object().setLocalScale({scale.x, scale.y, 1});
}

void OnPausePanelAutoconfig::clsosePanel() { object().setActive(false); }

void OnPausePanelAutoconfig::onClick_on_resume() {
    if (CharacterMove* hero = zStaticUtils::getPlayer()) hero->onResume();
}

void OnPausePanelAutoconfig::initPausePanel() {
    if (btn_on_resume) return;
    SceneObject* child = zStaticUtils::getChildFromName(engine::Ref<SceneObject>(&object()), "btn_on_resume");
    engine::Button* button = child ? child->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    btn_on_resume = button;
    button->addListener([ref = engine::Ref<OnPausePanelAutoconfig>(this)] {
        if (OnPausePanelAutoconfig* panel = ref.get()) panel->onClick_on_resume();
    });
}

ENGINE_REGISTER_COMPONENT(OnPausePanelAutoconfig, r) {
    r.method("openPanel", &OnPausePanelAutoconfig::openPanel);
    r.method("clsosePanel", &OnPausePanelAutoconfig::clsosePanel);
    r.method("onClick_on_resume", &OnPausePanelAutoconfig::onClick_on_resume);
}
