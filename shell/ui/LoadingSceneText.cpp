/*
 * Finds the UI text under its own object and sets the loading message. Both onEnable and start do
 * so, which is harmless to repeat because the same string is written; textElement keeps the text
 * found.
 */
#include "shell/ui/LoadingSceneText.h"

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "utils/zStaticUtils.h"

void LoadingSceneText::onEnable() { settaTesto(); }

void LoadingSceneText::start() { settaTesto(); }

void LoadingSceneText::settaTesto() {
    engine::SceneObject* child = zStaticUtils::getChildFromName(engine::Ref<engine::SceneObject>(&object()), "Text");
    engine::Text* text = child ? child->getComponent<engine::Text>() : nullptr;
    if (!text) return;
    textElement = text;
    text->text = "Loading...";
}

ENGINE_REGISTER_COMPONENT(LoadingSceneText, r) {
    r.field("textElement", &LoadingSceneText::textElement);
    r.method("settaTesto", &LoadingSceneText::settaTesto);
}
