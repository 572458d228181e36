/*
 * Loads a sprite by path, turning any exception from the loader into null.
 */
#include "utils/zStaticUtils.h"

#include "engine/resources.h"

std::shared_ptr<engine::Sprite> zStaticUtils::getSpriteFromName(std::string_view path) {
    try {
        return engine::Resources::load<engine::Sprite>(path);
    } catch (...) {
        return nullptr;
    }
}
