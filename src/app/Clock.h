#pragma once

// Whole milliseconds of real time since the program started, on the steady clock.
long long ClockMilliseconds();
// Returns once ClockMilliseconds() has reached the reading, at once if it already has.
void SleepUntilMilliseconds(long long reading);

// The frame loop reads the time and waits through this, so tests can run it on a clock they set.
struct Clock
{
    long long (*Now)();
    void (*SleepUntil)(long long reading);
};

const Clock realClock = {ClockMilliseconds, SleepUntilMilliseconds};
