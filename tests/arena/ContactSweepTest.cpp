#include "arena/Arena.h"
#include "arena/PodList.h"
#include "arena/WallList.h"
#include "geometry/Bounds.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/MatchState.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// What the keys do: bullets at 2.5 a step, turns of twice 7 degrees, speeds in steps of 0.1 up
// to 3.0.
const double fireSpeed = 2.5;
const double turnDegrees = 7.0;
const double speedStep = 0.1;
const int speedSteps = 30;
// The gun point is this far ahead of the robot's centre.
const double gunReach = 5.0;
// More than a bullet needs to cross the field and back, and a robot at its slowest to reach a
// wall from its start.
const int maxUpdates = 250;
const int unbeatable = 1000000000;
const int rover1 = 0;
const int rover2 = 1;

// The sweeps run in the game's own level: every wall and pod where the layout puts them.
class ContactSweep : public testing::Test
{
protected:
    void SetUp() override
    {
        level = BuildLevel();
        state = level->Start;
        // Shots that reach the other robot would otherwise end the game part way.
        for (int robot = 0; robot < state.Robots.Count(); robot++)
        {
            state.Robots.Get(robot).SetHitPoints(unbeatable);
        }
    }

    void Update()
    {
        events.clear();
        level->Field.Update(state.Robots, state.Bullets, events);
    }

    const WallList& Walls() const { return level->Field.GetWalls(); }
    const PodList& Pods() const { return level->Field.GetPods(); }

    // Rectangles that overlap on both axes, touching included, whichever is the wider.
    static bool Overlaps(const SceneObject& a, const SceneObject& b)
    {
        const Bounds p = a.GetFootprint();
        const Bounds q = b.GetFootprint();
        const Vector3 s = a.GetPosition();
        const Vector3 t = b.GetPosition();
        return p.minX + s.x <= q.maxX + t.x && q.minX + t.x <= p.maxX + s.x &&
               p.minZ + s.z <= q.maxZ + t.z && q.minZ + t.z <= p.maxZ + s.z;
    }

    bool AtPodExit(const Vector3& position) const
    {
        for (int i = 0; i < Pods().Count(); i++)
        {
            const TransportPod& pod = Pods().Get(i);
            if (position == pod.GetPosition() + pod.GetExitOffset())
            {
                return true;
            }
        }
        return false;
    }

    // The facing after the given number of turn presses, positive to the left.
    static Vector3 Turned(Robot& robot, const Vector3& facing, int turns)
    {
        robot.SetFacing(facing, true);
        for (int i = 0; i < std::abs(turns); i++)
        {
            if (turns > 0)
            {
                robot.TurnLeft(turnDegrees);
            }
            else
            {
                robot.TurnRight(turnDegrees);
            }
        }
        return robot.GetFacing();
    }

    Bullet& InFlight(int id)
    {
        for (Bullet& bullet : state.Bullets)
        {
            if (bullet.GetId() == id)
            {
                return bullet;
            }
        }
        ADD_FAILURE() << "bullet " << id << " is gone";
        return state.Bullets.Get(0);
    }

    // Fires the shooter's gun from `start` along `facing`, as the fire key does, and follows the
    // bullet until it explodes. True when it crossed the divider other than through a pod, or
    // when its first wall contact did not send it back into the field.
    bool ShotFails(int shooter, const Vector3& start, const Vector3& facing)
    {
        Robot& robot = state.Robots.Get(shooter);
        robot.SetPosition(start - facing * gunReach);
        robot.SetFacing(facing, false);
        const int id = nextId++;
        state.Bullets.Add(level->Guns[shooter].Fire(robot, fireSpeed, 0.0, 1.0, id));
        bool failed = false;
        for (int update = 0; update < maxUpdates && !failed && !InFlight(id).IsExploding();
             update++)
        {
            const Vector3 before = InFlight(id).GetPosition();
            const int bouncesBefore = InFlight(id).GetBounces();
            Update();
            const Bullet& bullet = InFlight(id);
            const Vector3 after = bullet.GetPosition();
            if ((before.x < 0.0) != (after.x < 0.0) && !AtPodExit(after))
            {
                failed = true;
            }
            if (bouncesBefore == 0 && bullet.GetBounces() == 1 && !bullet.IsExploding())
            {
                failed = failed || !BouncedIntoTheField(bullet);
            }
        }
        // Spent, so the list releases it at the next update.
        InFlight(id).SetExploding(false);
        InFlight(id).SetLive(false);
        return failed;
    }

