/*
 * Reads a file into a string with plain POSIX calls, sizing the buffer from the file's reported
 * length and growing it if more arrives.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    struct stat info {};
    // One byte past the size, so the read that finds the end needs no second buffer.
    const bool sized = ::fstat(file, &info) == 0 && info.st_size > 0;
    // A 100-byte file gets 101 bytes: one read takes 100, the next finds the end in the spare
    // byte.
    std::string text(sized ? static_cast<std::size_t>(info.st_size) + 1 : 4096, '\0');
    std::size_t size = 0;
    for (;;) {
        // With no room left, read would be asked for 0 bytes and its 0 would pass for the end.
        if (size == text.size()) text.resize(text.size() * 2);
        const ssize_t got = ::read(file, text.data() + size, text.size() - size);
        // A signal interrupted the read before any data came; try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(file);
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    ::close(file);
    text.resize(size);
    return text;
}

}  // namespace engine
