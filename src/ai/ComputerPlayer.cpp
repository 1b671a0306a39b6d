#include "ai/ComputerPlayer.h"

#include "geometry/AxisAngle.h"
#include "match/Level.h"
#include "match/MatchState.h"
#include "match/RobotControl.h"
#include "match/Tick.h"

#include <cmath>

namespace
{

// What sets the levels apart. Every level may give the same commands at the same pace.
struct Skill
{
    // Ticks before it notices a change: a bullet fired, the target's new course, its own aim
    // gone off the target.
    int reactionTicks;
    // How far its gun may point from where it believes, renewed with each shot.
    double aimErrorDegrees;
    // The share of the bullets coming at it that it tries to get out of the way of.
    double heedChance;
    // How far ahead it looks for them; 0 never looks.
    int lookAheadTicks;
    // Ticks from one of its shots to the next at the least: a person does not fire on every
    // repeat of the key.
    int fireGapTicks;
    // While its gun is on the target it drives to and fro along its facing, which keeps the gun
    // on the same line and the rover off the one the other's bullets come along.
    double patrolSpeed;
    int patrolRest;
};

// Tuned against the plans people play (bench/plans): easy loses to most of them, normal is
// beaten now and then by two, hard almost never.
const Skill skills[] = {
    {30, 15.0, 0.0, 0, 10, 0.6, 20}, // easy
    {10, 7.0, 0.3, 40, 6, 0.6, 10},  // normal
    {2, 0.0, 1.0, 64, 0, 0.6, 10},   // hard
};

// Enough for the slowest reaction; a copy of the player, which a replay keeps every second to
// jump back to, carries them all.
const int historySize = 20;

const Skill& SkillOf(ComputerLevel level)
{
    return skills[static_cast<int>(level)];
}

// The flight of one shot: across its own half, through a pod and across the other.
const int maxShotTicks = 120;
// Headings a scan tries per tick, so that a whole scan costs no single tick too much.
const int headingsPerTick = 6;
// A turn is 14 degrees: thirteen to the left and twelve to the right reach every heading.
const int maxLeftTurns = 13;
const int maxRightTurns = 12;
// Both sides alternately, one turn further each time.
const int scanSteps = 2 * maxLeftTurns;

// Speeds below this are at rest; the steps of 0.1 leave rounding behind.
const double restSpeed = 0.05;
// What a dodge may do, tried in this order, the least effort first: go to a speed forward or
// back, after turning off the line its gun holds if it must, and rest there a while before coming
// back to a standstill.
const double dodgeSpeeds[] = {0.4, 0.8, 1.2};
const int dodgeTurns[] = {0, 2, -2, 4, -4};
const int dodgeRests[] = {0, 10};
// A roam when no heading hits from here: a short drive along the facing, then a new scan.
const double roamSpeed = 0.6;
// Ticks without a shot after which a roam goes on through the bullets it meets.
const long long stalledTicks = 4 * ticksPerSecond;
const int roamRest = 10;

// How far past a drive's end it must stay clear of the walls and pods: the speed it comes back
// from takes a few ticks to go.
const int clearTicksAfter = 4;
// A patrol further than this from the start, along the facing, turns back towards it.
const double patrolRange = 10.0;

// A stop at a wall or pod is worth more than every touch a drive could come to, and a bullet's
// touch far more than all the effort.
const int touchCost = 1000;
const int wallStopCost = 100 * touchCost;

} // namespace

ComputerPlayer::ComputerPlayer(const Level& level, int robot, ComputerLevel skill, unsigned seed)
    : Field(&level), Me(robot), Other(robot == 0 ? 1 : 0), Strength(skill), Foresight(level),
      Dice(seed), History(historySize, level.Start.Robots.Get(Other)), FirstRemembered(-1),
      AimError(0.0), AimTurns(0), Scanning(false), ScanStep(0), ScanBestTurns(0), ScanBestTicks(0),
      ScanSide(1), NextScan(0), WasOnTarget(false), NextFire(0), LastShot(0), PatrolSide(1.0)
{
    NewAimError();
    ScanSide = Dice.Chance(0.5) ? 1 : -1;
}

