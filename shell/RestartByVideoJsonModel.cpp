/*
 * Turns the restart record into JSON text and back, with the position as a nested object. The key
 * strings on both sides must stay identical: a key renamed on one side only would leave its member
 * at the default when read.
 */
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
    // The position is complete by now and is moved into the outer object, so it must not be used
    // after this line.
    j["posizionePlayerRipartenza"] = std::move(position);
    return engine::jsonDump(j);
}

std::shared_ptr<RestartByVideoJsonModel> RestartByVideoJsonModel::loadFromString(std::string_view testo) {
    return engine::readJsonRecord<RestartByVideoJsonModel>(
        testo, [](RestartByVideoJsonModel& m, engine::JsonFieldReader& r) {
            r("livelloName", m.livelloName);
            r("tag_restart", m.tag_restart);
            // The axes get a reader of their own because x, y and z sit one level down, inside the
            // position object.
            r.nested("posizionePlayerRipartenza", [&m](engine::JsonFieldReader& axes) {
                axes("x", m.posizionePlayerRipartenza.x);
                axes("y", m.posizionePlayerRipartenza.y);
                axes("z", m.posizionePlayerRipartenza.z);
            });
        });
}