    // Every wall the bullet still overlaps faces into the field, and the bullet now flies the way
    // that wall faces; the divider never bounces a bullet.
    bool BouncedIntoTheField(const Bullet& bullet) const
    {
        for (int i = 0; i < Walls().Count(); i++)
        {
            const Wall& wall = Walls().Get(i);
            if (!Overlaps(bullet, wall))
            {
                continue;
            }
            const bool divider = i == dividerLeftWallIndex || i == dividerRightWallIndex;
            if (divider || bullet.GetVelocity().Dot(wall.GetFacing()) <= 0.0)
            {
                return false;
            }
        }
        return true;
    }

    // Drives the robot from `start` along `facing` at `speed` until something stops it. True when
    // it ended an update overlapping a wall or a pod, or outside its own half.
    bool DriveFails(int index, const Vector3& start, const Vector3& facing, double speed)
    {
        Robot& robot = state.Robots.Get(index);
        robot.SetPosition(start);
        robot.SetFacing(facing, false);
        robot.SetSpeed(speed);
        const bool leftHalf = start.x < 0.0;
        for (int update = 0; update < maxUpdates && robot.GetSpeed() != 0.0; update++)
        {
            Update();
            if ((robot.GetPosition().x < 0.0) != leftHalf || OverlapsAnyWallOrPod(robot))
            {
                robot.SetSpeed(0.0);
                return true;
            }
        }
        // A stopped rover fires from its own front, not from where the undone step led.
        const Vector3 front = robot.GetPosition() + robot.GetFacing() * robot.GetFootprint().maxX;
        return (robot.GetGunPoint() - front).Length() > 1e-9;
    }

    bool OverlapsAnyWallOrPod(const Robot& robot) const
    {
        for (const Wall& wall : Walls())
        {
            if (Overlaps(robot, wall))
            {
                return true;
            }
        }
        for (int i = 0; i < Pods().Count(); i++)
        {
            if (Overlaps(robot, Pods().Get(i)))
            {
                return true;
            }
        }
        return false;
    }

    // A place the robot may stand at the start of a run: clear of everything, in its own half.
    bool FreeStart(int index, const Vector3& start)
    {
        Robot& robot = state.Robots.Get(index);
        robot.SetPosition(start);
        return !OverlapsAnyWallOrPod(robot) && (start.x < 0.0) == (index == rover1);
    }

    // The speeds the faster key reaches, summed as it sums them.
    static std::vector<double> KeySpeeds()
    {
        std::vector<double> speeds;
        double speed = 0.0;
        for (int i = 0; i < speedSteps; i++)
        {
            speed += speedStep;
            speeds.push_back(speed);
        }
        return speeds;
    }

    std::unique_ptr<Level> level;
    MatchState state;
    MatchEvents events;
    int nextId = 0;
};

struct Tally
{
    std::string name;
    int runs;
    int failures;
};

void ExpectNoFailures(const std::vector<Tally>& tallies)
{
    for (const Tally& tally : tallies)
    {
        std::printf("%-48s %5d of %5d runs fail\n", tally.name.c_str(), tally.failures, tally.runs);
        EXPECT_EQ(0, tally.failures) << tally.name << ", of " << tally.runs << " runs";
    }
}

