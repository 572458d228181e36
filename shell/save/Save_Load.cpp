#include "shell/save/Save_Load.h"

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/LevelManager.h"
#include "shell/save/Shared_secure.h"
#include "utils/zStaticUtils.h"
#include "weapons/armList.h"
#include "weapons/armListSprite.h"
#include "weapons/armSelect.h"

using engine::Files;
using engine::Log;

ENGINE_REGISTER_COMPONENT(Save_Load, r) {
    r.field("autoLoad", &Save_Load::autoLoad);
    r.method("Save", &Save_Load::Save);
    r.method("Load", &Save_Load::Load);
    r.method("SaveLevel", &Save_Load::SaveLevel);
    r.method("LoadLevel", &Save_Load::LoadLevel);
    r.method("letturaInfromazioniSalvate", &Save_Load::letturaInfromazioniSalvate);
}

Save_Load* Save_Load::getInstance() {
    if (!instance) instance = new Save_Load();
    return instance;
}

void Save_Load::awake() {
    if (!autoLoad || autoLoaded) return;
    autoLoaded = true;
    letturaInfromazioniSalvate();
}

void Save_Load::start() { awake(); }

std::filesystem::path Save_Load::pathOf(const std::string& name) const {
    // The names begin with a slash and are appended to the folder as text.
    return std::filesystem::path(Files::persistentDataPath() + name);
}

bool Save_Load::writeRecord(const std::string& name, const engine::BinaryRecord& record) {
    bool written = false;
    try {
        const std::vector<std::uint8_t> bytes = engine::writeBinaryRecord(record, libraryName);
        written = Files::writeAll(pathOf(name), bytes);
    } catch (...) {
    }
    if (!written) Log::error("Save_Load: could not write the save file " + pathOf(name).string());
    return written;
}

std::optional<engine::BinaryRecord> Save_Load::readRecord(const std::string& name, FileState& state) const {
    const auto path = pathOf(name);
    try {
        if (Files::isMissing(path)) {
            state = FileState::missing;
            return std::nullopt;
        }
        const auto bytes = Files::readAll(path);
        if (!bytes) {
            state = FileState::unreachable;
            Log::error("Save_Load: the save file " + path.string() + " is there but cannot be read");
            return std::nullopt;
        }
        state = FileState::damaged;
        auto root = engine::readBinaryRecord(*bytes);
        state = FileState::read;
        return root;
    } catch (...) {
        return std::nullopt;
    }
}

bool Save_Load::keepAside(const std::string& name) {
    const auto source = pathOf(name);
    if (Files::isMissing(source)) return true;
    if (const auto kept = Files::keepCopy(source)) {
        Log::warning("Save_Load: kept the save file " + source.string() + " as " + kept->string() +
                     " before writing a new one");
        return true;
    }
    Log::error("Save_Load: could not keep a copy of the save file " + source.string() + "; it is not replaced");
    return false;
}

// ---- main file ----

void Save_Load::Save() { saveMainFile(); }

bool Save_Load::saveMainFile() {
    try {
        if (mainFileUnreachable) {
            Log::error("Save_Load.Save: the main save file " + pathOf(fileName).string() +
                       " could not be read; it is not written over");
            return false;
        }
        const MoneyScript* wallet = MoneyScript::getInstance();
        SaveManager record;
        record.coins_white = wallet->conis_whyte;
        record.coins_blue = wallet->coins_blue;
        record.coins_red = wallet->coins_red;

        armSelect::getInstance()->saveStatus();
        const armList* catalogue = armList::getInstance();
        std::string missing;
        std::size_t found = 0;
        for (std::size_t i = 0; i < SaveManager::weaponCount; ++i) {
            const int number = SaveManager::weaponNumbers[i];
            if (const auto arm = catalogue->getArmsFromList(number)) {
                record.weaponText(i) = arm->SaveToString();
                ++found;
            } else {
                // An empty text reads back as no weapon; the rest still save.
                record.weaponText(i) = "";
                missing += (missing.empty() ? "" : ", ") + std::to_string(number);
            }
        }
        if (found == 0) {
            // Nothing to save would replace every stored weapon with nothing.
            Log::warning("Save_Load.Save: the weapon catalogue is empty; the main save file is left as it was");
            return false;
        }
        if (!missing.empty())
            Log::warning("Save_Load.Save: weapons " + missing +
                         " are not in the weapon catalogue; the main save file is written without them");
        if (keepMainFileBeforeSave) {
            if (!keepAside(fileName)) return false;
            keepMainFileBeforeSave = false;
        }
        return writeRecord(fileName, record.toBinaryRecord());
    } catch (...) {
        return false;
    }
}

