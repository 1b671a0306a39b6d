#include "app/FrameLoop.h"
#include "app/Camera.h"
#include "app/Clock.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// A clock that stands still unless something moves it: the frame step (a frame that takes
// time) or a sleep (which wakes exactly when asked).
struct FakeTime
{
    long long now = 0;
    long long frameCost = 0;
    // Added to each reading after it is taken, so a second reading differs from the first.
    long long readingStep = 0;
    // Off to see calls that come in before the sleep is over, as a display callback does.
    bool sleepAdvances = true;
    std::vector<long long> frameStarts;
    std::vector<long long> sleeps;
};

FakeTime fake;

long long FakeNow()
{
    const long long reading = fake.now;
    fake.now += fake.readingStep;
    return reading;
}

void FakeSleepUntil(long long reading)
{
    fake.sleeps.push_back(reading);
    if (fake.sleepAdvances && reading > fake.now)
    {
        fake.now = reading;
    }
}

void CountingFrameStep()
{
    fake.frameStarts.push_back(fake.now);
    fake.now += fake.frameCost;
}

// What the game's idle callback does with the loop: the frame when one is due, then the wait.
void Idle(FrameLoop& loop)
{
    if (loop.FrameDue())
    {
        CountingFrameStep();
        loop.FrameDrawn();
    }
    loop.AwaitTick();
}

class FrameLoopTest : public testing::Test
{
protected:
    void SetUp() override { fake = FakeTime(); }

    // A loop whose last tick was at the reading, with a frame due or not.
    std::unique_ptr<FrameLoop> LoopAt(long long lastTick, bool pending)
    {
        const long long now = fake.now;
        const long long step = fake.readingStep;
        fake.now = lastTick;
        fake.readingStep = 0;
        std::unique_ptr<FrameLoop> loop(new FrameLoop(Clock{FakeNow, FakeSleepUntil}));
        if (!pending)
        {
            loop->FrameDrawn();
        }
        fake.now = now;
        fake.readingStep = step;
        return loop;
    }
};

TEST_F(FrameLoopTest, TickTestOnElapsedTime)
{
    struct TickCase
    {
        long long elapsed;
        bool due;
    };
    // 25 ms is exactly the tick and does not count; the first whole millisecond past it does.
    const TickCase cases[] = {{0, false}, {1, false}, {24, false}, {25, false},
                              {26, true}, {27, true}, {5000, true}};
    for (const TickCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.elapsed << " ms");
        fake = FakeTime();
        fake.readingStep = 1;
        fake.now = 1000 + c.elapsed;
        std::unique_ptr<FrameLoop> loop = LoopAt(1000, false);

        Idle(*loop);

        EXPECT_TRUE(fake.frameStarts.empty());
        EXPECT_EQ(c.due, loop->FrameDue());
        if (c.due)
        {
            EXPECT_TRUE(fake.sleeps.empty());
            // The next tick counts from a second reading, one step after the one compared.
            fake.sleepAdvances = false;
            loop->FrameDrawn();
            fake.now = 1000 + c.elapsed + 1 + 25;
            loop->AwaitTick();
            EXPECT_FALSE(loop->FrameDue());
        }
        else
        {
            ASSERT_EQ(1u, fake.sleeps.size());
            EXPECT_EQ(1026, fake.sleeps[0]);
        }
    }
}

TEST_F(FrameLoopTest, PendingFrameIsDrawnAtOnce)
{
    // As at start-up: a frame is pending before any tick has elapsed.
    std::unique_ptr<FrameLoop> loop = LoopAt(0, true);
    Idle(*loop);
    ASSERT_EQ(1u, fake.frameStarts.size());
    EXPECT_EQ(0, fake.frameStarts[0]);
    EXPECT_FALSE(loop->FrameDue());
}

TEST_F(FrameLoopTest, CallsBetweenTicksDrawNothingNew)
{
    // The display callback of an exposed window lands here too.
    fake.sleepAdvances = false;
    std::unique_ptr<FrameLoop> loop = LoopAt(0, true);
    Idle(*loop);
    for (int call = 0; call < 5; call++)
    {
        fake.now += 4;
        Idle(*loop);
    }
    EXPECT_EQ(1u, fake.frameStarts.size());
}

TEST_F(FrameLoopTest, LongStallMakesOnlyOneFrameDue)
{
    std::unique_ptr<FrameLoop> loop = LoopAt(0, true);
    Idle(*loop);
    fake.now = 10000;
    Idle(*loop);
    EXPECT_TRUE(loop->FrameDue());
    Idle(*loop);
    // One frame for the whole stall; the next is measured from when the stall was noticed.
    EXPECT_FALSE(loop->FrameDue());
    ASSERT_EQ(2u, fake.frameStarts.size());
    EXPECT_EQ(10000, fake.frameStarts[1]);
    EXPECT_EQ(10026, fake.sleeps.back());
}

TEST_F(FrameLoopTest, SleepNeverPassesTheEarliestDueMoment)
{
    for (long long now = 500; now <= 525; now++)
    {
        SCOPED_TRACE(now);
        fake = FakeTime();
        fake.now = now;
        std::unique_ptr<FrameLoop> loop = LoopAt(500, false);
        Idle(*loop);
        ASSERT_EQ(1u, fake.sleeps.size());
        EXPECT_EQ(526, fake.sleeps[0]);
        // The moment slept to is already due: waking a millisecond earlier would not be.
        EXPECT_FALSE(loop->FrameDue());
        Idle(*loop);
        EXPECT_TRUE(loop->FrameDue());
    }
}

