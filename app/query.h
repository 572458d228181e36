#pragma once
// "OBJECT/PATH:Component.field" read through the reflection registry.

#include <string>

#include "engine/registry.h"

struct QueryResult {
    std::string query;
    bool ok = false;
    engine::Json value;   // when ok
    std::string error;    // when not
};

QueryResult runQuery(const std::string& query);
