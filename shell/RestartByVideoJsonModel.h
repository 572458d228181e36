#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"

// The checkpoint restart record: the level where a restart was bought, the
// checkpoint's tag and the position to restart from. Kept as one JSON text
// under the preference key "restartVideoPosition" between the purchase and
// the reloaded level's start; the member order below is that text's order.
class RestartByVideoJsonModel {
public:
    std::string livelloName;
    int tag_restart = 0;
    engine::Vector3 posizionePlayerRipartenza;

    const std::string& LivelloName() const { return livelloName; }
    void LivelloName(std::string value) { livelloName = std::move(value); }
    int Tag_restart() const { return tag_restart; }
    void Tag_restart(int value) { tag_restart = value; }
    engine::Vector3 PosizionePlayerRipartenza() const { return posizionePlayerRipartenza; }
    void PosizionePlayerRipartenza(engine::Vector3 value) { posizionePlayerRipartenza = value; }

    // {"livelloName":..,"tag_restart":..,"posizionePlayerRipartenza":{"x":..,"y":..,"z":..}}
    std::string SaveToString() const;
    // The record a JSON text holds; null for a text that is not such a record
    // (empty, malformed, not an object, or a member of the wrong kind).
    // Members the text lacks keep their defaults. Never throws.
    static std::shared_ptr<RestartByVideoJsonModel> loadFromString(std::string_view testo);

    bool operator==(const RestartByVideoJsonModel&) const = default;
};
