#include "match/ButtonSchedule.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{

const int rover1 = 0;
const int rover2 = 1;

enum Edge
{
    Down,
    Up
};

// A key's edge, as it comes between ticks: one at tick t comes after tick t - 1 was stepped,
// before t.
struct EdgeAt
{
    long long tick;
    Edge edge;
    int robot;
    RobotCommand button;
};

struct Due
{
    long long tick;
    int robot;
    RobotCommand button;
};

bool operator==(const Due& a, const Due& b)
{
    return a.tick == b.tick && a.robot == b.robot && a.button == b.button;
}

std::ostream& operator<<(std::ostream& out, const Due& due)
{
    return out << "{" << due.tick << ", " << due.robot << ", " << static_cast<int>(due.button)
               << "}";
}

typedef std::vector<Due> Dues;

// The controls of each tick as a keyboard gives them from the edges: held as the key stands at
// the tick, pressed when it went down since the last.
std::vector<TickInput> Controls(const std::vector<EdgeAt>& edges, long long ticks)
{
    std::vector<TickInput> inputs;
    TickInput input;
    std::size_t next = 0;
    for (long long tick = 0; tick < ticks; tick++)
    {
        for (; next < edges.size() && edges[next].tick <= tick; next++)
        {
            const EdgeAt& at = edges[next];
            RobotControls& controls = input.robots[at.robot];
            if (at.edge == Down)
            {
                PressButton(controls, at.button);
            }
            else
            {
                ReleaseButton(controls, at.button);
            }
        }
        inputs.push_back(input);
        for (RobotControls& controls : input.robots)
        {
            controls.pressed = 0;
        }
    }
    return inputs;
}

Dues Schedule(ButtonSchedule& schedule, const std::vector<TickInput>& inputs,
              long long firstTick = 0)
{
    Dues dues;
    for (std::size_t i = 0; i < inputs.size(); i++)
    {
        CommandList due;
        schedule.Take(inputs[i], due);
        for (const CommandInput& command : due)
        {
            dues.push_back(
                Due{firstTick + static_cast<long long>(i), command.robot, command.command});
        }
    }
    return dues;
}

Dues Schedule(const std::vector<EdgeAt>& edges, long long ticks)
{
    ButtonSchedule schedule;
    return Schedule(schedule, Controls(edges, ticks));
}

std::vector<long long> TicksOf(const Dues& dues, int robot, RobotCommand button)
{
    std::vector<long long> ticks;
    for (const Due& due : dues)
    {
        if (due.robot == robot && due.button == button)
        {
            ticks.push_back(due.tick);
        }
    }
    return ticks;
}

// The ticks a button held from `from` and let go at `until` acts on, alone.
std::vector<long long> AloneTicks(long long from, long long until)
{
    return TicksOf(Schedule({{from, Down, rover1, RobotCommand::Fire},
                             {until, Up, rover1, RobotCommand::Fire}},
                            until + 50),
                   rover1, RobotCommand::Fire);
}

TEST(ButtonSchedule, ActsOnThePressThenRepeatsAfterTheFirstDelayAtAboutTwentyThreeASecond)
{
    struct HoldCase
    {
        long long until;
        std::vector<long long> ticks;
    };
    const HoldCase cases[] = {
        {1, {0}},
        {23, {0}},
        {24, {0, 23}},
        {39, {0, 23, 25, 27, 28, 30, 32, 33, 35, 37, 38}},
    };
    for (const HoldCase& c : cases)
    {
        SCOPED_TRACE(c.until);
        EXPECT_EQ(c.ticks, AloneTicks(0, c.until));
    }
}

// However long a button is held, its repeats keep the pace of three every five ticks.
TEST(ButtonSchedule, AHoldOfHoursKeepsThePace)
{
    const long long held = 200000;
    const std::vector<long long> ticks = AloneTicks(0, held);
    // The press, the first repeat, then three in every five ticks after it.
    const long long afterFirst = held - 1 - ButtonSchedule::firstRepeatTicks;
    EXPECT_EQ(2 + afterFirst * ButtonSchedule::repeatsPerCycle / ButtonSchedule::cycleTicks,
              static_cast<long long>(ticks.size()));
    for (std::size_t i = 4; i < ticks.size(); i++)
    {
        ASSERT_EQ(1LL * ButtonSchedule::cycleTicks, ticks[i] - ticks[i - 3]) << "at " << ticks[i];
    }
}

