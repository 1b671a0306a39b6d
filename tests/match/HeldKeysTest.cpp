/*
 * Pins the ticks at which HeldKeys runs commands for pressed, held, released and tapped keys.
 * RunTicks plays a list of key actions against a fresh HeldKeys, applying a tick's actions before
 * it asks what is due, and records each run as a pair of tick and command. AloneTicks and TicksOf
 * reduce such a record to one key's ticks, so that a key among others can be compared with a key
 * on its own. The last two tests drive HeldKeys directly.
 */
#include "match/HeldKeys.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace
{

enum Action
{
    Press,
    Release,
    Tap
};

// Keys come between ticks: an action at tick t comes after tick t - 1 was stepped, before t.
struct KeyAt
{
    long long tick;
    Action action;
    int command;
};

typedef std::vector<std::pair<long long, int>> Runs;

// The keys must be sorted by tick: the scan stops at the first one that lies ahead, so an earlier
// one behind it would be applied late.
Runs RunTicks(const std::vector<KeyAt>& keys, long long ticks)
{
    HeldKeys held;
    Runs runs;
    std::size_t next = 0;
    for (long long tick = 0; tick < ticks; tick++)
    {
        while (next < keys.size() && keys[next].tick <= tick)
        {
            const KeyAt& key = keys[next++];
            if (key.action == Press)
            {
                held.Press(key.command, tick);
            }
            else if (key.action == Release)
            {
                held.Release(key.command);
            }
            else
            {
                held.Tap(key.command);
            }
        }
        std::vector<int> due;
        held.TakeDue(tick, due);
        for (int command : due)
        {
            runs.push_back(std::make_pair(tick, command));
        }
    }
    return runs;
}

// The ticks a key held from `from` runs on, before `until`, alone.
std::vector<long long> AloneTicks(long long from, long long until)
{
    // The 50 ticks past the release leave room for a repeat that fails to stop to show. Command 0
    // is used whatever key the result is compared with, so the schedule must not depend on the
    // command.
    const Runs runs = RunTicks({{from, Press, 0}, {until, Release, 0}}, until + 50);
    std::vector<long long> ticks;
    for (const std::pair<long long, int>& run : runs)
    {
        ticks.push_back(run.first);
    }
    return ticks;
}

std::vector<long long> TicksOf(const Runs& runs, int command)
{
    std::vector<long long> ticks;
    for (const std::pair<long long, int>& run : runs)
    {
        if (run.second == command)
        {
            ticks.push_back(run.first);
        }
    }
    return ticks;
}

TEST(HeldKeys, RunsOnThePressThenRepeatsAfterTheFirstDelayAtAboutTwentyThreeASecond)
{
    // The first repeat waits 23 ticks, then the gaps go 2, 2, 1, which is three repeats in five
    // ticks. The next would come at 40, after the release at 39.
    const std::vector<long long> expected = {0, 23, 25, 27, 28, 30, 32, 33, 35, 37, 38};
    EXPECT_EQ(expected, AloneTicks(0, 39));
}

// Actions are applied before the tick's runs are taken, so the release at 23 cancels the repeat
// due in that same tick, while the press at 5 still gives its run.
TEST(HeldKeys, AReleaseStopsTheRepeatsAtOnceButAPressNotYetRunStillRuns)
{
    // Pressed and let go between two ticks: the one run of a tap.
    EXPECT_EQ(std::vector<long long>({5}),
              TicksOf(RunTicks({{5, Press, 3}, {5, Release, 3}}, 60), 3));
    // Let go just before the first repeat.
    EXPECT_EQ(std::vector<long long>({0}),
              TicksOf(RunTicks({{0, Press, 3}, {23, Release, 3}}, 60), 3));
    // A second press while held starts nothing new.
    EXPECT_EQ(AloneTicks(0, 40),
              TicksOf(RunTicks({{0, Press, 3}, {10, Press, 3}, {40, Release, 3}}, 90), 3));
}

TEST(HeldKeys, EachKeyRepeatsOnItsOwnWhateverTheOthersDo)
{
    struct Case
    {
        const char* name;
        std::vector<KeyAt> keys;
    };
    const Case cases[] = {
        {"two at once", {{0, Press, 3}, {0, Press, 8}, {60, Release, 3}, {60, Release, 8}}},
        {"the second pressed later",
         {{0, Press, 3}, {17, Press, 8}, {60, Release, 3}, {77, Release, 8}}},
        {"three, one released early",
         {{0, Press, 3},
          {4, Press, 8},
          {9, Press, 0},
          {30, Release, 8},
          {60, Release, 3},
          {69, Release, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Runs runs = RunTicks(c.keys, 200);
        for (int command : {0, 3, 8})
        {
            long long from = -1;
            long long until = -1;
            for (const KeyAt& key : c.keys)
            {
                if (key.command == command)
                {
                    (key.action == Press ? from : until) = key.tick;
                }
            }
            // Command 0 is not pressed in the first two cases.
            if (from < 0)
            {
                continue;
            }
            const std::vector<long long> alone = AloneTicks(from, until);
            EXPECT_EQ(alone, TicksOf(runs, command)) << "command " << command;
        }
    }
}

TEST(HeldKeys, ATickGivesPressesInTheOrderTheyCameThenRepeatsInCommandOrder)
{
    HeldKeys held;
    held.Press(9, 0);
    held.Tap(2);
    held.Press(4, 0);
    std::vector<int> due;
    held.TakeDue(0, due);
    EXPECT_EQ(std::vector<int>({9, 2, 4}), due);
    due.clear();
    // The tap of 2 has no repeat, so only the two held keys are due, 4 before 9 although 9 was
    // pressed first.
    held.TakeDue(23, due);
    EXPECT_EQ(std::vector<int>({4, 9}), due);
}

TEST(HeldKeys, CopiesKeepTheSchedule)
{
    HeldKeys held;
    held.Press(1, 0);
    std::vector<int> first;
    held.TakeDue(0, first);
    HeldKeys saved = held;
    std::vector<int> original;
    std::vector<int> restored;
    // The original goes first: if the copy shared its schedule, the repeat of tick 23 could
    // already be used up.
    held.TakeDue(23, original);
    saved.TakeDue(23, restored);
    EXPECT_EQ(original, restored);
    EXPECT_EQ(std::vector<int>({1}), restored);
}

} // namespace
