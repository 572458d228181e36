/*
 * Reads and writes the program's data files, placing relative paths under one data directory.
 * Writes go through AtomicFile: bytes collect in a temporary file beside the target, and commit()
 * renames it into place, so readers see the old content or the new, not a half-written mix. A
 * write that is not committed is thrown away by the destructor. Failures are returned, not logged.
 * The chosen directory is process-wide, so set it before resolving paths.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& chosenDataDir() {
    static fs::path dir;
    return dir;
}

// Treats a variable that is set but empty like one that is not set.
const char* filesEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Whole write loop: write(2) may take fewer bytes than asked.
bool writeFully(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was taken, so the same range is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failures here do not undo the rename.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

// ---------------------------------------------------------------- AtomicFile

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {
    // The temporary file sits in the target's own folder because rename() cannot cross file
    // systems: "save.json" is written as "save.json.tmp". If the folders cannot be created, the
    // open fails and fd_ is negative.
    temp_ = target_;
    temp_ += ".tmp";
    std::error_code ec;
    if (target_.has_parent_path()) fs::create_directories(target_.parent_path(), ec);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

AtomicFile::~AtomicFile() { discard(); }

AtomicFile::AtomicFile(AtomicFile&& o) noexcept
    : target_(std::move(o.target_)), temp_(std::move(o.temp_)), fd_(std::exchange(o.fd_, -1)), failed_(o.failed_) {}

AtomicFile& AtomicFile::operator=(AtomicFile&& o) noexcept {
    if (this != &o) {
        // Drops this object's own unfinished write first; otherwise its descriptor and temporary
        // file would be left behind. The source gets -1, so its destructor touches neither.
        discard();
        target_ = std::move(o.target_);
        temp_ = std::move(o.temp_);
        fd_ = std::exchange(o.fd_, -1);
        failed_ = o.failed_;
    }
    return *this;
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (!ok()) return false;
    // A failure sticks: later writes do not clear it, so a file with a gap is not taken for a good
    // one.
    if (!writeFully(fd_, bytes.data(), bytes.size())) failed_ = true;
    return !failed_;
}

bool AtomicFile::write(std::string_view text) {
    return write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool AtomicFile::commit() {
    if (!ok()) {
        discard();
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content. close() stands first in its condition so that it runs even when fsync()
    // failed.
    bool good = ::fsync(fd_) == 0;
    good = (::close(fd_) == 0) && good;
    fd_ = -1;
    if (!good || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return false;
    }
    syncDirectory(target_.parent_path());
    return true;
}

void AtomicFile::discard() {
    // After a commit or a move the descriptor is -1, so this does nothing and can be called
    // repeatedly.
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
}

// ---------------------------------------------------------------- Files

fs::path Files::dataDirectory() {
    fs::path dir = chosenDataDir();
    if (dir.empty()) {
        // Used when no directory was set. The last fallback is relative and so follows the working
        // directory at each call.
        if (const char* d = filesEnv(kDataDirEnv)) dir = d;
        else if (const char* x = filesEnv("XDG_DATA_HOME")) dir = fs::path(x) / "platformer";
        else if (const char* h = filesEnv("HOME")) dir = fs::path(h) / ".local" / "share" / "platformer";
        else dir = "platformer-data";
    }
    std::error_code ec;
    fs::path abs = fs::absolute(dir, ec);
    return (ec ? dir : abs).lexically_normal();
}

void Files::setDataDirectory(const fs::path& dir) {
    std::error_code ec;
    // Made absolute now, so a later change of working directory does not move it. An empty path
    // clears the choice.
    chosenDataDir() = dir.empty() ? fs::path() : fs::absolute(dir, ec).lexically_normal();
    if (ec) chosenDataDir() = dir;
}

bool Files::takeCommandLineFlag(std::vector<std::string>& args) {
    const std::string flag = kDataDirFlag;
    const std::string withValue = flag + "=";
    bool ok = true;
    // Removes each use of the flag, in both forms, and the last valid one wins. The index stays
    // put after an erase because the next argument has moved into its place.
    for (std::size_t i = 0; i < args.size();) {
        if (args[i] == flag) {
            if (i + 1 < args.size()) {
                setDataDirectory(args[i + 1]);
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            } else {
                ok = false;
                args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            }
        } else if (args[i].rfind(withValue, 0) == 0) {
            std::string value = args[i].substr(withValue.size());
            if (value.empty()) ok = false;
            else setDataDirectory(value);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return ok;
}

std::string Files::persistentDataPath() {
    std::string s = dataDirectory().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

fs::path Files::resolve(const fs::path& p) { return p.is_absolute() ? p : dataDirectory() / p; }

bool Files::exists(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(resolve(p), ec);
}

bool Files::isMissing(const fs::path& p) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link counts as present and its name as
    // taken.
    return fs::symlink_status(resolve(p), ec).type() == fs::file_type::not_found;
}

bool Files::remove(const fs::path& p) {
    std::error_code ec;
    fs::path r = resolve(p);
    fs::remove(r, ec);
    // Looks again instead of trusting the removal's result, so removing a file that was not there
    // also gives true.
    return !fs::exists(r, ec);
}

std::ifstream Files::open(const fs::path& p) { return std::ifstream(resolve(p), std::ios::binary); }

std::optional<std::vector<std::uint8_t>> Files::readAll(const fs::path& p) {
    // Accepts regular files only, since a directory may open as a stream without an error.
    if (!exists(p)) return std::nullopt;
    std::ifstream in = open(p);
    if (!in.is_open()) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::readText(const fs::path& p) {
    if (!exists(p)) return std::nullopt;
    std::ifstream in = open(p);
    if (!in.is_open()) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

AtomicFile Files::create(const fs::path& p) { return AtomicFile(resolve(p)); }

bool Files::writeAll(const fs::path& p, std::span<const std::uint8_t> bytes) {
    AtomicFile f = create(p);
    // The result can be ignored here because commit() checks the state again and discards a failed
    // write.
    f.write(bytes);
    return f.commit();
}

bool Files::writeAll(const fs::path& p, std::string_view text) {
    AtomicFile f = create(p);
    f.write(text);
    return f.commit();
}

fs::path Files::keptCopyPath(const fs::path& p) {
    const std::string base = resolve(p).string() + kKeptCopySuffix;
    fs::path target = base;
    // Tries the plain suffix first, then adds ".1", ".2" and so on until a name is free, so
    // earlier copies are kept.
    for (int n = 1; !isMissing(target); ++n) target = base + "." + std::to_string(n);
    return target;
}

std::optional<fs::path> Files::keepCopy(const fs::path& p) {
    const auto bytes = readAll(p);
    if (!bytes) return std::nullopt;
    const fs::path target = keptCopyPath(p);
    if (!writeAll(target, *bytes)) return std::nullopt;
    return target;
}

}  // namespace engine
