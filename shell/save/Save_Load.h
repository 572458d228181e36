#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/files.h"
#include "shell/save/ResolutionModel.h"
#include "shell/save/SaveManager.h"

class armModel;

// Owns the three save files in the data folder: the main file (wallet and
// weapon catalogue), the level file (level table and switches) and the
// resolution file; writes them whole, reads them back, and runs the start-up
// reading with the first-launch set-up.
//
// Reads and writes never throw: a file that cannot be read leaves the live
// state as it was; a write that cannot be made leaves the old file whole and
// is logged. A file whose content is unreadable is kept beside itself before
// anything replaces it; a main file that exists but cannot be read at all (a
// folder, say) is logged and never written over, and only a main file that is
// not there at all is a first launch.
class Save_Load : public engine::Component {
public:
    // Recorded with every record class in the three files (and the key-value file).
    inline static const std::string libraryName = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Appended to a file name when a file that a save would replace is kept
    // beside the new one.
    inline static const std::string keptFileSuffix = engine::Files::kKeptCopySuffix;

    std::string fileName = "/saveZarn_149.zarn";
    std::string level_fileName = "/____save_149.zarn";
    std::string resolution_fileName = "/resolution149.zarn";

    bool autoLoad = false;
    std::shared_ptr<SaveManager> saveManagerLoad;

    // The shared instance, made by plain construction on first use.
    static Save_Load* getInstance();

    // With autoLoad on, the start-up reading runs once: as soon as the
    // component exists when the scene brings it with the flag set, so that it
    // comes before anything in the scene reads the saves while setting itself
    // up; otherwise when the component starts.
    void awake() override;
    void start() override;

    void Save();
    void Load();
    void SaveLevel();
    void LoadLevel();
    void SaveResolution(int width, int height);
    ResolutionModel LoadResolution();
    // Width 900, height from the screen's aspect ratio.
    ResolutionModel defaultResolution();
    void letturaInfromazioniSalvate();
    // The position is not used.
    void setElemntArmListPos(std::string_view arma, int pos);
    void addLevelInLevelList(std::string_view level);
    int getCoins_white() const;

private:
    // What reading a save file found.
    enum class FileState { read, missing, damaged, unreachable };

    std::filesystem::path pathOf(const std::string& name) const;
    // False (and logged) when the file could not be written.
    bool writeRecord(const std::string& name, const engine::BinaryRecord& record);
    // The file's root record, or nullopt when `state` says why there is none.
    std::optional<engine::BinaryRecord> readRecord(const std::string& name, FileState& state) const;
    // Copies the file beside itself under a name no other file has. True when
    // replacing the file loses nothing: it was copied, or nothing is there.
    bool keepAside(const std::string& name);

    FileState loadMainFile();
    FileState loadLevelFile();
    // True when the main file was written.
    bool saveMainFile();
    // The catalogue rows of the record's weapon texts, in member order. When
    // some text reads, one that does not gets its weapon's new-game row;
    // empty and null texts give no row.
    std::vector<std::shared_ptr<armModel>> readWeapons(const SaveManager& record);

    // The start-up reading of this component has run.
    bool autoLoaded = false;
    // The main file could not be read at all; saves leave it alone.
    bool mainFileUnreachable = false;
    // The main file is copied aside before the next save replaces it.
    bool keepMainFileBeforeSave = false;

    inline static Save_Load* instance = nullptr;
};
