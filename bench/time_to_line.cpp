// The clock of the start-up figure: starts a command and prints the microseconds from just
// before its start to the arrival of its first output line that contains a text. The command's
// output is read to its end and the command waited for, so its teardown overlaps nothing that
// follows; that teardown is not counted. Exits 1 when no such line came.
//
// Usage: time_to_line TEXT COMMAND [ARGS...]
//        time_to_line --floor   (the clock's floor: nanoseconds between two readings, median)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long FloorNanoseconds() {
    std::array<long long, 101> gaps{};
    for (long long& gap : gaps) {
        const Clock::time_point a = Clock::now();
        const Clock::time_point b = Clock::now();
        gap = std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count();
    }
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    return gaps[gaps.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--floor") {
        std::printf("%lld\n", FloorNanoseconds());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_to_line TEXT COMMAND [ARGS...] | --floor\n");
        return 2;
    }
    const std::string_view text = argv[1];
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::perror("time_to_line: pipe");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        std::fprintf(stderr, "time_to_line: cannot start %s\n", argv[2]);
        return 2;
    }

    long long micros = -1;
    std::string line;
    char buffer[4096];
    for (ssize_t size; (size = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (size < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (micros >= 0) continue;
        for (ssize_t i = 0; i < size && micros < 0; ++i) {
            if (buffer[i] != '\n') {
                line += buffer[i];
                continue;
            }
            if (line.find(text) != std::string::npos)
                micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start)
                             .count();
            line.clear();
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (micros < 0) {
        std::fprintf(stderr, "time_to_line: no line with '%s' from %s\n", argv[1], argv[2]);
        return 1;
    }
    std::printf("%lld\n", micros);
    return 0;
}
