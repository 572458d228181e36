#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Text;
}

// A typewriter: writes the text on its own object one character at a time
// (characters counted in 16-bit units, as the text's UTF-16 form has them),
// then, deactiveAfterWrite seconds later, hides the text's parent (or the
// text itself). It writes once per object life.
class WriteTextRuntimeNew : public engine::Component {
public:
    bool isNotDeactPadre = false;
    float startTextWrite = 0;
    float deactiveAfterWrite = 0;
    float timeSpeed = 0;

    void awake() override;

    void updateText();
    virtual void deactObject();
    void deattivaPadre();
    // The text after the first strStart and before the first strEnd after
    // it; empty when either is missing.
    static std::string getBetween(const std::string& strSource, const std::string& strStart, const std::string& strEnd);

    // The number of 16-bit units of a UTF-8 text, and the longest prefix
    // that takes no more than `units` of them.
    static std::size_t lengthIn16BitUnits(const std::string& text);
    static std::string prefixIn16BitUnits(const std::string& text, std::size_t units);

    int written() const { return index; }

protected:
    void hideAtEnd();

private:
    int index = 0;
    engine::Ref<engine::Text> text_view;
    std::string testoDaScrivere;
};
