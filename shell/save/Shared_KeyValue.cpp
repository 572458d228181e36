/*
 * Turns a key-value pair into JSON text and back, using the same two member names in both
 * directions.
 */
#include "shell/save/Shared_KeyValue.h"

#include "engine/json_record.h"

std::string Shared_KeyValue::SaveToString() const {
    engine::Json j;
    j["key"] = key;
    j["value"] = value;
    return engine::jsonDump(j);
}

std::optional<Shared_KeyValue> Shared_KeyValue::loadFromString(std::string_view text) {
    const std::optional<engine::Json> j = engine::parseJsonRecord(text);
    // No object means no pair, which a caller can tell from a pair with empty texts.
    if (!j) return std::nullopt;
    Shared_KeyValue pair;
    engine::jsonRead(*j, "key", pair.key);
    engine::jsonRead(*j, "value", pair.value);
    return pair;
}
