#include "match/Match.h"

#include "match/Level.h"

// Degrees handed to the robots' turns; a robot turns by twice this per command.
static const double turnAngleLeft = 7.0;
static const double turnAngleRight = 7.0;

// The limit is tested before the step, so a speed can end one step's rounding past it.
static const double speedStep = 0.1;
static const double speedLimit = 3.0;

static const double fireSpeedFactor = 2.5;
static const double fireTiltAngle = 0.0;
static const double fireModelScale = 1.0;

Match::Match(const Level& level) : Field(level), State(level.Start) {}

void Match::Restart()
{
    State = Field.Start;
}

void Match::Step(const TickInput& input, MatchEvents& events)
{
    events.clear();
    for (const CommandInput& command : input.commands)
    {
        Apply(command, events);
    }
    Field.Field.Update(State.Robots, State.Bullets, events);
    AdvanceExplosions(events);
    State.Tick++;
}

// A defeated robot's gun is silent: left firing, an invisible loser could still take the match
// from the winner.
void Match::Apply(const CommandInput& input, MatchEvents& events)
{
    if (input.robot < 0 || input.robot >= State.Robots.Count())
    {
        return;
    }
    Robot& robot = State.Robots.Get(input.robot);
    switch (input.command)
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
        if (robot.GetHitPoints() > 0)
        {
            const int id = State.NextBulletId++;
            const Bullet bullet = Field.Guns[input.robot].Fire(robot, fireSpeedFactor,
                                                               fireTiltAngle, fireModelScale, id);
            State.Bullets.Add(bullet);
            const Vector3 where = bullet.GetPosition();
            events.push_back({EventKind::Shot, input.robot, id, -1, -1, where, where});
        }
        break;
    }
}

void Match::AdvanceExplosions(MatchEvents& events)
{
    for (Bullet& bullet : State.Bullets)
    {
        if (bullet.IsExploding() && bullet.AdvanceExplosion())
        {
            const Vector3 where = bullet.GetPosition();
            events.push_back(
                {EventKind::BulletSpent, bullet.GetOwner(), bullet.GetId(), -1, -1, where, where});
        }
    }
    for (int index = 0; index < State.Robots.Count(); index++)
    {
        Robot& robot = State.Robots.Get(index);
        if (robot.IsExploding() && robot.AdvanceExplosion())
        {
            const Vector3 where = robot.GetPosition();
            events.push_back({EventKind::RobotGone, index, -1, -1, -1, where, where});
        }
    }
}
