#pragma once

// The game's tick: a tick is due once more than this many milliseconds have passed since the last,
// so on a clock of whole milliseconds it comes every 26.
const long long tickMilliseconds = 25;
const long long tickPeriodMilliseconds = tickMilliseconds + 1;
// About a second of ticks.
const long long ticksPerSecond = 1000 / tickPeriodMilliseconds;
