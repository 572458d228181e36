/*
 * Holds key-value pairs as JSON texts in two forms, numbered text fields and the list lista, and
 * converts both to and from a binary record. getAllListValueString turns pairs into distinct
 * texts, and saveStringList copies such texts into the fields. In the other direction
 * popolaListaStringhe gathers the fields into lista, which isContenuta and getAllListValue search;
 * neither looks at the fields.
 */
#include "shell/save/Shared_listaShared.h"

#include <algorithm>

namespace {
constexpr const char* kListaSharedClass = "Shared_listaShared";
}

const std::array<Shared_listaShared::TextField, Shared_listaShared::textFieldCount>& Shared_listaShared::textFields() {
    // Pointers to members belong to no object, so one table serves reading and writing on any
    // instance. Its order must match textFieldName: entry 0 is stringa01.
    static const std::array<TextField, textFieldCount> fields = {
        &Shared_listaShared::stringa01, &Shared_listaShared::stringa02, &Shared_listaShared::stringa03, &Shared_listaShared::stringa04,
        &Shared_listaShared::stringa05, &Shared_listaShared::stringa06, &Shared_listaShared::stringa07, &Shared_listaShared::stringa08,
        &Shared_listaShared::stringa09, &Shared_listaShared::stringa10, &Shared_listaShared::stringa11, &Shared_listaShared::stringa12,
        &Shared_listaShared::stringa13, &Shared_listaShared::stringa14, &Shared_listaShared::stringa15, &Shared_listaShared::stringa16,
        &Shared_listaShared::stringa17, &Shared_listaShared::stringa18, &Shared_listaShared::stringa19, &Shared_listaShared::stringa20,
        &Shared_listaShared::stringa21, &Shared_listaShared::stringa22, &Shared_listaShared::stringa23, &Shared_listaShared::stringa24,
        &Shared_listaShared::stringa25, &Shared_listaShared::stringa26, &Shared_listaShared::stringa27, &Shared_listaShared::stringa28,
        &Shared_listaShared::stringa29, &Shared_listaShared::stringa30, &Shared_listaShared::stringa31, &Shared_listaShared::stringa32,
    };
    return fields;
}

std::string Shared_listaShared::textFieldName(int index) {
    // Pads to two digits: index 8 gives stringa09, index 9 gives stringa10.
    const int n = index + 1;
    return (n < 10 ? "stringa0" : "stringa") + std::to_string(n);
}

std::vector<std::string> Shared_listaShared::getAllListValueString(const std::vector<Shared_KeyValue>& pairs) const {
    std::vector<std::string> texts;
    for (const Shared_KeyValue& pair : pairs) {
        std::string text = pair.SaveToString();
        // Duplicates are compared as whole JSON texts, so one key with two different values keeps
        // both entries; the first occurrence sets the position.
        if (text.empty() || std::find(texts.begin(), texts.end(), text) != texts.end()) continue;
        texts.push_back(std::move(text));
    }
    return texts;
}

void Shared_listaShared::popolaDaListaAStringhe(const std::vector<std::string>& texts) {
    // Texts beyond the last field are not copied, and with fewer texts the later fields keep their
    // contents: three texts change only stringa01 to stringa03.
    const std::size_t n = std::min<std::size_t>(texts.size(), textFieldCount);
    for (std::size_t i = 0; i < n; ++i) this->*textFields()[i] = texts[i];
}

void Shared_listaShared::saveStringList(const std::vector<std::string>& texts) { popolaDaListaAStringhe(texts); }

bool Shared_listaShared::isContenuta(const std::string& text) const {
    return std::find(lista.begin(), lista.end(), text) != lista.end();
}

std::vector<Shared_KeyValue> Shared_listaShared::getAllListValue() const {
    std::vector<Shared_KeyValue> pairs;
    for (const std::string& text : lista)
        if (auto pair = Shared_KeyValue::loadFromString(text)) pairs.push_back(std::move(*pair));
    return pairs;
}

// Appends without clearing lista, so a second call adds the same texts again. Null and empty
// fields are skipped.
void Shared_listaShared::popolaListaStringhe() {
    for (TextField f : textFields())
        if (const auto& text = this->*f; text && !text->empty()) lista.push_back(*text);
}

engine::BinaryRecord Shared_listaShared::toBinaryRecord() const {
    engine::BinaryRecord r(kListaSharedClass);
    for (int i = 0; i < textFieldCount; ++i) r.addString(textFieldName(i), this->*textFields()[i]);
    r.addStringList("lista", lista);
    return r;
}

Shared_listaShared Shared_listaShared::fromBinaryRecord(const engine::BinaryRecord& record) {
    record.requireClass(kListaSharedClass);
    Shared_listaShared m;
    for (int i = 0; i < textFieldCount; ++i) m.*textFields()[i] = record.getString(textFieldName(i));
    // Null entries are dropped, so lista can come back shorter than the stored list.
    if (const auto items = record.getStringList("lista"))
        for (const auto& item : *items)
            if (item) m.lista.push_back(*item);
    return m;
}