bool ComputerPlayer::Think(const MatchState& state, RobotCommand& command)
{
    const long long tick = state.Tick;
    const Skill& skill = SkillOf(Strength);
    Remember(state.Robots.Get(Other), tick);
    Incoming.Update(state, Me, skill.reactionTicks, skill.heedChance, Foresight, Dice);
    const Robot& me = state.Robots.Get(Me);
    if (!me.IsAlive() || me.IsExploding() || me.GetHitPoints() <= 0)
    {
        return false;
    }
    RobotCommand chosen = RobotCommand::Fire;
    if (!Choose(state, me, tick, chosen))
    {
        return false;
    }
    Pace.Give(chosen, tick);
    command = chosen;
    return true;
}

void ComputerPlayer::Remember(const Robot& target, long long tick)
{
    if (FirstRemembered < 0)
    {
        FirstRemembered = tick;
    }
    History[static_cast<std::size_t>(tick % historySize)] = target;
}

Robot ComputerPlayer::SeenTarget(long long tick) const
{
    long long delay = SkillOf(Strength).reactionTicks;
    if (delay > tick - FirstRemembered)
    {
        delay = tick - FirstRemembered;
    }
    Robot seen = History[static_cast<std::size_t>((tick - delay) % historySize)];
    for (long long i = 0; i < delay; i++)
    {
        Foresight.StepRobot(seen);
    }
    return seen;
}

// Out of the way first; then the gun while it is on the target; then the turns to a heading that
// is; and when none is, a drive to somewhere else.
bool ComputerPlayer::Choose(const MatchState& state, const Robot& me, long long tick,
                            RobotCommand& command)
{
    if (FollowDrive(me, tick, command))
    {
        return true;
    }
    const Robot& target = state.Robots.Get(Other);
    if (!target.IsAlive() || target.IsExploding() || target.GetHitPoints() <= 0)
    {
        return false;
    }
    const Robot seen = SeenTarget(tick);
    const bool onTarget = TicksToHit(me, seen) > 0;
    if (WasOnTarget && !onTarget)
    {
        const long long noticed = tick + SkillOf(Strength).reactionTicks;
        NextScan = noticed > NextScan ? noticed : NextScan;
    }
    WasOnTarget = onTarget;
    if (onTarget)
    {
        Scanning = false;
        AimTurns = 0;
        if (tick < NextFire || !Pace.Allows(RobotCommand::Fire, tick))
        {
            Patrol(me, tick);
            return false;
        }
        NewAimError();
        NextFire = tick + SkillOf(Strength).fireGapTicks;
        LastShot = tick;
        command = RobotCommand::Fire;
        return true;
    }
    // A turn would bend a drive under way off the course it was foreseen on.
    if (Plan.Active())
    {
        return false;
    }
    if (AimTurns == 0)
    {
        Scan(me, seen, tick);
    }
    if (AimTurns == 0)
    {
        return false;
    }
    const RobotCommand turn = AimTurns > 0 ? RobotCommand::TurnLeft : RobotCommand::TurnRight;
    if (!Pace.Allows(turn, tick))
    {
        return false;
    }
    AimTurns += AimTurns > 0 ? -1 : 1;
    command = turn;
    return true;
}

// A drive under way goes on while nothing it did not foresee comes its way; at rest or coming to
// rest, a bullet foreseen to touch sends it looking for a drive that takes it out of the way.
bool ComputerPlayer::FollowDrive(const Robot& me, long long tick, RobotCommand& command)
{
    KeepClear(me, tick);
    const int lookAhead = SkillOf(Strength).lookAheadTicks;
    const bool bold = Plan.Active() && Plan.bold;
    if (Plan.Active() && lookAhead > 0 && !bold && DriveCost(me, Plan, tick) >= touchCost)
    {
        Plan.count = 0;
    }
    if (!Plan.Active())
    {
        Plan = PlanDrive(Pace, tick, 0, me.GetSpeed(), 0.0, 0);
        if (lookAhead > 0)
        {
            const int cost = DriveCost(me, Plan, tick);
            if (cost >= touchCost)
            {
                SearchDrive(me, tick, cost);
            }
        }
    }
    if (!Plan.Active() || tick < Plan.due[Plan.next])
    {
        return false;
    }
    // A drive planned once a tick's thinking was over (a roam) comes a tick late, and one whose
    // first command the drive before gave a tick ago waits one more; the rest of it waits as long.
    const RobotCommand due = Plan.commands[Plan.next];
    Delay(Plan, Pace.Allows(due, tick) ? tick : tick + 1);
    if (tick < Plan.due[Plan.next])
    {
        return false;
    }
    Plan.next++;
    command = due;
    return true;
}

