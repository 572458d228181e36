/*
 * Collects log messages in one process-wide state and echoes the more serious ones to stderr. The
 * info, warning and error calls all go through write, which echoes, counts and stores; the queries
 * read the same state. Echo settings do not affect what is captured.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

namespace {
// A long session must not grow without bound: the capture keeps the newest
// entries, the counts cover everything since the last clear.
constexpr std::size_t kMaxEntries = 20000;

struct LogState {
    std::vector<LogEntry> entries;
    std::size_t counts[3] = {0, 0, 0};
    LogLevel echoLevel = LogLevel::Warning;
    bool echo = true;
};
// Built on first use, so logging already works during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}
const char* label(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::info(std::string message) { write(LogLevel::Info, std::move(message)); }
void Log::warning(std::string message) { write(LogLevel::Warning, std::move(message)); }
void Log::error(std::string message) { write(LogLevel::Error, std::move(message)); }

void Log::write(LogLevel level, std::string message) {
    LogState& s = state();
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %s\n", label(level), message.c_str());
    // The level's number is the index, so a new level needs a larger counts array and a label.
    ++s.counts[static_cast<int>(level)];
    // Dropping the oldest 10000 at once avoids shifting the whole vector on every later message.
    if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
    s.entries.push_back({level, std::move(message)});
}

// This is the live list: a later write may move or erase the entries a caller is looking at.
const std::vector<LogEntry>& Log::entries() { return state().entries; }
void Log::clear() {
    state().entries.clear();
    for (auto& c : state().counts) c = 0;
}

std::size_t Log::count(LogLevel level) { return state().counts[static_cast<int>(level)]; }

bool Log::contains(std::string_view text, LogLevel level) {
    for (const auto& e : state().entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

void Log::setEchoLevel(LogLevel level) { state().echoLevel = level; }
void Log::setEcho(bool on) { state().echo = on; }

}  // namespace engine
