#pragma once
// The application's data folder, where saves and the preference store live,
// and whole-file reads and writes. A write goes to a temporary file beside its
// target that is renamed over the old file once it is complete and flushed, so
// a crash never leaves half a file: the target holds the old or the new bytes.
//
// The folder, first match wins: setDataDirectory (or the command-line flag
// "--data-dir PATH" through takeCommandLineFlag), the environment variable
// PLATFORMER_DATA_DIR, $XDG_DATA_HOME/platformer, ~/.local/share/platformer.
// It is created when the first file is written into it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One whole-file write: bytes go to "<target>.tmp"; commit renames it over the
// target. Dropped without commit, it removes the temporary file and leaves the
// target as it was.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target);
    ~AtomicFile();
    AtomicFile(AtomicFile&& o) noexcept;
    AtomicFile& operator=(AtomicFile&& o) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The temporary file could be created and no write has failed.
    bool ok() const { return fd_ >= 0 && !failed_; }
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::string_view text);
    // Flushes to disk and replaces the target; false (target untouched) on any failure.
    bool commit();
    // Gives up: the temporary file goes, the target stays.
    void discard();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temp_; }

private:
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    bool failed_ = false;
};

class Files {
public:
    static constexpr const char* kDataDirFlag = "--data-dir";
    static constexpr const char* kDataDirEnv = "PLATFORMER_DATA_DIR";
    // Appended to a file's name for the copy kept of it before it is replaced.
    static constexpr const char* kKeptCopySuffix = ".unreadable";

    // Absolute path of the data folder.
    static std::filesystem::path dataDirectory();
    // An empty path goes back to the environment and the default.
    static void setDataDirectory(const std::filesystem::path& dir);
    // Finds "--data-dir PATH" or "--data-dir=PATH" in the arguments, sets the
    // folder and removes the flag from the list. False when the flag is there
    // without a value (it is removed all the same).
    static bool takeCommandLineFlag(std::vector<std::string>& args);
    // The folder as text without a trailing separator: callers append "/name".
    static std::string persistentDataPath();

    // Relative paths are taken inside the data folder; absolute ones as they are.
    static std::filesystem::path resolve(const std::filesystem::path& p);

    static bool exists(const std::filesystem::path& p);
    // Nothing at all is at the path (not even a folder or a broken link).
    static bool isMissing(const std::filesystem::path& p);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove(const std::filesystem::path& p);
    // Opens for reading in binary mode; check is_open().
    static std::ifstream open(const std::filesystem::path& p);
    // The whole file, or nullopt when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& p);
    static std::optional<std::string> readText(const std::filesystem::path& p);
    // Starts a whole-file write, creating the parent folders.
    static AtomicFile create(const std::filesystem::path& p);
    // Replaces the file with these bytes; false (old file untouched) on failure.
    static bool writeAll(const std::filesystem::path& p, std::span<const std::uint8_t> bytes);
    static bool writeAll(const std::filesystem::path& p, std::string_view text);
    // The name for a copy kept of the file: "<p>.unreadable", or the first of
    // "<p>.unreadable.1", ".2", ... at which nothing is.
    static std::filesystem::path keptCopyPath(const std::filesystem::path& p);
    // Copies the file to keptCopyPath(p), written whole as writeAll does, so a
    // copy under that name is always complete and no earlier copy is replaced.
    // The copy's path, or nullopt when the file cannot be read or copied.
    static std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& p);
};

}  // namespace engine