void Save_Load::Load() { loadMainFile(); }

Save_Load::FileState Save_Load::loadMainFile() {
    FileState state = FileState::damaged;
    try {
        const auto root = readRecord(fileName, state);
        mainFileUnreachable = state == FileState::unreachable;
        keepMainFileBeforeSave = false;
        if (state == FileState::missing) {
            // First launch: no settings survive from an earlier installation.
            Shared_secure::deleteFirstLaunch();
            engine::Prefs::deleteAll();
            return state;
        }
        if (!root) return state;
        state = FileState::damaged;
        auto record = std::make_shared<SaveManager>(SaveManager::fromBinaryRecord(*root));
        auto rows = readWeapons(*record);
        state = FileState::read;
        saveManagerLoad = record;

        MoneyScript* wallet = MoneyScript::getInstance();
        wallet->conis_whyte = record->coins_white;
        wallet->coins_blue = record->coins_blue;
        wallet->coins_red = record->coins_red;

        armList::getInstance()->listArms = std::move(rows);
    } catch (...) {
    }
    return state;
}

namespace {

// The new-game row of each weapon, built apart from the live catalogue.
std::vector<std::shared_ptr<armModel>> newGameWeapons() {
    armList* catalogue = armList::getInstance();
    std::vector<std::shared_ptr<armModel>> live;
    live.swap(catalogue->listArms);
    try {
        catalogue->inizializzaLista();
    } catch (...) {
        live.swap(catalogue->listArms);
        throw;
    }
    live.swap(catalogue->listArms);
    return live;
}

}  // namespace

std::vector<std::shared_ptr<armModel>> Save_Load::readWeapons(const SaveManager& record) {
    std::vector<std::shared_ptr<armModel>> rows;
    std::vector<int> unreadable;
    bool anyRead = false;
    for (std::size_t i = 0; i < SaveManager::weaponCount; ++i) {
        const std::string text = record.weaponText(i).value_or("");
        // An empty or null text is a weapon the catalogue did not have.
        if (text.empty()) continue;
        const int number = SaveManager::weaponNumbers[i];
        auto arm = armModel::loadFromString(text);
        // A text naming another weapon is as damaged as one that does not parse.
        if (arm && arm->name1 == number) {
            anyRead = true;
        } else {
            arm = nullptr;
            unreadable.push_back(number);
        }
        rows.push_back(std::move(arm));
    }
    if (!anyRead) {
        // No weapon at all: the start-up treats the file as unreadable.
        rows.clear();
        return rows;
    }
    if (unreadable.empty()) return rows;

    // As an unreadable level row does, an unreadable weapon starts as in a new
    // game; the file is kept before a save replaces its damaged texts.
    const auto newGame = newGameWeapons();
    std::size_t next = 0;
    std::string names;
    for (auto& row : rows) {
        if (row) continue;
        const int number = unreadable[next++];
        names += (names.empty() ? "" : ", ") + std::to_string(number);
        for (const auto& fresh : newGame)
            if (fresh && fresh->name1 == number) row = fresh;
    }
    std::erase(rows, nullptr);
    keepMainFileBeforeSave = true;
    Log::warning("Save_Load: weapons " + names +
                 " could not be read from the main save file and start as in a new game;"
                 " the file is kept before the next save replaces it");
    return rows;
}

void Save_Load::setElemntArmListPos(std::string_view arma, int pos) {
    (void)pos;
    // A text that is empty or unreadable adds no row.
    if (auto record = armModel::loadFromString(arma)) armList::getInstance()->listArms.push_back(std::move(record));
}

int Save_Load::getCoins_white() const { return saveManagerLoad ? saveManagerLoad->coins_white : 0; }

// ---- level file ----

