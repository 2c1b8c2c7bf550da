#pragma once

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace arvelo::bench {

// Runs one measurement in a child process of its own, so that its peak memory (ru_maxrss) is
// its own and not what an earlier measurement or a demo generation left behind. The result
// crosses a pipe, so it is a plain struct with a `peakKiB` member; a failed child gives {}.
template <class F> auto inChild(F&& work) {
    using Measurement = std::invoke_result_t<F&>;
    static_assert(std::is_trivially_copyable_v<Measurement>);
    std::fflush(stdout);
    int fd[2];
    if (pipe(fd) != 0) {
        return Measurement{};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fd[0]);
        const Measurement m = work();
        const ssize_t written = write(fd[1], &m, sizeof m);
        _exit(written == ssize_t(sizeof m) ? 0 : 1);
    }
    close(fd[1]);
    Measurement m;
    const bool got = child > 0 && read(fd[0], &m, sizeof m) == ssize_t(sizeof m);
    close(fd[0]);
    int status = 0;
    rusage usage{};
    if (child > 0) {
        wait4(child, &status, 0, &usage);
    }
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Measurement{};
    }
    m.peakKiB = usage.ru_maxrss;
    return m;
}

} // namespace arvelo::bench