// A hit's knock-back carries the rover off the course its drive was foreseen on. A level that
// looks out for bullets foresees a stop at a wall or pod too, every tick, as it does the bullets;
// one that does not would never foresee it again, so what is left of its drive is looked at anew
// every tick, and given up for a stop, or a drive back the way it came, that keeps clear.
void ComputerPlayer::KeepClear(const Robot& me, long long tick)
{
    if (SkillOf(Strength).lookAheadTicks > 0 || !Plan.Active() || StaysClear(me, Plan, tick))
    {
        return;
    }
    const double speed = me.GetSpeed();
    const double back = speed > 0.0 ? -roamSpeed : roamSpeed;
    const Drive stop = PlanDrive(Pace, tick, 0, speed, 0.0, 0);
    const Drive away = PlanDrive(Pace, tick, 0, speed, back, roamRest);
    Plan = StaysClear(me, stop, tick) || !StaysClear(me, away, tick) ? stop : away;
}

// The drive's remaining commands, at their ticks, against the heeded bullets: every tick a bullet
// touches, and every stop at a wall or pod, which a drive should never need.
int ComputerPlayer::DriveCost(const Robot& me, const Drive& drive, long long tick) const
{
    const int lookAhead = SkillOf(Strength).lookAheadTicks;
    Robot driven = me;
    int next = drive.next;
    int cost = 0;
    for (int t = 0; t < lookAhead; t++)
    {
        const long long step = tick + t;
        if (next < drive.count && step >= drive.due[next])
        {
            DriveRobot(driven, drive.commands[next]);
            next++;
        }
        const bool moving = std::fabs(driven.GetSpeed()) > restSpeed;
        driven.Move();
        cost += touchCost * Incoming.Touching(driven, step);
        if (Foresight.StopRobot(driven) && moving)
        {
            cost += wallStopCost;
        }
    }
    return cost;
}

// The least effort that no bullet touches, else the drive touched least. Along the facing keeps
// the gun on the line it holds; a turn gives that up to get off a line the bullets come along.
void ComputerPlayer::SearchDrive(const Robot& me, long long tick, int costToBeat)
{
    int best = costToBeat;
    for (double speed : dodgeSpeeds)
    {
        for (int turns : dodgeTurns)
        {
            for (int rest : dodgeRests)
            {
                for (int side = 1; side >= -1; side -= 2)
                {
                    const Drive drive =
                        PlanDrive(Pace, tick, turns, me.GetSpeed(), side * speed, rest);
                    const int cost = DriveCost(me, drive, tick) + drive.count;
                    if (cost < best)
                    {
                        best = cost;
                        Plan = drive;
                    }
                    if (best < touchCost)
                    {
                        return;
                    }
                }
            }
        }
    }
}

// The shot as the computer believes it will fly: its aim is off by the error it does not know of.
Bullet ComputerPlayer::BelievedShot(const Robot& shooter) const
{
    Bullet shot = FireGun(Field->Guns[Me], shooter, -1);
    const double angle = AimError * DEG_TO_RAD;
    const Vector3 v = shot.GetVelocity();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    shot.SetVelocity(Vector3(v.x * c + v.z * s, v.y, v.z * c - v.x * s));
    return shot;
}

int ComputerPlayer::TicksToHit(const Robot& shooter, const Robot& target)
{
    return Foresight.TicksToHit(BelievedShot(shooter), target, maxShotTicks);
}

// The ticks to a hit after that many turns, each at the keys' pace, with the target driving on
// meanwhile: the turns' ticks and the shot's flight; 0 for a miss.
int ComputerPlayer::TurnedTicksToHit(const Robot& me, const Robot& target, int turns)
{
    const RobotCommand turn = turns > 0 ? RobotCommand::TurnLeft : RobotCommand::TurnRight;
    Robot shooter = me;
    Robot aimed = target;
    int ticks = 0;
    for (int i = 0; i < std::abs(turns); i++)
    {
        DriveRobot(shooter, turn);
        const int wait = i + 1 < std::abs(turns) ? CommandPace::repeatTicks : 1;
        for (int t = 0; t < wait; t++)
        {
            Foresight.StepRobot(shooter);
            Foresight.StepRobot(aimed);
        }
        ticks += wait;
    }
    const int flight = TicksToHit(shooter, aimed);
    return flight > 0 ? ticks + flight : 0;
}

