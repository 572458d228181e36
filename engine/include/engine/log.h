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

    // Every entry since the last clear, oldest first.
    static const std::vector<LogEntry>& entries();
    static void clear();
    static std::size_t count(LogLevel level);
    static bool contains(std::string_view text, LogLevel level = LogLevel::Error);
    // Entries at or above this level are echoed to standard error.
    static void setEchoLevel(LogLevel level);
    static void setEcho(bool on);
};

}  // namespace engine
