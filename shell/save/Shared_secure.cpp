/*
 * Keeps string pairs in one file under the persistent data folder. A save reads the whole list
 * through readPairs, changes or appends one pair in memory and hands the list to SaveDirect. The
 * optional from readPairs separates a store with no pairs from a file that could not be read;
 * saveToShared acts on that difference, while the plain readers turn both into an empty list.
 */
#include "shell/save/Shared_secure.h"

#include <filesystem>
#include <system_error>

#include "engine/binary_format.h"
#include "engine/files.h"
#include "engine/log.h"
#include "shell/save/Save_Load.h"
#include "shell/save/Shared_listaShared.h"

using engine::Files;

namespace {
std::filesystem::path storePath() { return std::filesystem::path(Files::persistentDataPath() + Shared_secure::fileName); }
}  // namespace

std::optional<std::vector<Shared_KeyValue>> Shared_secure::readPairs() {
    try {
        const auto path = storePath();
        // A missing file is an empty store and not a failure, so saveToShared can go on to write
        // without moving anything aside.
        if (!Files::exists(path)) return std::vector<Shared_KeyValue>{};
        const auto bytes = Files::readAll(path);
        if (!bytes) return std::nullopt;
        return Shared_listaShared::fromBinaryRecord(engine::readBinaryRecord(*bytes)).getAllListValue();
    } catch (...) {
        return std::nullopt;
    }
}

std::vector<Shared_KeyValue> Shared_secure::getListaSharedFromFile() { return readPairs().value_or(std::vector<Shared_KeyValue>{}); }

void Shared_secure::SaveDirect(const std::vector<Shared_KeyValue>& pairs) {
    try {
        Shared_listaShared record;
        record.lista = record.getAllListValueString(pairs);
        // Works from the list already stripped of empty and repeated texts, so field n always
        // matches entry n of lista.
        record.popolaDaListaAStringhe(record.lista);
        Files::writeAll(storePath(), engine::writeBinaryRecord(record.toBinaryRecord(), Save_Load::libraryName));
    } catch (...) {
    }
}

bool Shared_secure::isContainsKey(std::vector<Shared_KeyValue>* lista, const std::string& key, const std::string& value) {
    if (!lista) return false;
    for (Shared_KeyValue& pair : *lista)
        if (pair.key == key) {
            pair.value = value;
            return true;
        }
    return false;
}

void Shared_secure::saveToShared(const std::string& key, const std::string& value) {
    try {
        std::optional<std::vector<Shared_KeyValue>> pairs = readPairs();
        if (!pairs) {
            // If the rename fails the new pair is dropped, because writing now would replace the
            // unreadable file.
            if (!keepUnreadableAside()) return;
            pairs.emplace();
        }
        // A true result means the value was already changed in place; appending only on false
        // keeps one pair per key.
        if (!isContainsKey(&*pairs, key, value)) pairs->emplace_back(key, value);
        SaveDirect(*pairs);
    } catch (...) {
    }
}

std::string Shared_secure::readToShared(const std::string& key) {
    for (const Shared_KeyValue& pair : getListaSharedFromFile())
        if (pair.key == key) return pair.value;
    return "";
}

void Shared_secure::deleteFirstLaunch() {
    try {
        const auto path = storePath();
        if (Files::exists(path)) Files::remove(path);
    } catch (...) {
    }
}

bool Shared_secure::keepUnreadableAside() {
    const auto source = storePath();
    const std::filesystem::path target = Files::keptCopyPath(source);
    std::error_code ec;
    // The error_code form makes a failed rename a false result instead of an exception.
    std::filesystem::rename(source, target, ec);
    if (ec) return false;
    engine::Log::warning("Shared_secure: kept the unreadable key-value file as " + target.string());
    return true;
}
