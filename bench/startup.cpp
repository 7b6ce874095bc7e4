// Start-up time and peak memory of the main window against the floor window
// (at its own size and at the main window's), alternating runs so that all
// see the same machine state.
// Usage: bench_startup [runs]   (QT_QPA_PLATFORM=offscreen unless a display is wanted)
#include "bench_stats.h"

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

// From the spawn to the child's report that its window is painted and idle;
// its tear-down is not start-up. Peak memory is read once it has exited.
Run runOnce(const char *program, const char *windowSize = nullptr)
{
    int ready[2];
    if (pipe(ready) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const std::string readyFd = std::to_string(ready[1]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(readyFd.c_str()),
                    const_cast<char *>(windowSize), nullptr};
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
    const char *wendrake = WENDRAKE_PROGRAM;
    const char *floor = FLOOR_PROGRAM;
    // The main window's fixed size: the same pixels to fill and show.
    const char *mainWindowSize = "528x545";
    runOnce(wendrake); // warm the file cache for all
    runOnce(floor);
    std::vector<double> wendrakeTimes, floorTimes, sizedFloorTimes;
    std::vector<long> wendrakeMemory, floorMemory, sizedFloorMemory;
    for (int i = 0; i < runs; ++i) {
        const Run w = runOnce(wendrake);
        const Run f = runOnce(floor);
        const Run s = runOnce(floor, mainWindowSize);
        wendrakeTimes.push_back(w.milliseconds);
        wendrakeMemory.push_back(w.peakKilobytes);
        floorTimes.push_back(f.milliseconds);
        floorMemory.push_back(f.peakKilobytes);
        sizedFloorTimes.push_back(s.milliseconds);
        sizedFloorMemory.push_back(s.peakKilobytes);
    }
    QTextStream out(stdout);
    out << "start-up to the window painted and idle, median of " << runs << " runs (platform "
        << std::getenv("QT_QPA_PLATFORM") << ")\n";
    out << QString::asprintf("  wendrake                        %6.1f ms  %7ld KiB\n", median(wendrakeTimes),
                             median(wendrakeMemory));
    const auto floorLine = [&](const char *name, const std::vector<double> &times,
                               const std::vector<long> &memory) {
        out << QString::asprintf("  %-31s %6.1f ms  %7ld KiB   ratios %.2f (time) %.2f (memory)\n", name,
                                 median(times), median(memory), median(wendrakeTimes) / median(times),
                                 double(median(wendrakeMemory)) / double(median(memory)));
    };
    floorLine("floor: one label", floorTimes, floorMemory);
    floorLine("floor: one label, 528 x 545", sizedFloorTimes, sizedFloorMemory);
    return 0;
}
