#pragma once
// Engine-private: building objects from content entries (content.h describes
// the format), shared by scenes and the template resources.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content.h"

namespace engine::content_detail {

// Builds a template from an object entry. `created` runs once the objects and
// components exist and before any field is set, so that a reference that
// comes back to this template while its fields are set finds it.
SceneObject* buildTemplate(Game& game, const Json& entry, const std::string& defaultName, const std::string& fileLabel,
                           const std::function<void(SceneObject*)>& created);

void reportError(const std::string& fileLabel, const std::string& what);

}  // namespace engine::content_detail
