/*
 * Labels the item with its object's name whenever it is enabled, and on removal destroys the item
 * and has the list set its height again.
 */
#include "shell/ui/ScrollItem.h"

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "shell/ui/DynamicScrollView.h"

void ScrollItem::onEnable() {
    if (engine::Text* text = indexText.get()) text->text = object().name();
}

void ScrollItem::OnRemoveMe() {
    // Copied to a local first, because this component's own fields go with the object destroyed
    // below.
    engine::Ref<DynamicScrollView> list = dynamicScrollView;
    engine::SceneObject::destroyImmediate(&object());
    if (DynamicScrollView* view = list.get()) view->SetContentHeight();
}

ENGINE_REGISTER_COMPONENT(ScrollItem, r) {
    r.field("indexText", &ScrollItem::indexText);
    r.field("dynamicScrollView", &ScrollItem::dynamicScrollView);
    r.method("OnRemoveMe", &ScrollItem::OnRemoveMe);
}
