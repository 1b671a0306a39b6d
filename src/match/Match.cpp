#include "match/Match.h"

#include "match/Level.h"
#include "match/RobotControl.h"

Match::Match(const Level& level) : Field(level), State(level.Start) {}

void Match::Restart()
{
    const ButtonSchedule buttons = State.Buttons;
    State = Field.Start;
    State.Buttons = buttons;
}

void Match::Step(const TickInput& input, MatchEvents& events)
{
    events.clear();
    if (input.newMatch)
    {
        Restart();
    }
    Due.clear();
    State.Buttons.Take(input, Due);
    for (const CommandInput& command : Due)
    {
        Apply(command, events);
    }
    Field.Field.Update(State.Robots, State.Bullets, events);
    AdvanceExplosions(events);
    Decide(events);
    State.Tick++;
}

void Match::Decide(const MatchEvents& events)
{
    if (State.Result.outcome != MatchOutcome::Playing)
    {
        return;
    }
    bool defeat = false;
    for (const MatchEvent& event : events)
    {
        defeat = defeat || event.kind == EventKind::Defeat;
    }
    if (!defeat)
    {
        return;
    }
    int standing = 0;
    int last = -1;
    for (int index = 0; index < State.Robots.Count(); index++)
    {
        if (State.Robots.Get(index).GetHitPoints() > 0)
        {
            standing++;
            last = index;
        }
    }
    if (standing == State.Robots.Count())
    {
        return;
    }
    State.Result.outcome = standing == 0 ? MatchOutcome::Draw : MatchOutcome::Won;
    State.Result.winner = standing == 0 ? -1 : last;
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
    if (input.command != RobotCommand::Fire)
    {
        DriveRobot(robot, input.command);
        return;
    }
    if (robot.GetHitPoints() > 0)
    {
        const int id = State.NextBulletId++;
        const Bullet bullet = FireGun(Field.Guns[input.robot], robot, id);
        State.Bullets.Add(bullet);
        const Vector3 where = bullet.GetPosition();
        events.push_back({EventKind::Shot, input.robot, id, -1, -1, where, where});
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
