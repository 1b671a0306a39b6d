#include "app/Clock.h"

#include <chrono>
#include <thread>

static std::chrono::steady_clock::time_point ProgramStart()
{
    // Taken by the first reading, as the program starts.
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

long long ClockMilliseconds()
{
    const std::chrono::steady_clock::duration elapsed =
        std::chrono::steady_clock::now() - ProgramStart();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

void SleepUntilMilliseconds(long long reading)
{
    // Readings round down, so waking at the reading's exact moment makes the next one reach it.
    std::this_thread::sleep_until(ProgramStart() + std::chrono::milliseconds(reading));
}
