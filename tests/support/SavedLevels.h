#pragma once
// The level table as a run left it in its data folder's level file.

#include <filesystem>
#include <vector>

#include "engine/files.h"
#include "engine/game.h"
#include "shell/LevelList.h"
#include "shell/LevelModel.h"
#include "shell/save/Save_Load.h"

struct SavedLevel {
    bool complete = false;  // open to play
    int stars = 0;
};

// Every row of the level table in the level file of `data`, read by the
// game's own save code; the process's table is left empty.
inline std::vector<SavedLevel> savedLevels(const std::filesystem::path& data) {
    std::vector<SavedLevel> out;
    engine::Files::setDataDirectory(data);
    {
        engine::Game reader;
        LevelList* table = LevelList::getInstance();
        table->listLevel.clear();
        Save_Load::getInstance()->LoadLevel();
        for (const auto& r : table->listLevel)
            out.push_back(r ? SavedLevel{r->complete, int(r->star1) + int(r->star2) + int(r->star3)} : SavedLevel{});
        table->listLevel.clear();
    }
    engine::Files::setDataDirectory({});
    return out;
}
