// OwnTimeStopwatch: the real time that passed on the calling thread, less the time the
// thread stood ready to run while every core was busy with something else (Linux keeps that
// per thread in /proc/thread-self/schedstat). What is left is the thread's own work and its
// own waits (a socket, a lock, a file), and does not grow with whatever else the machine runs:
// a frame that waits on the network still shows its whole wait, a frame merely pushed off its
// core by another test or process does not. Without schedstat it is plain real time.
#pragma once

#include <chrono>
#include <cstdio>

class OwnTimeStopwatch {
public:
    OwnTimeStopwatch() { restart(); }

    // The clock is read outside the queue's readings at both ends: a wait between two
    // readings can only count as the thread's own time, never hide any of it.
    void restart()
    {
        begin = std::chrono::steady_clock::now();
        queuedAtBegin = queuedNanoseconds();
    }

    double elapsedMilliseconds() const
    {
        const double queued = (queuedNanoseconds() - queuedAtBegin) / 1e6;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        return wall - queued;
    }

    /// Nanoseconds this thread has spent waiting for a core so far (0 where not known).
    static unsigned long long queuedNanoseconds()
    {
        unsigned long long running = 0, queued = 0;
        if (FILE* stats = std::fopen("/proc/thread-self/schedstat", "r")) {
            if (std::fscanf(stats, "%llu %llu", &running, &queued) != 2)
                queued = 0;
            std::fclose(stats);
        }
        return queued;
    }

private:
    std::chrono::steady_clock::time_point begin;
    unsigned long long queuedAtBegin = 0;
};
