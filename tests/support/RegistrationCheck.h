#pragma once
// Checks that classes are registered for content under their names, can be
// made by name, and carry the fields and methods content may name.

#include <gtest/gtest.h>

#include <vector>

#include "engine/registry.h"

struct RegisteredClass {
    const char* cls;
    std::vector<const char*> fields;
    std::vector<const char*> methods;
};

inline void expectRegistered(const std::vector<RegisteredClass>& classes) {
    auto& reg = engine::ClassRegistry::instance();
    reg.finalize();
    for (const RegisteredClass& c : classes) {
        SCOPED_TRACE(c.cls);
        const engine::ClassInfo* info = reg.find(c.cls);
        if (!info) {
            ADD_FAILURE() << "not registered";
            continue;
        }
        EXPECT_TRUE(info->create);
        for (const char* f : c.fields) EXPECT_NE(info->field(f), nullptr) << f;
        for (const char* m : c.methods) EXPECT_NE(info->method(m), nullptr) << m;
    }
}
