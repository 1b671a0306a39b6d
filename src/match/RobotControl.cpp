#include "match/RobotControl.h"

#include "objects/Robot.h"
#include "objects/VulcanBullet.h"

// Degrees handed to the robots' turns; a robot turns by twice this per command.
static const double turnAngleLeft = 7.0;
static const double turnAngleRight = 7.0;

// The limit is tested before the step, so a speed can end one step's rounding past it.
static const double speedStep = 0.1;
static const double speedLimit = 3.0;

static const double fireSpeedFactor = 2.5;
static const double fireTiltAngle = 0.0;
static const double fireModelScale = 1.0;

void DriveRobot(Robot& robot, RobotCommand command)
{
    switch (command)
    {
    case RobotCommand::Faster:
        if (robot.GetSpeed() < speedLimit)
        {
            robot.SetSpeed(robot.GetSpeed() + speedStep);
        }
        break;
    case RobotCommand::Slower:
        if (robot.GetSpeed() > -speedLimit)
        {
            robot.SetSpeed(robot.GetSpeed() - speedStep);
        }
        break;
    case RobotCommand::TurnLeft:
        robot.TurnLeft(turnAngleLeft);
        break;
    case RobotCommand::TurnRight:
        robot.TurnRight(turnAngleRight);
        break;
    case RobotCommand::Fire:
        break;
    }
}

Bullet FireGun(const VulcanBullet& gun, const Robot& robot, int id)
{
    return gun.Fire(robot, fireSpeedFactor, fireTiltAngle, fireModelScale, id);
}
