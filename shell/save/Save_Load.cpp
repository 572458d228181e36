#include "shell/save/Save_Load.h"

#include <cmath>
#include <system_error>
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

void Save_Load::start() {
    if (autoLoad) letturaInfromazioniSalvate();
}

std::filesystem::path Save_Load::pathOf(const std::string& name) const {
    // The names begin with a slash and are appended to the folder as text.
    return std::filesystem::path(Files::persistentDataPath() + name);
}

bool Save_Load::writeRecord(const std::string& name, const engine::BinaryRecord& record) {
    try {
        const std::vector<std::uint8_t> bytes = engine::writeBinaryRecord(record, libraryName);
        return Files::writeAll(pathOf(name), bytes);
    } catch (...) {
        return false;
    }
}

std::optional<engine::BinaryRecord> Save_Load::readRecord(const std::string& name) const {
    try {
        const auto path = pathOf(name);
        if (!Files::exists(path)) return std::nullopt;
        const auto bytes = Files::readAll(path);
        if (!bytes) return std::nullopt;
        return engine::readBinaryRecord(*bytes);
    } catch (...) {
        return std::nullopt;
    }
}

void Save_Load::keepAside(const std::string& name) {
    const auto source = pathOf(name);
    if (!Files::exists(source)) return;
    // A copy, not a rename: the file stays in place until the new one is
    // complete, and a kept file is never overwritten by a later one.
    std::filesystem::path target = source.string() + keptFileSuffix;
    for (int n = 1; Files::exists(target); ++n) target = source.string() + keptFileSuffix + "." + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::copy_file(source, target, ec))
        Log::warning("Save_Load: kept the save file " + source.string() + " as " + target.string() +
                     " before writing a new one");
    else
        Log::error("Save_Load: could not keep the save file " + source.string() + ": " + ec.message());
}

// ---- main file ----

void Save_Load::Save() {
    try {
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
            return;
        }
        if (!missing.empty())
            Log::warning("Save_Load.Save: weapons " + missing +
                         " are not in the weapon catalogue; the main save file is written without them");
        writeRecord(fileName, record.toBinaryRecord());
    } catch (...) {
    }
}

void Save_Load::Load() {
    armList* catalogue = armList::getInstance();
    try {
        if (!Files::exists(pathOf(fileName))) {
            // First launch: no settings survive from an earlier installation.
            Shared_secure::deleteFirstLaunch();
            engine::Prefs::deleteAll();
            return;
        }
        const auto root = readRecord(fileName);
        if (!root) return;
        auto record = std::make_shared<SaveManager>(SaveManager::fromBinaryRecord(*root));
        saveManagerLoad = record;

        MoneyScript* wallet = MoneyScript::getInstance();
        wallet->conis_whyte = record->coins_white;
        wallet->coins_blue = record->coins_blue;
        wallet->coins_red = record->coins_red;

        catalogue->listArms.clear();
        for (std::size_t i = 0; i < SaveManager::weaponCount; ++i)
            setElemntArmListPos(record->weaponText(i).value_or(""), static_cast<int>(i));
    } catch (...) {
    }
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

void Save_Load::LoadLevel() {
    try {
        const auto root = readRecord(level_fileName);
        if (!root) return;
        const LevelManager record = LevelManager::fromBinaryRecord(*root);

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
        if (const auto root = readRecord(resolution_fileName)) return ResolutionModel::fromBinaryRecord(*root);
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

    Load();

    if (catalogue->listArms.empty()) {
        // First launch, or a main file that gave no weapon. Files the set-up
        // replaces are kept beside the new ones so that no progress is lost.
        keepAside(fileName);
        keepAside(level_fileName);
        catalogue->inizializzaLista();
        table->inizializzaLista();
        armSelect::getInstance()->loadStatus();
        Save();
        SaveLevel();
    }

    // The live catalogue, table and equipment are the ones read back.
    Load();
    LoadLevel();
    if (table->listLevel.empty()) {
        // The level file is absent or unreadable while the main file loaded:
        // play on the built-in table, and keep the unreadable file.
        keepAside(level_fileName);
        table->inizializzaLista();
    }
    armSelect::getInstance()->loadStatus();
}
