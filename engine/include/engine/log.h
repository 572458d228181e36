#pragma once
// The engine's log: levels, an echo to standard error, and a capture that
// tests and the executable's report read.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void info(std::string message);
    static void warning(std::string message);
    static void error(std::string message);
    static void write(LogLevel level, std::string message);

    // The entries since the last clear, oldest first (the newest 10,000 or more
    // of them in a very long run).
    static const std::vector<LogEntry>& entries();
    static void clear();
    // Entries of the level since the last clear, all of them counted.
    static std::size_t count(LogLevel level);
    static bool contains(std::string_view text, LogLevel level = LogLevel::Error);
    // Entries at or above this level are echoed to standard error.
    static void setEchoLevel(LogLevel level);
    static void setEcho(bool on);
};

}  // namespace engine
