#include "engine/prefs.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace engine {

namespace {

using Value = std::variant<int, std::string>;

class PreferenceStore {
public:
    explicit PreferenceStore(bool saveAtEnd = true) : saveAtEnd_(saveAtEnd) {}
    ~PreferenceStore() {
        if (saveAtEnd_ && dirty_) writeOut();
    }

    // Reads the file of the current data folder on first use, and again when
    // the folder setting has changed since.
    void bind() {
        std::filesystem::path file = Files::dataDirectory() / Prefs::kFileName;
        if (loaded_ && file == file_) return;
        if (loaded_ && dirty_) writeOut();
        file_ = file;
        loaded_ = true;
        dirty_ = false;
        unreadable_ = false;
        values_.clear();
        auto text = Files::readText(file_);
        if (!text) return;
        Json j = Json::parse(*text, nullptr, false);
        if (!j.is_object()) {
            unreadable_ = true;
            Log::warning("Preference file " + file_.string() +
                         " is unreadable; starting with no preferences, and keeping a copy before it is written over");
            return;
        }
        for (const auto& [key, v] : j.items()) {
            if (v.is_string()) values_[key] = v.get<std::string>();
            else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                     v.get<std::int64_t>() <= std::numeric_limits<int>::max())
                values_[key] = static_cast<int>(v.get<std::int64_t>());
        }
    }

    const Value* find(std::string_view key) {
        bind();
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void set(std::string_view key, Value v) {
        bind();
        auto it = values_.find(key);
        if (it == values_.end()) values_.emplace(std::string(key), std::move(v));
        else it->second = std::move(v);
        dirty_ = true;
    }
    void erase(std::string_view key) {
        bind();
        auto it = values_.find(key);
        if (it == values_.end()) return;
        values_.erase(it);
        dirty_ = true;
    }
    void clear() {
        bind();
        if (values_.empty()) return;
        values_.clear();
        dirty_ = true;
    }
    bool save() {
        bind();
        return writeOut();
    }

private:
    // Writes the file the store was read from.
    bool writeOut() {
        if (unreadable_) {
            // Copied on the first write, not at reading: a run that changes
            // nothing leaves the file alone and keeps no copy of it.
            const auto kept = Files::keepCopy(file_);
            if (!kept && !Files::isMissing(file_)) {
                Log::error("Could not keep a copy of the unreadable preference file " + file_.string() +
                           "; it is not written over");
                return false;
            }
            if (kept) Log::warning("Kept the unreadable preference file " + file_.string() + " as " + kept->string());
            unreadable_ = false;
        }
        Json j = Json::object();
        for (const auto& [key, v] : values_) {
            if (const int* i = std::get_if<int>(&v)) j[key] = *i;
            else j[key] = std::get<std::string>(v);
        }
        // Invalid UTF-8 in a value must not make the dump throw.
        std::string text = j.dump(1, '\t', false, Json::error_handler_t::replace);
        if (!Files::writeAll(file_, text)) {
            Log::warning("Could not write the preference file " + file_.string());
            return false;
        }
        dirty_ = false;
        return true;
    }

    bool saveAtEnd_;
    std::filesystem::path file_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool unreadable_ = false;  // the file holds something other than preferences
    std::map<std::string, Value, std::less<>> values_;
};

// Each Game has its own store, so that a new Game reads what the last one saved.
class PrefsModule : public Module {
public:
    PreferenceStore store;
};
ENGINE_REGISTER_MODULE(PrefsModule, 0);

PreferenceStore& store() {
    if (Game* g = Game::currentOrNull()) return g->module<PrefsModule>().store;
    // Never destroyed: a save at program exit could outlive the data-folder setting.
    static PreferenceStore* outsideAnyGame = new PreferenceStore(false);
    return *outsideAnyGame;
}

}  // namespace

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    const Value* v = store().find(key);
    if (v)
        if (const std::string* s = std::get_if<std::string>(v)) return *s;
    return std::string(defaultValue);
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    const Value* v = store().find(key);
    if (v)
        if (const int* i = std::get_if<int>(v)) return *i;
    return defaultValue;
}

void Prefs::setString(std::string_view key, std::string_view value) { store().set(key, std::string(value)); }
void Prefs::setInt(std::string_view key, int value) { store().set(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().find(key) != nullptr; }
void Prefs::deleteKey(std::string_view key) { store().erase(key); }
void Prefs::deleteAll() { store().clear(); }
bool Prefs::save() { return store().save(); }

}  // namespace engine