TEST_F(FrameLoopTest, FramesFollowTheTickOrTheFrameTime)
{
    struct PacingCase
    {
        long long frameCost;
        std::vector<long long> frameStarts;
    };
    // A quick frame waits for the 26 ms tick; a slow one delays the next, which is then drawn
    // as soon as it is noticed, with no catching up.
    const PacingCase cases[] = {
        {0, {0, 26, 52, 78, 104}},  {3, {0, 26, 52, 78, 104}},   {25, {0, 26, 52, 78, 104}},
        {26, {0, 26, 52, 78, 104}}, {40, {0, 40, 80, 120, 160}},
    };
    for (const PacingCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.frameCost << " ms per frame");
        fake = FakeTime();
        fake.frameCost = c.frameCost;
        std::unique_ptr<FrameLoop> loop = LoopAt(0, true);
        while (fake.frameStarts.size() < c.frameStarts.size())
        {
            Idle(*loop);
        }
        EXPECT_EQ(c.frameStarts, fake.frameStarts);
    }
}

TEST_F(FrameLoopTest, UnpacedDrawsOnEveryCallAndNeverWaits)
{
    // A timedemo's pace: no tick test, a frame on every call.
    fake.frameCost = 1;
    std::unique_ptr<FrameLoop> loop = LoopAt(0, true);
    loop->SetUnpaced(true);
    for (int call = 0; call < 4; call++)
    {
        Idle(*loop);
    }
    EXPECT_EQ((std::vector<long long>{0, 1, 2, 3}), fake.frameStarts);
    EXPECT_TRUE(fake.sleeps.empty());
    EXPECT_EQ(4, loop->GetFramesDrawn());
}

TEST_F(FrameLoopTest, PausedDrawsOnlyWhenAskedAndNeverSleeps)
{
    std::unique_ptr<FrameLoop> loop = LoopAt(0, false);
    loop->SetPaused(true);
    fake.now = 5000;
    Idle(*loop);
    EXPECT_TRUE(fake.sleeps.empty());
    // Resumed, the pause is not a late tick: the next frame is a whole tick away.
    loop->SetPaused(false);
    Idle(*loop);
    ASSERT_EQ(1u, fake.frameStarts.size());
    EXPECT_EQ(5026, fake.sleeps.back());
}

// Probes what the frame hands to the scene step.
struct FrameProbe
{
    GLdouble modelView[16];
    GLubyte stencil;
    Pixel colour;
};

FrameProbe probe;

void ProbeFrame()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, probe.modelView);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(320, 240, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &probe.stencil);
    probe.colour = ReadPixel(320, 240);
}

TEST(RenderFrameTest, StartsTheSceneWithTheCameraOnClearedBuffers)
{
    InitGlTestContext();
    struct CameraCase
    {
        double pitch;
        double yaw;
        float distance;
    };
    const CameraCase cases[] = {{75.0, 0.0, -70.0f}, {0.0, 30.0, -20.0f}, {255.0, -45.0, 6.0f}};
    for (const CameraCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pitch << " " << c.yaw << " " << c.distance);
        // Leave rubbish in every buffer and the matrix, as a previous frame might.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearStencil(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClearStencil(0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(5.0f, 6.0f, 7.0f);
        Camera camera;
        camera.Set(c.pitch, c.yaw, c.distance);

        RenderFrame(camera, ProbeFrame);

        EXPECT_EQ(0, probe.stencil);
        EXPECT_EQ(255, probe.colour.r);
        EXPECT_EQ(255, probe.colour.g);
        EXPECT_EQ(255, probe.colour.b);

        // Translation (0, -10, distance), then pitch about x, then yaw about y, applied to
        // column vectors from the right.
        const double p = c.pitch * 3.14159265358979323846 / 180.0;
        const double y = c.yaw * 3.14159265358979323846 / 180.0;
        const double expected[16] = {std::cos(y),
                                     std::sin(p) * std::sin(y),
                                     -std::cos(p) * std::sin(y),
                                     0.0,
                                     0.0,
                                     std::cos(p),
                                     std::sin(p),
                                     0.0,
                                     std::sin(y),
                                     -std::sin(p) * std::cos(y),
                                     std::cos(p) * std::cos(y),
                                     0.0,
                                     0.0,
                                     -10.0,
                                     c.distance,
                                     1.0};
        for (int i = 0; i < 16; i++)
        {
            EXPECT_NEAR(expected[i], probe.modelView[i], 1e-5) << "element " << i;
        }
    }
}

TEST(Clock, CountsRealMillisecondsAndSleepsUntilTheReading)
{
    const long long start = ClockMilliseconds();
    EXPECT_GE(start, 0);
    SleepUntilMilliseconds(start + 30);
    EXPECT_GE(ClockMilliseconds(), start + 30);
    // A reading in the past returns at once rather than waiting for anything.
    SleepUntilMilliseconds(0);
    EXPECT_GE(ClockMilliseconds(), start + 30);
}

} // namespace
