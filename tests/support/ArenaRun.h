#pragma once
// Headless runs of the built game over a copy of its content in which the
// hero starts elsewhere in a scene: the project and the scenes are copied and
// the resources linked, so a run can move root objects without touching the
// content itself.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace arenarun {

using gamerun::kGame;
using gamerun::run;

// A root object's new x from its name and x; nothing leaves it where it is.
using Placement = std::function<std::optional<double>(const std::string& name, double x)>;

// The hero's start (the hero, his mover, the start point, the camera and the
// coin collector that follows him) moved dx to the right.
inline Placement heroShiftedBy(double dx) {
    return [dx](const std::string& name, double x) -> std::optional<double> {
        if (name == "Player" || name == "pInput" || name == "POSIZIONE PLAYER" || name == "Main Camera" ||
            name == "RaccoglitoreMonete")
            return x + dx;
        return std::nullopt;
    };
}

// The hero at heroX, his mover and the start point one unit right of him, the camera at cameraX.
inline Placement heroAt(double heroX, double cameraX) {
    return [heroX, cameraX](const std::string& name, double) -> std::optional<double> {
        if (name == "Player") return heroX;
        if (name == "Main Camera") return cameraX;
        if (name == "pInput" || name == "POSIZIONE PLAYER") return heroX + 1;
        return std::nullopt;
    };
}

// Writes the copy into `to` (made), with the roots of `scene` placed by `place`.
inline void copyContent(const std::filesystem::path& to, const std::string& scene, const Placement& place) {
    const std::filesystem::path from = PLATFORMER_SOURCE_DIR "/content";
    std::filesystem::create_directories(to / "scenes");
    std::filesystem::create_directory_symlink(from / "resources", to / "resources");
    std::filesystem::copy_file(from / "project.json", to / "project.json");
    for (const auto& f : std::filesystem::directory_iterator(from / "scenes"))
        std::filesystem::copy_file(f.path(), to / "scenes" / f.path().filename());
    const std::filesystem::path file = to / "scenes" / (scene + ".json");
    std::ifstream in(file, std::ios::binary);
    nlohmann::json level = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    in.close();
    for (auto& o : level.at("objects")) {
        if (!o.contains("transform") || !o.at("transform").contains("position")) continue;
        auto& x = o.at("transform").at("position").at(0);
        if (const std::optional<double> moved = place(o.at("name").get<std::string>(), x.get<double>())) x = *moved;
    }
    std::ofstream(file, std::ios::binary) << level.dump();
}

// The arguments of a run of `frames` frames over `scene` of the copy, fed by
// `input`, reading each of `queries`.
inline std::vector<std::string> args(const std::string& scene, const std::filesystem::path& content,
                                     const std::filesystem::path& data, int frames, const std::filesystem::path& input,
                                     const std::vector<std::string>& queries) {
    std::vector<std::string> a = gamerun::args(scene, data, frames, input, queries);
    a.insert(a.end(), {"--content", content.string()});
    return a;
}

}  // namespace arenarun
