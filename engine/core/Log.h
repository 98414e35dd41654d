#pragma once

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Lines go to stderr; a LogCapture also keeps them for inspection.
class Log {
public:
    // An info line is formatted only when something takes it (the echo or a capture).
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (Heard(LogLevel::Info))
            Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view text);
    // Whether a line of that level is echoed or captured.
    static bool Heard(LogLevel level);

    // Whether lines are echoed to stderr (on by default), and the least level echoed (info by
    // default; a player sees warnings and errors, and info lines only when asking for them).
    static void SetEcho(bool echo);
    static void SetEchoLevel(LogLevel least);
};

// Collects every log line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

std::string_view ToString(LogLevel level);

// Runs a hook, writing anything it throws to the log instead of letting it escape. The owner's
// name is asked for only then: a frame runs a hook of many components.
template <class Owner, class F>
requires std::is_invocable_r_v<std::string_view, Owner&>
void RunContained(std::string_view what, Owner&& owner, F&& hook) {
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error("Exception in {} of {}: {}", what, owner(), e.what());
    } catch (...) {
        Log::Error("Exception in {} of {}: unknown exception", what, owner());
    }
}

template <class F>
void RunContained(std::string_view what, std::string_view owner, F&& hook) {
    RunContained(
        what, [owner] { return owner; }, std::forward<F>(hook));
}

}  // namespace engine
