#pragma once
// An empty scratch folder set as the engine's data folder for the life of
// the object; the data folder goes back to its default, and the folder is
// removed, when it ends.

#include <filesystem>
#include <string>

#include "engine/files.h"

#include "TempFolder.h"

class ScratchDataFolder {
public:
    ScratchDataFolder() { engine::Files::setDataDirectory(folder_.path()); }
    ~ScratchDataFolder() { engine::Files::setDataDirectory({}); }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& dir() const { return folder_.path(); }
    // A file of the data folder by its save name ("/saveZarn_149.zarn").
    std::filesystem::path file(const std::string& name) const { return std::filesystem::path(dir().string() + name); }

private:
    TempFolder folder_;
};
