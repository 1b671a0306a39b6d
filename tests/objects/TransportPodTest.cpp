/*
 * Checks what a transport pod does with the bullets and robots handed to it. A bullet comes out at
 * the partner's position plus the partner's own exit offset, wherever it touched the first pod; a
 * straight pod keeps its velocity, a z-flip pod reverses the z part. A robot is put back where it
 * was and stopped. The tests call the collide methods directly, with no overlap test before them,
 * so positions need not lie on the pod.
 */
#include "objects/TransportPod.h"
#include "geometry/Bounds.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GeometryPrinting.h"
#include "support/SceneFixtures.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

const Vector3 podFacing(1, 0, 0);
const Bounds podFootprint(-4, 4, -4, 4);

// The game's pods 1 and 2 (straight, opposite corners) and 5 and 6 (z-flip, across the divider).
struct PodPair
{
    PodPair(bool flip)
    {
        if (flip)
        {
            first.reset(new ZFlipPod(Vector3(-5.5, 5, -25), podFacing, 0.0, podFootprint, 1.0,
                                     Vector3(-5, 0, 5), nullptr));
            second.reset(new ZFlipPod(Vector3(5.5, 5, -25), podFacing, 0.0, podFootprint, 1.0,
                                      Vector3(5, 0, 5), first.get()));
        }
        else
        {
            first.reset(new StraightPod(Vector3(-55, 5, 25), podFacing, 0.0, podFootprint, 1.0,
                                        Vector3(5, 0, -5), nullptr));
            second.reset(new StraightPod(Vector3(55, 5, -25), podFacing, 0.0, podFootprint, 1.0,
                                         Vector3(-5, 0, 5), first.get()));
        }
        // Each pod needs the other's address, so the first is built without a partner and linked
        // once the second exists. The unique_ptr members own both pods.
        first->SetPartner(second.get());
    }

    std::unique_ptr<TransportPod> first;
    std::unique_ptr<TransportPod> second;
};

struct SendCase
{
    const char* name;
    bool flip;
    Vector3 touch;
    Vector3 velocity;
    // The partner's position plus its offset: straight (55, 5, -25) + (-5, 0, 5) = (50, 5, -20), z
    // flip (5.5, 5, -25) + (5, 0, 5) = (10.5, 5, -20).
    Vector3 exitPoint;
    Vector3 exitVelocity;
};

TEST(TransportPod, LiveBulletComesOutBesideThePartner)
{
    const SendCase cases[] = {
        {"straight", false, Vector3(-52, 5, 22), Vector3(2.5, 0, 0), Vector3(50, 5, -20),
         Vector3(2.5, 0, 0)},
        {"z flip", true, Vector3(-3, 5, -23), Vector3(1, 0, -2), Vector3(10.5, 5, -20),
         Vector3(1, 0, 2)},
    };
    // The side flags make no difference.
    SideFlags noFlags;
    SideFlags allFlags;
    allFlags.maxXInside = allFlags.minXInside = allFlags.maxZInside = allFlags.minZInside = true;
    for (const SendCase& c : cases)
    {
        for (const SideFlags& flags : {noFlags, allFlags})
        {
            SCOPED_TRACE(c.name);
            PodPair pods(c.flip);
            Bullet bullet = MakeBullet(c.touch, c.velocity);
            // Starting from one bounce shows a count that is reset as well as one that is raised.
            bullet.AddBounce();
            pods.first->CollideWithBullet(bullet, flags);
            EXPECT_EQ(c.exitPoint, bullet.GetPosition());
            EXPECT_EQ(c.exitVelocity, bullet.GetVelocity());
            EXPECT_EQ(1, bullet.GetBounces());
            // It arrives clear of the partner's footprint.
            SideFlags arrival;
            // The straight partner covers x 51 to 59 and z -29 to -21; the bullet's centre at (50,
            // -20) is one unit past that corner on both axes.
            EXPECT_FALSE(TestOverlap(bullet.GetFootprint(), bullet.GetPosition(),
                                     pods.second->GetFootprint(), pods.second->GetPosition(),
                                     arrival));
            // The pod must have kept the touch point as the previous position, or this would go
            // elsewhere.
            bullet.RestorePosition();
            EXPECT_EQ(c.touch, bullet.GetPosition());
        }
    }
}

TEST(TransportPod, ExplodingBulletIsSentOnButASpentOneIsNot)
{
    for (bool flip : {false, true})
    {
        SCOPED_TRACE(flip ? "z flip" : "straight");
        PodPair pods(flip);
        Bullet exploding = MakeBullet(Vector3(-52, 5, 22), Vector3(1, 0, 1));
        exploding.SetExploding(true);
        pods.second->CollideWithBullet(exploding, SideFlags());
        EXPECT_EQ(pods.first->GetPosition() + pods.first->GetExitOffset(), exploding.GetPosition());

        Bullet spent = MakeBullet(Vector3(-52, 5, 22), Vector3(1, 0, 1));
        spent.SetLive(false);
        pods.second->CollideWithBullet(spent, SideFlags());
        EXPECT_EQ(Vector3(-52, 5, 22), spent.GetPosition());
        EXPECT_EQ(Vector3(1, 0, 1), spent.GetVelocity());
        // Still the default, so the pod did not record a position either.
        EXPECT_EQ(Vector3(), spent.GetPreviousPosition());
    }
}

TEST(TransportPod, PodWithoutPartnerLetsTheBulletFlyOn)
{
    ZFlipPod flip(Vector3(0, 5, 0), podFacing, 0.0, podFootprint, 1.0, Vector3(5, 0, 5), nullptr);
    StraightPod straight(Vector3(0, 5, 0), podFacing, 0.0, podFootprint, 1.0, Vector3(5, 0, 5),
                         nullptr);
    Bullet bullet = MakeBullet(Vector3(1, 5, 1), Vector3(1, 0, 1));
    flip.CollideWithBullet(bullet, SideFlags());
    straight.CollideWithBullet(bullet, SideFlags());
    // One check serves both pods: a z turned to -1 by the flip pod would not be turned back by the
    // straight one.
    EXPECT_EQ(Vector3(1, 5, 1), bullet.GetPosition());
    EXPECT_EQ(Vector3(1, 0, 1), bullet.GetVelocity());
}

TEST(TransportPod, RobotIsStoppedNotSent)
{
    for (bool flip : {false, true})
    {
        SCOPED_TRACE(flip ? "z flip" : "straight");
        PodPair pods(flip);
        const Vector3 start = pods.first->GetPosition() + Vector3(10, 0, 0);
        Robot robot = MakeRobot(start, Vector3(-1, 0, 0));
        robot.SetSpeed(1.5);
        // The robot has to step first, so that the collision has a move to undo.
        robot.Move();
        pods.first->CollideWithRobot(robot, SideFlags());
        EXPECT_EQ(start, robot.GetPosition());
        EXPECT_EQ(0.0, robot.GetSpeed());
        EXPECT_EQ(Vector3(0, 0, 0), robot.GetVelocity());
    }
}

} // namespace
