/*
 * Writes a text step by step through a chain of delayed calls. awake takes the text out of the
 * view and schedules updateText, which lengthens the shown prefix by one 16-bit unit and schedules
 * itself until index reaches the length, then schedules deactObject. index and testoDaScrivere
 * carry the state between calls; the view only receives the result.
 */
#include "shell/ui/WriteTextRuntimeNew.h"

#include "engine/scene_object.h"
#include "engine/ui.h"

namespace {

// Bytes of the UTF-8 sequence a lead byte opens (1 for a stray byte).
std::size_t typewriterSequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, as each lower bound also admits the leads above it:
    // 0xF0 gives 4, 0xE2 gives 3, 0xC3 gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A code point beyond the basic plane takes two 16-bit units.
std::size_t typewriterUnits(std::size_t sequenceLength) { return sequenceLength == 4 ? 2 : 1; }

}  // namespace

std::size_t WriteTextRuntimeNew::lengthIn16BitUnits(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = typewriterSequenceLength(static_cast<unsigned char>(text[i]));
        units += typewriterUnits(n);
        i += n;
    }
    return units;
}

std::string WriteTextRuntimeNew::prefixIn16BitUnits(const std::string& text, std::size_t units) {
    std::size_t used = 0, i = 0;
    while (i < text.size()) {
        const std::size_t n = typewriterSequenceLength(static_cast<unsigned char>(text[i]));
        // A character that does not fit is left out whole. For a letter followed by a four-byte
        // character, 2 units yield just the letter (1 + 2 > 2) and 3 units yield both.
        if (used + typewriterUnits(n) > units) break;
        used += typewriterUnits(n);
        i += n;
    }
    return text.substr(0, std::min(i, text.size()));
}

void WriteTextRuntimeNew::awake() {
    text_view = getComponent<engine::Text>();
    if (engine::Text* view = text_view.get()) {
        testoDaScrivere = view->text;
        view->text.clear();
    }
    invoke("updateText", startTextWrite);
}

void WriteTextRuntimeNew::updateText() {
    // Empty text goes straight to the ending. Otherwise three units take three writing calls, and
    // the fourth call schedules the ending.
    if (static_cast<std::size_t>(index) >= lengthIn16BitUnits(testoDaScrivere)) {
        invoke("deactObject", deactiveAfterWrite);
        return;
    }
    ++index;
    if (engine::Text* view = text_view.get()) view->text = prefixIn16BitUnits(testoDaScrivere, index);
    invoke("updateText", timeSpeed);
}

void WriteTextRuntimeNew::deactObject() { hideAtEnd(); }

void WriteTextRuntimeNew::hideAtEnd() {
    engine::SceneObject* parent = object().parent();
    // Without a parent nothing is hidden, even when isNotDeactPadre selects the text itself.
    if (!parent) return;
    if (isNotDeactPadre) object().setActive(false);
    else parent->setActive(false);
}

void WriteTextRuntimeNew::deattivaPadre() {
    if (engine::SceneObject* parent = object().parent()) parent->setActive(false);
}

std::string WriteTextRuntimeNew::getBetween(const std::string& strSource, const std::string& strStart,
                                            const std::string& strEnd) {
    const std::size_t start = strSource.find(strStart);
    if (start == std::string::npos) return {};
    const std::size_t from = start + strStart.size();
    // Searched from behind strStart, so equal markers work: "a|b|c" with "|" for both gives "b".
    const std::size_t end = strSource.find(strEnd, from);
    if (end == std::string::npos) return {};
    return strSource.substr(from, end - from);
}

ENGINE_REGISTER_COMPONENT(WriteTextRuntimeNew, r) {
    r.field("isNotDeactPadre", &WriteTextRuntimeNew::isNotDeactPadre);
    r.field("startTextWrite", &WriteTextRuntimeNew::startTextWrite);
    r.field("deactiveAfterWrite", &WriteTextRuntimeNew::deactiveAfterWrite);
    r.field("timeSpeed", &WriteTextRuntimeNew::timeSpeed);
    r.method("updateText", &WriteTextRuntimeNew::updateText);
    // A pointer to a virtual member calls the override, so on a WriteTextRuntime this entry runs
    // that class's deactObject.
    r.method("deactObject", &WriteTextRuntimeNew::deactObject);
    r.method("deattivaPadre", &WriteTextRuntimeNew::deattivaPadre);
}