// Straight shots at the divider from both halves, at several depths along it, and angled ones
// after turns; both guns.
TEST_F(ContactSweep, NoBulletCrossesTheDivider)
{
    struct Family
    {
        const char* name;
        bool rover1;
        int turns;
    };
    const Family families[] = {
        {"divider: Rover 1, straight along +x", true, 0},
        {"divider: Rover 2, straight along -x", false, 0},
        {"divider: Rover 1, after 2 turns left", true, 2},
        {"divider: Rover 1, after 3 turns right", true, -3},
        {"divider: Rover 2, after 1 turn left", false, 1},
    };
    const double depths[] = {-12.0, 0.0, 9.3};
    std::vector<Tally> tallies;
    for (const Family& family : families)
    {
        const int robot = family.rover1 ? rover1 : rover2;
        const double side = family.rover1 ? -1.0 : 1.0;
        const Vector3 facing = Turned(state.Robots.Get(robot), Vector3(-side, 0, 0), family.turns);
        Tally tally = {family.name, 0, 0};
        for (double z : depths)
        {
            for (int i = 0; i <= 2000; i++)
            {
                const double x = side * (10.0 + i * 0.01);
                tally.runs++;
                tally.failures += ShotFails(robot, Vector3(x, 5, z), facing) ? 1 : 0;
            }
        }
        tallies.push_back(tally);
    }
    ExpectNoFailures(tallies);
}

// Shots at each outer wall, straight and after turns, from a strip of starting points before it.
TEST_F(ContactSweep, FirstWallContactBouncesBackIntoTheField)
{
    struct Family
    {
        const char* name;
        bool rover1;
        Vector3 facing;
        int turns;
        Vector3 from; // the strip of starting points runs from here...
        Vector3 to;   // ...to here
    };
    const Family families[] = {
        {"wall 1: straight along -z", true, Vector3(0, 0, -1), 0, Vector3(-40, 5, -10),
         Vector3(-40, 5, 0)},
        {"wall 1: Rover 2, straight along -z", false, Vector3(0, 0, -1), 0, Vector3(33, 5, -10),
         Vector3(33, 5, 0)},
        {"wall 2: straight along +z", true, Vector3(0, 0, 1), 0, Vector3(-20, 5, 0),
         Vector3(-20, 5, 10)},
        {"wall 1: after 4 turns left", true, Vector3(1, 0, 0), 4, Vector3(-50, 5, -10),
         Vector3(-50, 5, 0)},
        {"wall 1: after 6 turns left", true, Vector3(1, 0, 0), 6, Vector3(-40, 5, -10),
         Vector3(-40, 5, 0)},
        {"wall 2: after 4 turns right", true, Vector3(1, 0, 0), -4, Vector3(-50, 5, 0),
         Vector3(-50, 5, 10)},
        {"wall 2: Rover 2, after 6 turns left", false, Vector3(-1, 0, 0), 6, Vector3(45, 5, 0),
         Vector3(45, 5, 10)},
        {"wall 3: straight along -x", true, Vector3(-1, 0, 0), 0, Vector3(-45, 5, 3),
         Vector3(-25, 5, 3)},
        {"wall 3: after 2 turns right", true, Vector3(-1, 0, 0), -2, Vector3(-45, 5, 0),
         Vector3(-25, 5, 0)},
        {"wall 4: Rover 2, straight along +x", false, Vector3(1, 0, 0), 0, Vector3(25, 5, -4),
         Vector3(45, 5, -4)},
    };
    const int points = 2000;
    std::vector<Tally> tallies;
    for (const Family& family : families)
    {
        const int robot = family.rover1 ? rover1 : rover2;
        const Vector3 facing = Turned(state.Robots.Get(robot), family.facing, family.turns);
        Tally tally = {family.name, 0, 0};
        for (int i = 0; i <= points; i++)
        {
            const Vector3 start = family.from + (family.to - family.from) * (double(i) / points);
            tally.runs++;
            tally.failures += ShotFails(robot, start, facing) ? 1 : 0;
        }
        tallies.push_back(tally);
    }
    ExpectNoFailures(tallies);
}

