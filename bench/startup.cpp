// Start-up time and peak memory of the main window against the floor window,
// alternating runs so that both see the same machine state.
// Usage: bench_startup [runs]   (QT_QPA_PLATFORM=offscreen unless a display is wanted)
#include "bench_stats.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run
{
    double milliseconds;
    long peakKilobytes;
};

// From the spawn to the child's report that its window is shown and idle;
// its tear-down is not start-up. Peak memory is read once it has exited.
Run runOnce(const char *program)
{
    int ready[2];
    if (pipe(ready) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const std::string readyFd = std::to_string(ready[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(readyFd.c_str()), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::perror(program);
        std::exit(1);
    }
    close(ready[1]);
    char byte = 0;
    const bool reported = read(ready[0], &byte, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    close(ready[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QByteArray wendrake = WENDRAKE_PROGRAM;
    const QByteArray floor = FLOOR_PROGRAM;
    runOnce(wendrake.constData()); // warm the file cache for both
    runOnce(floor.constData());
    std::vector<double> wendrakeTimes, floorTimes;
    std::vector<long> wendrakeMemory, floorMemory;
    for (int i = 0; i < runs; ++i) {
        const Run w = runOnce(wendrake.constData());
        const Run f = runOnce(floor.constData());
        wendrakeTimes.push_back(w.milliseconds);
        wendrakeMemory.push_back(w.peakKilobytes);
        floorTimes.push_back(f.milliseconds);
        floorMemory.push_back(f.peakKilobytes);
    }
    QTextStream out(stdout);
    out << "start-up to shown and idle, median of " << runs << " runs (platform " << std::getenv("QT_QPA_PLATFORM")
        << ")\n";
    out << QString::asprintf("  time:        wendrake %7.1f ms   floor %7.1f ms   ratio %.2f\n", median(wendrakeTimes),
                             median(floorTimes), median(wendrakeTimes) / median(floorTimes));
    out << QString::asprintf("  peak memory: wendrake %7ld KiB  floor %7ld KiB  ratio %.2f\n", median(wendrakeMemory),
                             median(floorMemory), double(median(wendrakeMemory)) / double(median(floorMemory)));
    return 0;
}
