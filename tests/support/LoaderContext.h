#pragma once
// A resource loader's context for reading content shapes directly: errors are
// kept, and the resources a file names come from a map the test fills.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

struct LoaderContext {
    engine::ResourceLoadContext ctx;
    std::vector<std::string> errors;
    std::map<std::string, std::shared_ptr<engine::Resource>> known;

    LoaderContext() {
        ctx.path = "Test/thing";
        ctx.error = [this](const std::string& e) { errors.push_back(e); };
        ctx.resolve = [this](std::type_index, const std::string& path) -> std::shared_ptr<engine::Resource> {
            auto it = known.find(path);
            return it == known.end() ? nullptr : it->second;
        };
    }
    // The resource the loader of content type `type` makes of `json`; null for an unknown type.
    template <class T>
    std::shared_ptr<T> load(const char* type, const std::string& json) {
        const engine::ResourceTypes::Entry* e = engine::ResourceTypes::byName(type);
        if (!e) return nullptr;
        return std::dynamic_pointer_cast<T>(e->loader(engine::Json::parse(json), ctx));
    }
};
