// The clock of the start-up figure: starts a command and prints the microseconds from just
// before its start to the arrival of its first output line that contains a text. The command's
// output is read to its end and the command waited for, so its teardown overlaps nothing that
// follows; that teardown is not counted.
//
// The clock keeps one processor for itself and runs the command on the others, and it waits for
// the line without sleeping: a reader that sleeps is woken on the command's own processor, or on
// an idle one that takes its time to wake, and then the command's teardown or that wake-up (on
// this project's virtual machines up to half a millisecond, in some runs and not others) would
// count into the time. On a single processor it gives the command its turn while it waits.
// Exits 1 when no such line came.
//
// Usage: time_to_line TEXT COMMAND [ARGS...]
//        time_to_line --floor   (the clock's floors, medians: nanoseconds between two readings,
//                                and from a line's write by another process to its arrival)
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::duration span) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
}

template <std::size_t N>
long long Median(std::array<long long, N> values) {
    std::nth_element(values.begin(), values.begin() + N / 2, values.end());
    return values[N / 2];
}

// The processor the clock keeps for itself while a command runs on the others.
class ProcessorApart {
public:
    // Call before the command starts: it inherits the others.
    ProcessorApart() {
        if (sched_getaffinity(0, sizeof all_, &all_) != 0) return;
        const int mine = sched_getcpu();
        if (mine < 0 || !CPU_ISSET(mine, &all_) || CPU_COUNT(&all_) < 2) return;
        cpu_set_t others = all_;
        CPU_CLR(mine, &others);
        if (sched_setaffinity(0, sizeof others, &others) != 0) return;
        mine_ = mine;
    }
    // Call once it has started.
    void Keep() {
        if (!mine_) return;
        cpu_set_t only;
        CPU_ZERO(&only);
        CPU_SET(*mine_, &only);
        if (sched_setaffinity(0, sizeof only, &only) != 0) mine_.reset();
    }
    ~ProcessorApart() {
        if (mine_) sched_setaffinity(0, sizeof all_, &all_);
    }
    ProcessorApart(const ProcessorApart&) = delete;
    ProcessorApart& operator=(const ProcessorApart&) = delete;

    // While waiting: spins on its own processor, else gives the command its turn.
    void Wait() const {
        if (!mine_) sched_yield();
    }

private:
    cpu_set_t all_{};
    std::optional<int> mine_;
};

// Reads what is there now (the pipe does not block): bytes read, 0 at the end, -1 for none yet.
ssize_t ReadNow(int fd, char* buffer, std::size_t size) {
    const ssize_t got = read(fd, buffer, size);
    if (got >= 0) return got;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return -1;
    return 0;
}

// The time from a line's write by another process to its arrival here.
long long NoticeNanoseconds() {
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    ProcessorApart apart;
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        usleep(2000);  // the reader is waiting by then
        const long long written = Clock::now().time_since_epoch().count();
        const ssize_t sent = write(pipe[1], &written, sizeof written);
        _exit(sent == sizeof written ? 0 : 1);
    }
    close(pipe[1]);
    if (child < 0) {
        close(pipe[0]);
        return -1;
    }
    apart.Keep();
    long long written = 0;
    ssize_t got;
    while ((got = ReadNow(pipe[0], reinterpret_cast<char*>(&written), sizeof written)) < 0)
        apart.Wait();
    const long long arrived = Clock::now().time_since_epoch().count();
    close(pipe[0]);
    waitpid(child, nullptr, 0);
    if (got != sizeof written) return -1;
    return Nanoseconds(Clock::duration(arrived - written));
}

int PrintFloors() {
    std::array<long long, 101> gaps{};
    for (long long& gap : gaps) {
        const Clock::time_point a = Clock::now();
        const Clock::time_point b = Clock::now();
        gap = Nanoseconds(b - a);
    }
    std::array<long long, 21> notices{};
    for (long long& notice : notices) notice = NoticeNanoseconds();
    std::printf("%lld %lld\n", Median(gaps), Median(notices));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--floor") return PrintFloors();
    if (argc < 3) {
        std::fprintf(stderr, "usage: time_to_line TEXT COMMAND [ARGS...] | --floor\n");
        return 2;
    }
    const std::string_view text = argv[1];
    int out[2];
    if (pipe2(out, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("time_to_line: pipe");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ProcessorApart apart;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[2], &actions, nullptr, argv + 2, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        std::fprintf(stderr, "time_to_line: cannot start %s: %s\n", argv[2], std::strerror(error));
        return 2;
    }
    apart.Keep();

    long long micros = -1;
    std::string line;
    char buffer[4096];
    for (ssize_t size; (size = ReadNow(out[0], buffer, sizeof buffer)) != 0;) {
        if (size < 0) {
            apart.Wait();
            continue;
        }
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
        // The rest is the command's teardown: read to its end without spinning.
        if (micros >= 0) break;
    }
    if (micros >= 0) {
        fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) & ~O_NONBLOCK);
        for (ssize_t size; (size = read(out[0], buffer, sizeof buffer)) != 0;)
            if (size < 0 && errno != EINTR) break;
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
