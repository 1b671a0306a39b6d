#include "match/Match.h"

#include "match/Level.h"
#include "match/RobotControl.h"
#include "match/Tick.h"

#include <algorithm>

// Longer than any flight that ends: a bullet still in flight after this counts no more towards the
// limit of its rover's shots.
static const long long longestCountedFlightTicks = 5 * ticksPerSecond;

// Long enough to read the round's result and count down from three.
const int Match::roundBreakTicks = static_cast<int>(3 * ticksPerSecond);

Match::Match(const Level& level, const MatchRules& rules)
    : Field(level), Rules(rules), State(level.Start)
{
}

void Match::Restart()
{
    const ButtonSchedule buttons = State.Buttons;
    State = Field.Start;
    State.Buttons = buttons;
}

// The time, the bullets' ids and the rounds won go on; the field is the level's start again.
void Match::NextRound()
{
    State.Robots = Field.Start.Robots;
    State.Bullets = BulletList();
    State.Round.number++;
    State.Round.result = MatchResult();
    State.Round.decidedAt = -1;
}

void Match::Step(const TickInput& input, MatchEvents& events)
{
    events.clear();
    if (input.newMatch)
    {
        Restart();
    }
    if (State.Round.countdown > 0 && --State.Round.countdown == 0)
    {
        NextRound();
    }
    Due.clear();
    State.Buttons.Take(input, Due);
    for (const CommandInput& command : Due)
    {
        Apply(command, events);
    }
    const int survivor = Rules.rounds > 1 ? State.Round.result.winner : -1;
    const int hitPoints = survivor >= 0 ? State.Robots.Get(survivor).GetHitPoints() : 0;
    Field.Field.Update(State.Robots, State.Bullets, events);
    if (survivor >= 0)
    {
        Spare(survivor, hitPoints, events);
    }
    AdvanceExplosions(events);
    Decide(events);
    State.Tick++;
}

// The bullet still stops where it meets the survivor, as it would meet a wall.
void Match::Spare(int survivor, int hitPoints, MatchEvents& events)
{
    Robot& robot = State.Robots.Get(survivor);
    robot.SetHitPoints(hitPoints);
    robot.SetExploding(false);
    events.erase(std::remove_if(events.begin(), events.end(),
                                [survivor](const MatchEvent& event)
                                {
                                    return event.robot == survivor &&
                                           (event.kind == EventKind::Hit ||
                                            event.kind == EventKind::Defeat);
                                }),
                 events.end());
}

// A round is decided at its first defeat; the match, when that round is the last one needed. A
// drawn round of several is played again.
void Match::Decide(const MatchEvents& events)
{
    if (State.Result.outcome != MatchOutcome::Playing ||
        State.Round.result.outcome != MatchOutcome::Playing)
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
    RoundState& round = State.Round;
    round.result.outcome = standing == 0 ? MatchOutcome::Draw : MatchOutcome::Won;
    round.result.winner = standing == 0 ? -1 : last;
    round.decidedAt = State.Tick;
    bool over = Rules.rounds == 1;
    if (round.result.winner >= 0)
    {
        round.wins[round.result.winner]++;
        over = round.wins[round.result.winner] >= Rules.rounds;
    }
    if (over)
    {
        State.Result = round.result;
    }
    else
    {
        round.countdown = roundBreakTicks;
    }
}

int Match::ShotsInFlight(int robot) const
{
    const RecentShots& fired = State.Fired[robot];
    int count = 0;
    for (const Bullet& bullet : State.Bullets)
    {
        if (bullet.GetOwner() != robot || !bullet.IsLive() || bullet.IsExploding())
        {
            continue;
        }
        for (const ShotRecord& shot : fired.shots)
        {
            if (shot.bullet == bullet.GetId() && State.Tick - shot.tick < longestCountedFlightTicks)
            {
                count++;
            }
        }
    }
    return count;
}

// A defeated robot's gun is silent: left firing, an invisible loser could still take the match
// from the winner. A gun with its limit of bullets in flight waits for one to end.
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
    if (robot.GetHitPoints() <= 0)
    {
        return;
    }
    if (Rules.shots != unlimitedShots && ShotsInFlight(input.robot) >= Rules.shots)
    {
        return;
    }
    const int id = State.NextBulletId++;
    if (Rules.shots != unlimitedShots && input.robot < playerRobots)
    {
        RecentShots& fired = State.Fired[input.robot];
        fired.shots[fired.next] = ShotRecord{id, State.Tick};
        fired.next = (fired.next + 1) % mostShots;
    }
    const Bullet bullet = FireGun(Field.Guns[input.robot], robot, id);
    State.Bullets.Add(bullet);
    const Vector3 where = bullet.GetPosition();
    events.push_back({EventKind::Shot, input.robot, id, -1, -1, where, where});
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