TEST(ButtonSchedule, PressesReleasesAndTapsAsTheyComeBetweenTicks)
{
    const RobotCommand fire = RobotCommand::Fire;
    struct EdgeCase
    {
        const char* name;
        std::vector<EdgeAt> edges;
        std::vector<long long> ticks;
    };
    const EdgeCase cases[] = {
        {"a tap shorter than a tick acts once",
         {{5, Down, rover1, fire}, {5, Up, rover1, fire}},
         {5}},
        {"taps in ticks running act in each",
         {{5, Down, rover1, fire},
          {5, Up, rover1, fire},
          {6, Down, rover1, fire},
          {6, Up, rover1, fire}},
         {5, 6}},
        {"a burst of taps within one tick acts once",
         {{5, Down, rover1, fire},
          {5, Up, rover1, fire},
          {5, Down, rover1, fire},
          {5, Up, rover1, fire},
          {5, Down, rover1, fire},
          {5, Up, rover1, fire}},
         {5}},
        {"let go and pressed again within a tick starts the schedule afresh",
         {{0, Down, rover1, fire},
          {10, Up, rover1, fire},
          {10, Down, rover1, fire},
          {36, Up, rover1, fire}},
         {0, 10, 33, 35}},
        {"pressed again at a repeat's tick acts once there",
         {{0, Down, rover1, fire}, {23, Up, rover1, fire}, {23, Down, rover1, fire}},
         {0, 23, 46, 48}},
        {"a release stops the repeats at once",
         {{0, Down, rover1, fire}, {29, Up, rover1, fire}},
         {0, 23, 25, 27, 28}},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ticks, TicksOf(Schedule(c.edges, 49), rover1, fire));
    }
}

// A source that only says what is held, as a pad read once a frame does, presses a button at the
// first tick it is seen held.
TEST(ButtonSchedule, HeldWithNoPressSeenIsAPressAtTheFirstTick)
{
    TickInput held;
    held.robots[rover2].held = ButtonBit(RobotCommand::TurnLeft);
    std::vector<TickInput> inputs(10, TickInput());
    inputs.insert(inputs.end(), 30, held);
    ButtonSchedule schedule;
    EXPECT_EQ(std::vector<long long>({10, 33, 35, 37, 38}),
              TicksOf(Schedule(schedule, inputs), rover2, RobotCommand::TurnLeft));
}

