#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Ticks stepped after each save point, long enough for explosions to end and bullets to bounce,
// pass through the pods and be released.
const int ticksAfterSave = 120;

int BulletsInFlight(const MatchState& state)
{
    int flying = 0;
    for (const Bullet& bullet : state.Bullets)
    {
        flying += bullet.IsLive() && !bullet.IsExploding() ? 1 : 0;
    }
    return flying;
}

bool AnyBulletExploding(const MatchState& state)
{
    for (const Bullet& bullet : state.Bullets)
    {
        if (bullet.IsExploding())
        {
            return true;
        }
    }
    return false;
}

bool AnyRobotExploding(const MatchState& state)
{
    for (const Robot& robot : state.Robots)
    {
        if (robot.IsExploding())
        {
            return true;
        }
    }
    return false;
}

struct SavePoint
{
    const char* name;
    Recording recording;
    // The first tick whose state passes this is the one saved.
    std::function<bool(const MatchState&)> when;
};

struct SteppedOn
{
    std::vector<std::string> states;
    std::vector<std::string> events;
};

SteppedOn StepOn(Match& match, const std::vector<TickInput>& ticks)
{
    SteppedOn run;
    MatchEvents events;
    for (int tick = 0; tick < ticksAfterSave; tick++)
    {
        const long long at = match.GetState().Tick;
        match.Step(at < static_cast<long long>(ticks.size()) ? ticks[at] : TickInput(), events);
        run.states.push_back(DescribeState(match.GetState()));
        run.events.push_back(DescribeEvents(events));
    }
    return run;
}

void ExpectSameRun(const SteppedOn& first, const SteppedOn& again)
{
    ASSERT_EQ(first.states.size(), again.states.size());
    for (size_t tick = 0; tick < first.states.size(); tick++)
    {
        ASSERT_EQ(first.states[tick], again.states[tick]) << "state " << tick + 1 << " after";
        ASSERT_EQ(first.events[tick], again.events[tick]) << "events " << tick + 1 << " after";
    }
}

// Save at a tick, step on, restore, step on again with the same inputs: the same states and
// events, bit for bit, whether the state goes back into the match that played on or into a new
// one.
TEST(SaveRestore, SteppingOnFromARestoredStateRepeatsItBitForBit)
{
    const Recording demo = ReadShippedRecording("data/demo.rec");
    const Recording busy = MakeBusyRecording(20, 6000);
    // The most bullets in flight at once of the seeded busy matches: 201.
    const Recording crowded = MakeBusyRecording(15, 6000);
    const SavePoint points[] = {
        {"the demo's start", demo, [](const MatchState&) { return true; }},
        {"the demo, bullets in flight", demo,
         [](const MatchState& state) { return BulletsInFlight(state) >= 20; }},
        {"the demo, a bullet exploding", demo, AnyBulletExploding},
        {"a busy match, a rover exploding", busy, AnyRobotExploding},
        {"a busy match, 200 bullets in flight", crowded,
         [](const MatchState& state) { return BulletsInFlight(state) >= 200; }},
    };
    const std::unique_ptr<Level> level = BuildLevel();
    for (const SavePoint& point : points)
    {
        SCOPED_TRACE(point.name);
        const std::vector<TickInput> ticks = TimedemoTicks(point.recording);
        Match match(*level);
        MatchEvents events;
        while (!point.when(match.GetState()))
        {
            ASSERT_LT(match.GetState().Tick, static_cast<long long>(ticks.size()))
                << "the recording never comes to the save point";
            match.Step(ticks[match.GetState().Tick], events);
        }
        MatchState saved;
        match.Save(saved);
        const std::string savedText = DescribeState(saved);
        const SteppedOn first = StepOn(match, ticks);

        match.Restore(saved);
        EXPECT_EQ(savedText, DescribeState(match.GetState()));
        ExpectSameRun(first, StepOn(match, ticks));

        Match fresh(*level);
        fresh.Restore(saved);
        ExpectSameRun(first, StepOn(fresh, ticks));
        // Stepping on left the saved state as it was.
        EXPECT_EQ(savedText, DescribeState(saved));
    }
}

} // namespace
