#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/binary_format.h"
#include "shell/save/Shared_KeyValue.h"

// Root record of the key-value file: the JSON text of every pair in `lista`,
// in store order, the first 32 of them also copied into `stringa01` to
// `stringa32` (null where there are fewer). Field names, types and order are
// those of files written by other builds.
class Shared_listaShared {
public:
    static constexpr int textFieldCount = 32;

    std::optional<std::string> stringa01;
    std::optional<std::string> stringa02;
    std::optional<std::string> stringa03;
    std::optional<std::string> stringa04;
    std::optional<std::string> stringa05;
    std::optional<std::string> stringa06;
    std::optional<std::string> stringa07;
    std::optional<std::string> stringa08;
    std::optional<std::string> stringa09;
    std::optional<std::string> stringa10;
    std::optional<std::string> stringa11;
    std::optional<std::string> stringa12;
    std::optional<std::string> stringa13;
    std::optional<std::string> stringa14;
    std::optional<std::string> stringa15;
    std::optional<std::string> stringa16;
    std::optional<std::string> stringa17;
    std::optional<std::string> stringa18;
    std::optional<std::string> stringa19;
    std::optional<std::string> stringa20;
    std::optional<std::string> stringa21;
    std::optional<std::string> stringa22;
    std::optional<std::string> stringa23;
    std::optional<std::string> stringa24;
    std::optional<std::string> stringa25;
    std::optional<std::string> stringa26;
    std::optional<std::string> stringa27;
    std::optional<std::string> stringa28;
    std::optional<std::string> stringa29;
    std::optional<std::string> stringa30;
    std::optional<std::string> stringa31;
    std::optional<std::string> stringa32;
    std::vector<std::string> lista;

    // The JSON text of each pair, in order; an empty text and a repeat of a
    // text already taken are left out.
    std::vector<std::string> getAllListValueString(const std::vector<Shared_KeyValue>& pairs) const;
    // Text n into field n, for the first 32 texts; nothing for an empty list.
    void popolaDaListaAStringhe(const std::vector<std::string>& texts);
    void saveStringList(const std::vector<std::string>& texts);
    bool isContenuta(const std::string& text) const;
    // Every text of `lista` read as a pair, in order. A text that is not a
    // JSON object is skipped, so one bad text does not hide the others.
    std::vector<Shared_KeyValue> getAllListValue() const;
    // Appends the non-empty text fields, in field order, to `lista`.
    void popolaListaStringhe();

    engine::BinaryRecord toBinaryRecord() const;
    // Throws engine::BinaryFormatError for a record of another class or one
    // that lacks a member or holds one of another type. A null list reads as
    // empty and its null entries are dropped.
    static Shared_listaShared fromBinaryRecord(const engine::BinaryRecord& record);

private:
    using TextField = std::optional<std::string> Shared_listaShared::*;
    static const std::array<TextField, textFieldCount>& textFields();
    static std::string textFieldName(int index);
};
