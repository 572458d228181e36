#include "shell/RestartByVideoJsonModel.h"

#include "engine/json_record.h"

using engine::Json;

std::string RestartByVideoJsonModel::SaveToString() const {
    Json position = Json::object();
    position["x"] = engine::jsonFloat(posizionePlayerRipartenza.x);
    position["y"] = engine::jsonFloat(posizionePlayerRipartenza.y);
    position["z"] = engine::jsonFloat(posizionePlayerRipartenza.z);
    Json j = Json::object();
    j["livelloName"] = livelloName;
    j["tag_restart"] = tag_restart;
    j["posizionePlayerRipartenza"] = std::move(position);
    return engine::jsonDump(j);
}

std::shared_ptr<RestartByVideoJsonModel> RestartByVideoJsonModel::loadFromString(std::string_view testo) {
    try {
        const auto parsed = engine::parseJsonRecord(testo);
        if (!parsed) return nullptr;
        auto record = std::make_shared<RestartByVideoJsonModel>();
        engine::JsonFieldReader reader{*parsed};
        reader("livelloName", record->livelloName);
        reader("tag_restart", record->tag_restart);
        if (!reader.ok) return nullptr;
        if (const Json* position = engine::jsonFind(*parsed, "posizionePlayerRipartenza")) {
            if (!position->is_object()) return nullptr;
            engine::JsonFieldReader axes{*position};
            axes("x", record->posizionePlayerRipartenza.x);
            axes("y", record->posizionePlayerRipartenza.y);
            axes("z", record->posizionePlayerRipartenza.z);
            if (!axes.ok) return nullptr;
        }
        return record;
    } catch (...) {
        return nullptr;
    }
}