// Tries every heading a few a tick, the nearest first, and settles on the one that hits soonest,
// the turns included.
void ComputerPlayer::Scan(const Robot& me, const Robot& target, long long tick)
{
    if (!Scanning)
    {
        if (tick < NextScan)
        {
            return;
        }
        Scanning = true;
        ScanStep = 0;
        ScanBestTicks = 0;
    }
    for (int n = 0; n < headingsPerTick && ScanStep < scanSteps; n++, ScanStep++)
    {
        const int size = ScanStep / 2 + 1;
        const int turns = (ScanStep % 2 == 0 ? ScanSide : -ScanSide) * size;
        if (turns > maxLeftTurns || turns < -maxRightTurns)
        {
            continue;
        }
        const int ticks = TurnedTicksToHit(me, target, turns);
        if (ticks > 0 && (ScanBestTicks == 0 || ticks < ScanBestTicks))
        {
            ScanBestTicks = ticks;
            ScanBestTurns = turns;
        }
    }
    if (ScanStep < scanSteps)
    {
        return;
    }
    Scanning = false;
    NextScan = tick + SkillOf(Strength).reactionTicks;
    if (ScanBestTicks > 0)
    {
        AimTurns = ScanBestTurns;
        return;
    }
    NewAimError();
    Roam(me, tick);
}

// Along the facing, towards where the robot started, in the middle of its half, from where more
// headings reach the pods; the other way when that one meets a wall or pod.
void ComputerPlayer::Roam(const Robot& me, long long tick)
{
    const Vector3 home = Field->Start.Robots.Get(Me).GetPosition();
    const double side = (home - me.GetPosition()).Dot(me.GetFacing()) >= 0.0 ? 1.0 : -1.0;
    ClearDrive(me, tick, side, roamSpeed, roamRest);
    // Long without a shot, a place that only keeps it out of the way wins nothing: it goes
    // through the bullets rather than wait there for ever.
    Plan.bold = tick - LastShot > stalledTicks;
}

// The next leg of the patrol: the other way from the last, or back towards the start once far
// from it.
void ComputerPlayer::Patrol(const Robot& me, long long tick)
{
    const Skill& skill = SkillOf(Strength);
    if (Plan.Active() || skill.patrolSpeed <= 0.0 || std::fabs(me.GetSpeed()) > restSpeed)
    {
        return;
    }
    const Vector3 home = Field->Start.Robots.Get(Me).GetPosition();
    const double away = (me.GetPosition() - home).Dot(me.GetFacing());
    if (std::fabs(away) > patrolRange)
    {
        PatrolSide = away > 0.0 ? -1 : 1;
    }
    if (ClearDrive(me, tick + 1, PatrolSide, skill.patrolSpeed, skill.patrolRest))
    {
        PatrolSide = -PatrolSide;
    }
}

// Plans the drive along the facing to that side, or else the other way, if it stays clear of the
// walls and pods all the way; true when it was planned to the side asked.
bool ComputerPlayer::ClearDrive(const Robot& me, long long tick, double side, double speed,
                                int rest)
{
    for (int attempt = 0; attempt < 2; attempt++, side = -side)
    {
        const Drive drive = PlanDrive(Pace, tick, 0, me.GetSpeed(), side * speed, rest);
        if (StaysClear(me, drive, tick))
        {
            Plan = drive;
            return attempt == 0;
        }
    }
    return false;
}

bool ComputerPlayer::StaysClear(const Robot& me, const Drive& drive, long long tick) const
{
    if (!drive.Active())
    {
        return true;
    }
    Robot driven = me;
    int next = drive.next;
    const long long end = drive.due[drive.count - 1] + clearTicksAfter;
    for (long long step = tick; step <= end; step++)
    {
        while (next < drive.count && step >= drive.due[next])
        {
            DriveRobot(driven, drive.commands[next]);
            next++;
        }
        driven.Move();
        if (Foresight.StopRobot(driven))
        {
            return false;
        }
    }
    return true;
}

void ComputerPlayer::NewAimError()
{
    const double error = SkillOf(Strength).aimErrorDegrees;
    AimError = Dice.Between(-error, error);
}
