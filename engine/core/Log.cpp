/*
 * Fans each log message out to stderr, an append-mode file and a bounded in-memory list. The sinks
 * share one state object, and its mutex guards everything except the on/off flag, which is atomic.
 * A write checks that flag first, then feeds the sinks in turn under the lock, so lines from
 * different threads never interleave within a sink.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::atomic<bool> enabled{true};
    bool toStderr = true;
    std::ofstream file;
    size_t capacity = 10000;
    std::deque<LogEntry> memory;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: logging from static destructors stays safe
    return *s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Checked before the lock, so a disabled log costs one atomic read and never contends for the
    // mutex.
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << message << '\n';
        // Flushed per line so that the file already holds the latest messages if the process dies.
        s.file.flush();
    }
    if (s.capacity > 0) {
        s.memory.push_back({level, std::string(message)});
        while (s.memory.size() > s.capacity) s.memory.pop_front();
    }
}

void Log::setEnabled(bool enabled) {
    state().enabled = enabled;
}
bool Log::enabled() {
    return state().enabled;
}

void Log::setStderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().toStderr = on;
}

bool Log::writesToStderr() {
    std::lock_guard lock(state().mutex);
    return state().enabled && state().toStderr;
}

void Log::setFile(const std::filesystem::path& path) {
    std::lock_guard lock(state().mutex);
    auto& f = state().file;
    if (f.is_open()) f.close();
    // Opens in append mode, so existing content survives.
    if (!path.empty()) f.open(path, std::ios::app);
}

void Log::setMemoryCapacity(size_t capacity) {
    std::lock_guard lock(state().mutex);
    state().capacity = capacity;
    while (state().memory.size() > capacity) state().memory.pop_front();
}

std::vector<LogEntry> Log::memory() {
    std::lock_guard lock(state().mutex);
    return {state().memory.begin(), state().memory.end()};
}

void Log::clearMemory() {
    std::lock_guard lock(state().mutex);
    state().memory.clear();
}

size_t Log::count(std::string_view text, LogLevel level) {
    std::lock_guard lock(state().mutex);
    size_t n = 0;
    for (const auto& e : state().memory) {
        // Relies on LogLevel being declared in rising severity: asking for Warning also counts
        // Error.
        if (e.level >= level && e.message.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