TEST(ButtonSchedule, EachButtonRepeatsOnItsOwnWhateverTheOthersDo)
{
    const RobotCommand fire = RobotCommand::Fire;
    const RobotCommand left = RobotCommand::TurnLeft;
    const RobotCommand faster = RobotCommand::Faster;
    struct Case
    {
        const char* name;
        std::vector<EdgeAt> edges;
    };
    const Case cases[] = {
        {"two at once",
         {{0, Down, 0, fire}, {0, Down, 0, left}, {60, Up, 0, fire}, {60, Up, 0, left}}},
        {"the second pressed later",
         {{0, Down, 0, fire}, {17, Down, 0, left}, {60, Up, 0, fire}, {77, Up, 0, left}}},
        {"three, one released early",
         {{0, Down, 0, fire},
          {4, Down, 0, left},
          {9, Down, 0, faster},
          {30, Up, 0, left},
          {60, Up, 0, fire},
          {69, Up, 0, faster}}},
        {"one of each rover's, the same button",
         {{0, Down, 0, fire}, {3, Down, 1, fire}, {40, Up, 0, fire}, {50, Up, 1, fire}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Dues dues = Schedule(c.edges, 200);
        for (const EdgeAt& down : c.edges)
        {
            if (down.edge != Down)
            {
                continue;
            }
            long long until = -1;
            for (const EdgeAt& up : c.edges)
            {
                if (up.edge == Up && up.robot == down.robot && up.button == down.button)
                {
                    until = up.tick;
                }
            }
            std::vector<long long> alone = AloneTicks(0, until - down.tick);
            for (long long& tick : alone)
            {
                tick += down.tick;
            }
            EXPECT_EQ(alone, TicksOf(dues, down.robot, down.button))
                << "rover " << down.robot + 1 << " button " << static_cast<int>(down.button);
        }
    }
}

// One order whatever order the sources gave their controls in, so that every source gives the same
// match: a tick's presses by rover and in the binding table's order, then its repeats the same
// way.
TEST(ButtonSchedule, ATickGivesPressesThenRepeatsByRoverInTheTablesOrder)
{
    const Dues dues = Schedule({{0, Down, rover2, RobotCommand::Fire},
                                {0, Down, rover1, RobotCommand::TurnRight},
                                {0, Down, rover1, RobotCommand::Fire},
                                {0, Down, rover1, RobotCommand::Faster},
                                {23, Down, rover2, RobotCommand::Slower}},
                               24);
    const Dues expected = {
        {0, rover1, RobotCommand::Faster},    {0, rover1, RobotCommand::Fire},
        {0, rover1, RobotCommand::TurnRight}, {0, rover2, RobotCommand::Fire},
        {23, rover2, RobotCommand::Slower},   {23, rover1, RobotCommand::Faster},
        {23, rover1, RobotCommand::Fire},     {23, rover1, RobotCommand::TurnRight},
        {23, rover2, RobotCommand::Fire},
    };
    EXPECT_EQ(expected, dues);
}

// Whatever a source sends, a flood of every bit held and pressed in every tick included, no
// button acts twice in one tick and none acts more often than the schedule of a held button and
// taps in every tick allow: once a tick.
TEST(ButtonSchedule, AButtonActsAtMostOnceATickHoweverItWasPressed)
{
    std::vector<TickInput> inputs;
    unsigned long long dice = 7;
    for (int tick = 0; tick < 3000; tick++)
    {
        TickInput input;
        for (RobotControls& controls : input.robots)
        {
            dice = dice * 6364136223846793005ULL + 1442695040888963407ULL;
            const unsigned bits = static_cast<unsigned>(dice >> 33);
            // Every bit held and pressed in the first ticks, the three that are no button's too,
            // then seeded edges.
            controls.held = tick < 100 ? 0xff : static_cast<unsigned char>(bits & 0xff);
            controls.pressed = tick < 100 ? 0xff : static_cast<unsigned char>((bits >> 8) & 0xff);
        }
        inputs.push_back(input);
    }
    ButtonSchedule schedule;
    const Dues dues = Schedule(schedule, inputs);
    std::set<std::pair<long long, int>> seen;
    for (const Due& due : dues)
    {
        const int button = due.robot * robotCommandCount + static_cast<int>(due.button);
        ASSERT_TRUE(seen.insert(std::make_pair(due.tick, button)).second) << due;
    }
    int inFlood = 0;
    for (const Due& due : dues)
    {
        inFlood += due.tick < 100 ? 1 : 0;
    }
    EXPECT_EQ(100 * playerRobots * robotCommandCount, inFlood);
}

// Shots of a held fire button, from a match saved in the middle of the hold: the schedule's
// timers are the match's, so a restored match, in the same match or a new one, fires on the same
// ticks as the one that played on. A new match keeps the hands on the keys: the hold goes on.
TEST(ButtonSchedule, SavedAndRestoredWithTheMatchInTheMiddleOfAHold)
{
    const std::unique_ptr<Level> level = BuildLevel();
    const std::vector<TickInput> hold = Controls({{0, Down, rover1, RobotCommand::Fire},
                                                  {0, Down, rover2, RobotCommand::Slower},
                                                  {15, Down, rover2, RobotCommand::Fire}},
                                                 80);
    const auto shotTicks = [&](Match& match, long long from)
    {
        std::vector<long long> ticks;
        MatchEvents events;
        for (long long tick = from; tick < static_cast<long long>(hold.size()); tick++)
        {
            match.Step(hold[static_cast<std::size_t>(tick)], events);
            for (const MatchEvent& event : events)
            {
                if (event.kind == EventKind::Shot)
                {
                    ticks.push_back(tick * playerRobots + event.robot);
                }
            }
        }
        return ticks;
    };
    Match whole(*level);
    const std::vector<long long> expected = shotTicks(whole, 0);
    // Before the first repeat, on a repeat, and between two.
    for (const long long saveTick : {10LL, 23LL, 31LL})
    {
        SCOPED_TRACE(saveTick);
        Match played(*level);
        MatchEvents events;
        for (long long tick = 0; tick < saveTick; tick++)
        {
            played.Step(hold[static_cast<std::size_t>(tick)], events);
        }
        ASSERT_TRUE(played.GetState().Buttons.IsHeld(rover1, RobotCommand::Fire));
        MatchState saved;
        played.Save(saved);
        const std::vector<long long> after = shotTicks(played, saveTick);
        EXPECT_EQ(std::vector<long long>(
                      std::lower_bound(expected.begin(), expected.end(), saveTick * playerRobots),
                      expected.end()),
                  after);

        Match restored(*level);
        restored.Restore(saved);
        EXPECT_EQ(after, shotTicks(restored, saveTick));
        played.Restore(saved);
        EXPECT_EQ(after, shotTicks(played, saveTick));

        // A new match pressed at the saved tick: the held buttons act as they would have.
        TickInput restart = hold[static_cast<std::size_t>(saveTick)];
        restart.newMatch = true;
        Match renewed(*level);
        renewed.Restore(saved);
        renewed.Step(restart, events);
        EXPECT_EQ(1, renewed.GetState().Tick);
        std::vector<long long> shots;
        for (const MatchEvent& event : events)
        {
            if (event.kind == EventKind::Shot)
            {
                shots.push_back(saveTick * playerRobots + event.robot);
            }
        }
        EXPECT_EQ(std::vector<long long>(after.begin(),
                                         std::upper_bound(after.begin(), after.end(),
                                                          saveTick * playerRobots + rover2)),
                  shots);
    }
}

} // namespace
