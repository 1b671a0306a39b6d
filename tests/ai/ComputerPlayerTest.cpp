#include "ComputerMatch.h"

#include "ai/ComputerControls.h"
#include "ai/ComputerPlayer.h"
#include "ai/Forecast.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/RobotControl.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

const Level& TheLevel()
{
    static const std::unique_ptr<Level> level = BuildLevel();
    return *level;
}

const long long defeatLimit = 6000;

// Angles in degrees from +x, towards -z; 0 faces the divider from Rover 1's half.
const Situation situations[] = {
    {"level start", -25, 0, 0, 25, 0, 180, 0.0},
    {"far corners", -45, -15, 90, 45, 15, 270, 0.0},
    {"by the divider", -12, 10, 180, 12, -10, 0, 0.0},
    {"both near the near wall", -40, 17, 45, 40, 17, 135, 0.0},
    {"rover 2 by its straight pods", -15, -17, 300, 45, -5, 90, 0.0},
    {"rover 1 driving until a wall stops it", -30, -10, 270, 30, 10, 180, 0.4},
};

const ComputerLevel levels[] = {ComputerLevel::Easy, ComputerLevel::Normal, ComputerLevel::Hard};
const unsigned seeds[] = {1, 7, 23};

struct DefeatCase
{
    ComputerLevel level;
    unsigned seed;
    Situation situation;
};

std::vector<DefeatCase> DefeatCases()
{
    std::vector<DefeatCase> cases;
    for (ComputerLevel level : levels)
    {
        for (unsigned seed : seeds)
        {
            for (const Situation& situation : situations)
            {
                cases.push_back(DefeatCase{level, seed, situation});
            }
        }
    }
    return cases;
}

void PrintTo(const DefeatCase& c, std::ostream* out)
{
    *out << ComputerLevelName(c.level) << ", seed " << c.seed << ", " << c.situation.name;
}

std::string DefeatCaseName(const testing::TestParamInfo<DefeatCase>& info)
{
    std::string name = std::string(ComputerLevelName(info.param.level)) + "_seed" +
                       std::to_string(info.param.seed) + "_" + info.param.situation.name;
    for (char& c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            c = '_';
        }
    }
    return name;
}

class DefeatsIdleRover1 : public testing::TestWithParam<DefeatCase>
{
};

