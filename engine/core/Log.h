#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One logged line as the memory sink keeps it.
struct LogEntry {
    LogLevel level;
    std::string message;
};

/// The engine log. Messages are kept verbatim, rich-text tags such as "<color=green>" included.
/// Three sinks: stderr, a file and an in-memory list that tests read. Thread safe.
class Log {
  public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    /// The off switch of release builds: nothing reaches any sink while disabled.
    static void setEnabled(bool enabled);
    static bool enabled();

    static void setStderr(bool on);
    /// Whether a message written now reaches stderr: the log is on and so is its stderr sink.
    static bool writesToStderr();
    /// Appends to this file from now on; an empty path closes the file sink.
    static void setFile(const std::filesystem::path& path);

    /// The memory sink keeps at most `capacity` lines (oldest dropped); 0 turns it off.
    static void setMemoryCapacity(size_t capacity);
    static std::vector<LogEntry> memory();
    static void clearMemory();
    /// How many kept lines contain `text` (at or above `level`).
    static size_t count(std::string_view text, LogLevel level = LogLevel::Info);
};

}  // namespace engine
