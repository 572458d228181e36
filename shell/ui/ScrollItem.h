#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Text;
}
class DynamicScrollView;

// One item of a DynamicScrollView: shows its number and can remove itself.
class ScrollItem : public engine::Component {
public:
    engine::Ref<engine::Text> indexText;
    engine::Ref<DynamicScrollView> dynamicScrollView;

    void onEnable() override;
    // Gone at once, so the list's height counts one item less right after.
    void OnRemoveMe();
};