// Rover 1 gives no command at all; the computer must find its way through the pods to it, keep
// off the walls on the way, and never go faster than the keys.
TEST_P(DefeatsIdleRover1, Within6000Ticks)
{
    const DefeatCase& c = GetParam();
    ComputerMatch match(TheLevel(), PlaceRovers(TheLevel(), c.situation));
    match.GiveToComputer(1, c.level, c.seed);
    const long long ticks = match.PlayUntilDefeat(defeatLimit);
    EXPECT_EQ(match.Winner(), 1) << "after " << ticks << " ticks Rover 1 has "
                                 << match.State().Robots.Get(0).GetHitPoints() << " hit points";
    EXPECT_EQ(match.impossibleCommands, 0);
    EXPECT_EQ(match.tooFastRepeats, 0);
    EXPECT_EQ(match.wallStops[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, DefeatsIdleRover1, testing::ValuesIn(DefeatCases()),
                         DefeatCaseName);

// Matches between two levels from the level's start, each level on each side, over a set of
// seeds; a match nobody wins within the limit counts for neither. A computer's robot may be
// pushed against a wall here, or take a wall over a bullet, so only the pace is judged.
int WinsOf(ComputerLevel stronger, ComputerLevel weaker, int seedCount, int& played)
{
    int wins = 0;
    played = 0;
    for (int seed = 1; seed <= seedCount; seed++)
    {
        for (int strongerSide = 0; strongerSide < 2; strongerSide++)
        {
            ComputerMatch match(TheLevel(), TheLevel().Start);
            // The level is the same seen from either half: with the same seeds, the match with
            // the sides swapped would only be its mirror image.
            const unsigned strongerSeed = static_cast<unsigned>(2 * seed + strongerSide);
            const unsigned weakerSeed = static_cast<unsigned>(31 * seed + 17 * strongerSide + 5);
            match.GiveToComputer(strongerSide, stronger, strongerSeed);
            match.GiveToComputer(1 - strongerSide, weaker, weakerSeed);
            match.PlayUntilDefeat(defeatLimit);
            EXPECT_EQ(match.impossibleCommands, 0);
            EXPECT_EQ(match.tooFastRepeats, 0);
            if (match.Winner() == strongerSide)
            {
                wins++;
            }
            played++;
        }
    }
    return wins;
}

const int duelSeeds = 6;
// "Most": three in four.
const double mostShare = 0.75;

TEST(ComputerLevels, HardBeatsNormalInMostMatches)
{
    int played = 0;
    const int wins = WinsOf(ComputerLevel::Hard, ComputerLevel::Normal, duelSeeds, played);
    EXPECT_GE(wins, mostShare * played) << "hard won " << wins << " of " << played;
}

TEST(ComputerLevels, NormalBeatsEasyInMostMatches)
{
    int played = 0;
    const int wins = WinsOf(ComputerLevel::Normal, ComputerLevel::Easy, duelSeeds, played);
    EXPECT_GE(wins, mostShare * played) << "normal won " << wins << " of " << played;
}

std::string Describe(const TickInput& input)
{
    return std::to_string(input.robots[0].held) + " " + std::to_string(input.robots[0].pressed) +
           " " + std::to_string(input.robots[1].held) + " " +
           std::to_string(input.robots[1].pressed);
}

// Replays and the digest rest on it: the same states give the same controls, and a copy taken
// mid-match (as a replay keeps to jump back to) carries on exactly as the original.
TEST(ComputerControls, SameMatchSameControlsAndACopyCarriesOn)
{
    const Level& level = TheLevel();
    Match first(level);
    Match second(level);
    ComputerControls one(level, 1, ComputerLevel::Normal, 5);
    ComputerControls other(level, 1, ComputerLevel::Normal, 5);
    std::unique_ptr<ComputerControls> copy;
    MatchEvents events;
    const int copyTick = 150;
    int taps = 0;
    for (int tick = 0; tick < 600; tick++)
    {
        if (tick == copyTick)
        {
            copy.reset(new ComputerControls(one));
        }
        TickInput a;
        TickInput b;
        one.Give(first.GetState(), a);
        other.Give(second.GetState(), b);
        ASSERT_EQ(Describe(a), Describe(b)) << "tick " << tick;
        if (copy)
        {
            // The copy sees the same states from the tick it was taken.
            TickInput c;
            copy->Give(first.GetState(), c);
            ASSERT_EQ(Describe(a), Describe(c)) << "tick " << tick;
        }
        taps += a.robots[1].pressed != 0 ? 1 : 0;
        first.Step(a, events);
        second.Step(b, events);
    }
    EXPECT_GT(taps, 20) << "too few taps to show a difference";
}

// A new match, pressed in the tick the computer gives its controls for or seen in the state, gives
// the controls a computer new to the match gives at its start.
TEST(ComputerControls, ANewMatchStartsTheComputerAfresh)
{
    const Level& level = TheLevel();
    const int played = 400;
    const int after = 200;
    const auto controlsAfter = [&](bool pressedInTheTick)
    {
        Match match(level);
        ComputerControls computer(level, 1, ComputerLevel::Hard, 9);
        MatchEvents events;
        std::vector<std::string> given;
        for (int tick = 0; tick < played + after; tick++)
        {
            TickInput input;
            const bool renew = tick == played;
            if (renew && !pressedInTheTick)
            {
                match.Restart();
            }
            input.newMatch = renew && pressedInTheTick;
            computer.Give(match.GetState(), input);
            match.Step(input, events);
            if (tick >= played)
            {
                given.push_back(Describe(input));
            }
        }
        return given;
    };
    Match match(level);
    ComputerControls fresh(level, 1, ComputerLevel::Hard, 9);
    MatchEvents events;
    std::vector<std::string> expected;
    for (int tick = 0; tick < after; tick++)
    {
        TickInput input;
        fresh.Give(match.GetState(), input);
        match.Step(input, events);
        expected.push_back(Describe(input));
    }
    EXPECT_EQ(expected, controlsAfter(true));
    EXPECT_EQ(expected, controlsAfter(false));
}

// One bullet from Rover 1 that would hit Rover 2 where it stands: the hard computer gets out of
// its way, the easy one, which never looks, is hit.
TEST(ComputerPlayer, HardDodgesAShotEasyTakes)
{
    const Level& level = TheLevel();
    const Situation situation = {"rover 2 resting", -25, 0, 0, 30, 8, 180, 0.0};
    const MatchState start = PlaceRovers(level, situation);
    Forecast forecast(level);
    Robot shooter = start.Robots.Get(0);
    int turns = 0;
    for (; turns < 26; turns++)
    {
        const Bullet shot = FireGun(level.Guns[0], shooter, -1);
        if (forecast.TicksToHit(shot, start.Robots.Get(1), 200) > 0)
        {
            break;
        }
        DriveRobot(shooter, RobotCommand::TurnLeft);
    }
    ASSERT_LT(turns, 26) << "no heading of Rover 1 hits Rover 2 there";
    MatchState aimed = start;
    aimed.Robots.Get(0) = shooter;

    struct Expectation
    {
        ComputerLevel level;
        bool hit;
    };
    const Expectation expectations[] = {{ComputerLevel::Hard, false}, {ComputerLevel::Easy, true}};
    for (const Expectation& expected : expectations)
    {
        ComputerMatch match(level, aimed);
        match.GiveToComputer(1, expected.level, 3);
        match.Queue(0, RobotCommand::Fire);
        bool hit = false;
        for (int tick = 0; tick < 200; tick++)
        {
            match.Step();
            for (const MatchEvent& event : match.Events())
            {
                hit = hit || (event.kind == EventKind::Hit && event.robot == 1);
            }
        }
        EXPECT_EQ(hit, expected.hit) << ComputerLevelName(expected.level);
    }
}

// Rover 1 turns towards a pod and holds fire: the hits push Rover 2 off the course its drives were
// foreseen on, and at every level it still never drives into a wall or pod, nor does the easy
// one, which never looks out for bullets.
TEST(ComputerPlayer, KeepsOffTheWallsWhileHitsPushItAbout)
{
    const Level& level = TheLevel();
    const RobotCommand aims[] = {RobotCommand::TurnLeft, RobotCommand::TurnRight};
    const int aimTurns = 4;
    const int tapGap = 5;
    for (ComputerLevel skill : levels)
    {
        for (RobotCommand aim : aims)
        {
            for (unsigned seed = 1; seed <= 12; seed++)
            {
                ComputerMatch match(level, level.Start);
                match.GiveToComputer(1, skill, seed);
                const int holdFrom = static_cast<int>(seed % 7) + aimTurns * tapGap;
                for (int tick = 0; tick < defeatLimit && match.Winner() < 0; tick++)
                {
                    if (tick < holdFrom && tick % tapGap == 0)
                    {
                        match.Queue(0, aim);
                    }
                    if (tick == holdFrom)
                    {
                        match.Hold(0, RobotCommand::Fire);
                    }
                    match.Step();
                }
                EXPECT_EQ(match.wallStops[1], 0)
                    << ComputerLevelName(skill) << ", seed " << seed << ", turning "
                    << (aim == RobotCommand::TurnLeft ? "left" : "right");
                EXPECT_EQ(match.impossibleCommands, 0);
            }
        }
    }
}

// Rover 1 drives across its half and never stops meanwhile: the hard computer, whose aim has no
// error, must lead it, so its first shot hits where Rover 1 will be.
TEST(ComputerPlayer, HardLeadsAMovingTarget)
{
    const Level& level = TheLevel();
    const Situation situation = {"rover 1 crossing", -40, 22, 90, 25, 0, 180, 0.3};
    ComputerMatch match(level, PlaceRovers(level, situation));
    match.GiveToComputer(1, ComputerLevel::Hard, 1);
    int firstShot = -1;
    bool firstShotHit = false;
    for (int tick = 0; tick < 140 && !firstShotHit; tick++)
    {
        match.Step();
        for (const MatchEvent& event : match.Events())
        {
            if (event.kind == EventKind::Shot && firstShot < 0)
            {
                firstShot = event.bullet;
            }
            if (event.kind == EventKind::Hit && event.bullet == firstShot)
            {
                firstShotHit = true;
            }
        }
        ASSERT_GT(match.State().Robots.Get(0).GetSpeed(), 0.0) << "Rover 1 stopped at " << tick;
    }
    ASSERT_GE(firstShot, 0) << "the computer never fired";
    EXPECT_TRUE(firstShotHit);
}

} // namespace
