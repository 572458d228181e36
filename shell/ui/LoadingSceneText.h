#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Text;
}

// Writes "Loading..." into the text child of a loading screen each time the
// screen is shown.
class LoadingSceneText : public engine::Component {
public:
    engine::Ref<engine::Text> textElement;

    void onEnable() override;
    void start() override;
    // The first child whose name holds "Text" (any case) gets the text when
    // it carries a UI text; otherwise nothing changes.
    void settaTesto();
};
