/*
 * Tests the pace that commands must keep, first on single commands and then on whole planned
 * drives. The commands of each drive are replayed on a robot through DriveRobot while a second
 * pace checks their due ticks. No match is stepped, so only the commands themselves change the
 * robot's speed and facing.
 */
#include "ai/CommandPace.h"
#include "ai/Drive.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/RobotControl.h"
#include "objects/Robot.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace
{

TEST(CommandPace, OneCommandATickAndTheSameOneNotInTheNext)
{
    CommandPace pace;
    EXPECT_TRUE(pace.Allows(RobotCommand::Fire, 0));
    // Fire given at tick 5 closes tick 5 to TurnLeft as well, and tick 6 to Fire alone; by tick 7
    // Fire is free again.
    pace.Give(RobotCommand::Fire, 5);
    EXPECT_FALSE(pace.Allows(RobotCommand::TurnLeft, 5));
    EXPECT_FALSE(pace.Allows(RobotCommand::Fire, 6));
    EXPECT_TRUE(pace.Allows(RobotCommand::TurnLeft, 6));
    EXPECT_TRUE(pace.Allows(RobotCommand::Fire, 7));
}

struct DriveCase
{
    const char* name;
    int turns;
    double from;
    double to;
    int rest;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DriveCase.
void PrintTo(const DriveCase& c, std::ostream* out)
{
    *out << c.turns << " turns, speed " << c.from << " to " << c.to << ", rest " << c.rest;
}

class PlannedDrive : public testing::TestWithParam<DriveCase>
{
};

// Every command due at a tick the keys' pace allows, and the robot at a standstill at the end,
// turned as far as asked.
TEST_P(PlannedDrive, KeepsThePaceAndEndsAtRest)
{
    const DriveCase& c = GetParam();
    CommandPace pace;
    const long long start = 100;
    // Given a tick before the drive starts, so the drive's own first Faster must wait.
    pace.Give(RobotCommand::Faster, start - 1);
    const Drive drive = PlanDrive(pace, start, c.turns, c.from, c.to, c.rest);

    const std::unique_ptr<Level> level = BuildLevel();
    Robot robot = level->Start.Robots.Get(0);
    robot.SetSpeed(c.from);
    // This copy gets the turns alone and gives the expected facing, so the drive's speed changes
    // must not alter the heading.
    Robot turned = robot;
    for (int i = 0; i < std::abs(c.turns); i++)
    {
        DriveRobot(turned, c.turns > 0 ? RobotCommand::TurnLeft : RobotCommand::TurnRight);
    }
    CommandPace followed = pace;
    for (int i = 0; i < drive.count; i++)
    {
        EXPECT_GE(drive.due[i], start);
        EXPECT_TRUE(followed.Allows(drive.commands[i], drive.due[i])) << "command " << i;
        followed.Give(drive.commands[i], drive.due[i]);
        DriveRobot(robot, drive.commands[i]);
    }
    EXPECT_NEAR(robot.GetSpeed(), 0.0, 1e-9);
    EXPECT_NEAR(robot.GetFacing().x, turned.GetFacing().x, 1e-12);
    EXPECT_NEAR(robot.GetFacing().z, turned.GetFacing().z, 1e-12);
    // Of the cases only the two with target 1.2 and rest 10 can pass this; three_turns_and_a_rest
    // has target 0, so no way out to rest after.
    if (drive.count > 0 && c.rest > 0 && std::fabs(c.to) > 0.05)
    {
        // The rest sits between the way out and the way back.
        long long longest = 0;
        for (int i = 1; i < drive.count; i++)
        {
            longest = std::max(longest, drive.due[i] - drive.due[i - 1]);
        }
        // Strictly greater: a rest of 10 needs a gap of at least 11 ticks.
        EXPECT_GT(longest, c.rest);
    }
}

const DriveCase driveCases[] = {
    {"standstill", 0, 0.0, 0.0, 0},
    {"out_and_back_with_a_rest", 0, 0.0, 1.2, 10},
    {"forward_to_backward", 0, 0.7, -0.4, 0},
    {"four_turns_left_and_out", 4, 0.0, 0.8, 0},
    {"two_turns_right_backing_out", -2, -0.3, 1.2, 10},
    {"three_turns_and_a_rest", 3, 0.0, 0.0, 5},
    {"from_full_speed_to_rest", 0, 2.9, 0.0, 0},
};

// GoogleTest wants unique names of letters, digits and underscores, so the name fields must keep
// to that.
INSTANTIATE_TEST_SUITE_P(Table, PlannedDrive, testing::ValuesIn(driveCases),
                         [](const testing::TestParamInfo<DriveCase>& info)
                         { return std::string(info.param.name); });

} // namespace