// Shots aimed straight at the corners of each half, from a grid of points before each corner.
TEST_F(ContactSweep, BulletsIntoTheCornersStayInTheField)
{
    struct Corner
    {
        const char* name;
        Vector3 point;
    };
    const Corner corners[] = {
        {"corner x -60, z -30", Vector3(-60, 5, -30)}, {"corner x -60, z 30", Vector3(-60, 5, 30)},
        {"corner x 60, z -30", Vector3(60, 5, -30)},   {"corner x 60, z 30", Vector3(60, 5, 30)},
        {"divider end, z -30", Vector3(0, 5, -30)},    {"divider end, z 30", Vector3(0, 5, 30)},
    };
    std::vector<Tally> tallies;
    for (const Corner& corner : corners)
    {
        Tally tally = {corner.name, 0, 0};
        // Towards the field's middle on z; for the divider's ends from both halves.
        const double zIn = corner.point.z < 0.0 ? 1.0 : -1.0;
        for (double xIn : {-1.0, 1.0})
        {
            const Vector3 probe = corner.point + Vector3(xIn * 10, 0, 0);
            if (std::fabs(probe.x) > 60.0)
            {
                continue;
            }
            const bool leftHalf = corner.point.x + xIn < 0.0;
            const int robot = leftHalf ? rover1 : rover2;
            for (int i = 0; i < 30; i++)
            {
                for (int j = 0; j < 30; j++)
                {
                    const Vector3 start =
                        corner.point + Vector3(xIn * (8.0 + i * 0.41), 0, zIn * (8.0 + j * 0.37));
                    const Vector3 facing = (corner.point - start).Normalized();
                    tally.runs++;
                    tally.failures += ShotFails(robot, start, facing) ? 1 : 0;
                }
            }
        }
        tallies.push_back(tally);
    }
    ExpectNoFailures(tallies);
}

// Rovers driven at the divider at every key speed, forwards and backwards, straight and after
// turns.
TEST_F(ContactSweep, RoversStopAtTheDivider)
{
    struct Family
    {
        const char* name;
        bool rover1;
        Vector3 facing;
        int turns;
        double direction; // +1 forwards, -1 backing
    };
    const Family families[] = {
        {"divider: Rover 1 forwards, straight", true, Vector3(1, 0, 0), 0, 1.0},
        {"divider: Rover 1 forwards, after 1 turn left", true, Vector3(1, 0, 0), 1, 1.0},
        {"divider: Rover 1 forwards, after 2 turns right", true, Vector3(1, 0, 0), -2, 1.0},
        {"divider: Rover 1 backing, straight", true, Vector3(-1, 0, 0), 0, -1.0},
        {"divider: Rover 2 forwards, straight", false, Vector3(-1, 0, 0), 0, 1.0},
        {"divider: Rover 2 backing, after 3 turns left", false, Vector3(1, 0, 0), 3, -1.0},
    };
    std::vector<Tally> tallies;
    for (const Family& family : families)
    {
        const int robot = family.rover1 ? rover1 : rover2;
        const double side = family.rover1 ? -1.0 : 1.0;
        const Vector3 facing = Turned(state.Robots.Get(robot), family.facing, family.turns);
        Tally tally = {family.name, 0, 0};
        for (double speed : KeySpeeds())
        {
            for (int i = 0; i <= 40; i++)
            {
                const Vector3 start(side * (8.0 + i * 0.25), 5, 3);
                tally.runs++;
                tally.failures += DriveFails(robot, start, facing, speed * family.direction);
            }
        }
        tallies.push_back(tally);
    }
    ExpectNoFailures(tallies);
}

// Rovers driven at every pod from each side the field leaves open, their centre lines up to 1.5
// off the pod's, at every key speed.
TEST_F(ContactSweep, RoversStopAtThePods)
{
    const Vector3 approaches[] = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1),
                                  Vector3(0, 0, -1)};
    std::vector<Tally> tallies;
    for (int p = 0; p < Pods().Count(); p++)
    {
        const TransportPod& pod = Pods().Get(p);
        const int robot = pod.GetPosition().x < 0.0 ? rover1 : rover2;
        Tally tally = {"pod " + std::to_string(p + 1), 0, 0};
        for (const Vector3& direction : approaches)
        {
            const Vector3 across(direction.z, 0, direction.x);
            for (int k = -30; k <= 30; k++)
            {
                const Vector3 start = pod.GetPosition() - direction * 12.0 + across * (k * 0.05);
                if (!FreeStart(robot, start))
                {
                    continue;
                }
                for (double speed : KeySpeeds())
                {
                    tally.runs++;
                    tally.failures += DriveFails(robot, start, direction, speed);
                }
            }
        }
        tallies.push_back(tally);
    }
    ExpectNoFailures(tallies);
}

} // namespace