void Save_Load::SaveLevel() {
    try {
        const LevelList* table = LevelList::getInstance();
        if (table->listLevel.size() < LevelManager::levelCount) return;
        LevelManager record;
        for (std::size_t i = 0; i < LevelManager::levelCount; ++i) {
            const auto& row = table->listLevel[i];
            if (!row) return;
            record.levelText(i) = row->SaveToString();
        }
        record.soundOn = table->soundOn;
        record.musicOn = table->musicOn;
        record.currentLevel = zStaticUtils::integerToString(table->currentLevelArrived);
        writeRecord(level_fileName, record.toBinaryRecord());
    } catch (...) {
    }
}

void Save_Load::LoadLevel() { loadLevelFile(); }

Save_Load::FileState Save_Load::loadLevelFile() {
    FileState state = FileState::damaged;
    try {
        const auto root = readRecord(level_fileName, state);
        if (!root) return state;
        state = FileState::damaged;
        const LevelManager record = LevelManager::fromBinaryRecord(*root);
        state = FileState::read;

        LevelList* table = LevelList::getInstance();
        table->listLevel.clear();
        for (std::size_t i = 0; i < LevelManager::levelCount; ++i) {
            const std::size_t before = table->listLevel.size();
            addLevelInLevelList(record.levelText(i).value_or(""));
            // Every caller expects 25 rows in table order: an unreadable row
            // becomes the level's row as the first launch makes it.
            if (table->listLevel.size() == before)
                table->listLevel.push_back(LevelList::rigaIniziale(static_cast<int>(i)));
        }
        table->soundOn = record.soundOn.value_or("");
        table->musicOn = record.musicOn.value_or("");
        table->currentLevelArrived = zStaticUtils::StringToINT(record.currentLevel.value_or(""));
    } catch (...) {
    }
    return state;
}

void Save_Load::addLevelInLevelList(std::string_view level) {
    if (auto record = LevelModel::loadFromString(level)) LevelList::getInstance()->listLevel.push_back(std::move(record));
}

// ---- resolution file ----

void Save_Load::SaveResolution(int width, int height) {
    ResolutionModel record;
    record.resolution_width = width;
    record.resolution_height = height;
    writeRecord(resolution_fileName, record.toBinaryRecord());
}

ResolutionModel Save_Load::LoadResolution() {
    try {
        FileState state = FileState::damaged;
        if (const auto root = readRecord(resolution_fileName, state)) return ResolutionModel::fromBinaryRecord(*root);
    } catch (...) {
    }
    return defaultResolution();
}

ResolutionModel Save_Load::defaultResolution() {
    ResolutionModel r;
    r.resolution_width = 900;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const float height = 900.0f / aspect;
    // Truncated towards zero, in single precision.
    r.resolution_height = std::isfinite(height) ? static_cast<int>(height) : 0;
    return r;
}

// ---- start-up ----

void Save_Load::letturaInfromazioniSalvate() {
    MoneyScript::getInstance();
    Save_Load::getInstance();
    armListSprite::getInstance();
    armList* catalogue = armList::getInstance();
    LevelList* table = LevelList::getInstance();

    const FileState mainFile = loadMainFile();

    if (mainFile == FileState::unreachable) {
        // Nothing is written over or beside a main file that cannot be read:
        // this run plays on the new-game catalogue and the other files stay.
        catalogue->listArms.clear();
        catalogue->inizializzaLista();
    } else {
        bool readBack = true;
        if (catalogue->listArms.empty()) {
            // First launch, or a main file that gave no weapon. Files the
            // set-up replaces are kept beside the new ones so that no progress
            // is lost; one that cannot be kept is not replaced.
            keepMainFileBeforeSave = true;
            const bool levelKept = keepAside(level_fileName);
            catalogue->inizializzaLista();
            table->inizializzaLista();
            armSelect::getInstance()->loadStatus();
            readBack = saveMainFile();
            if (levelKept) SaveLevel();
        }
        // The live catalogue, table and equipment are the ones read back.
        if (readBack) loadMainFile();
    }

    const FileState levelFile = loadLevelFile();
    if (table->listLevel.empty()) {
        // The level file is absent or unreadable while the main file loaded:
        // play on the built-in table. An unreadable file is kept and replaced
        // by that table at once, so that the next start reads it.
        table->inizializzaLista();
        if (levelFile == FileState::damaged && keepAside(level_fileName)) SaveLevel();
    }
    armSelect::getInstance()->loadStatus();
}
