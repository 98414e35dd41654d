/*
 * Passes each written line to every registered capture, then to stderr if the echo is on and the
 * level reaches echoLevel. A capture registers on construction and leaves on destruction. The list
 * owns none of them.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

bool echo = true;
LogLevel echoLevel = LogLevel::Info;

// Built on first call, so a capture made during another file's static initialization still finds
// it.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Must accept the same lines as Write: with echoLevel at Warning and no capture, an info line
// gives false and Info skips formatting it.
bool Log::Heard(LogLevel level) {
    return !Captures().empty() || (echo && level >= echoLevel);
}

void Log::Write(LogLevel level, std::string_view text) {
    for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(text)});
    if (echo && level >= echoLevel) fmt::print(stderr, "[{}] {}\n", ToString(level), text);
}

void Log::SetEcho(bool on) {
    echo = on;
}

void Log::SetEchoLevel(LogLevel least) {
    echoLevel = least;
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    // Removes by pointer value, so captures may end in any order.
    std::erase(Captures(), this);
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
