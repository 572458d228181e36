#pragma once
// "OBJECT/PATH:Component.field" read through the reflection registry.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/registry.h"

struct QueryResult {
    std::string query;
    bool ok = false;
    engine::Json value;   // when ok
    std::string error;    // when not
};

QueryResult runQuery(const std::string& query);

// A value as the report prints it: JSON with numbers to six significant digits.
std::string formatValue(const engine::Json& value);
// "path:Component.field = value", or "path:Component.field: error".
std::string formatQuery(const QueryResult& r);
