#include "app/FrameLoop.h"
#include "app/Camera.h"
#include "app/Clock.h"
#include "support/GlTestContext.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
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

class FrameLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        savedClock = gameClock;
        savedStep = frameStep;
        gameClock = Clock{FakeNow, FakeSleepUntil};
        frameStep = CountingFrameStep;
        fake = FakeTime();
        redrawPending = false;
        lastTick = 0;
    }

    void TearDown() override
    {
        gameClock = savedClock;
        frameStep = savedStep;
        beforeFrame = NothingBeforeFrame;
        unpaced = false;
        redrawPending = true;
    }

    Clock savedClock = {};
    void (*savedStep)() = nullptr;
};

TEST_F(FrameLoop, TickTestOnElapsedTime)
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
        lastTick = 1000;
        redrawPending = false;
        fake.now = lastTick + c.elapsed;

        IdleTick();

        EXPECT_TRUE(fake.frameStarts.empty());
        EXPECT_EQ(c.due, redrawPending);
        if (c.due)
        {
            // Taken from a second reading, one step after the one the test compared.
            EXPECT_EQ(1000 + c.elapsed + 1, lastTick);
            EXPECT_TRUE(fake.sleeps.empty());
        }
        else
        {
            EXPECT_EQ(1000, lastTick);
            ASSERT_EQ(1u, fake.sleeps.size());
            EXPECT_EQ(1026, fake.sleeps[0]);
        }
    }
}

TEST_F(FrameLoop, PendingFrameIsDrawnAtOnce)
{
    // As at start-up: a frame is pending before any tick has elapsed.
    redrawPending = true;
    fake.now = 0;
    IdleTick();
    ASSERT_EQ(1u, fake.frameStarts.size());
    EXPECT_EQ(0, fake.frameStarts[0]);
    EXPECT_FALSE(redrawPending);
}

TEST_F(FrameLoop, CallsBetweenTicksDrawNothingNew)
{
    // The display callback of an exposed window lands here too.
    fake.sleepAdvances = false;
    redrawPending = true;
    IdleTick();
    for (int call = 0; call < 5; call++)
    {
        fake.now += 4;
        IdleTick();
    }
    EXPECT_EQ(1u, fake.frameStarts.size());
}

TEST_F(FrameLoop, LongStallMakesOnlyOneFrameDue)
{
    redrawPending = true;
    IdleTick();
    fake.now = 10000;
    IdleTick();
    EXPECT_TRUE(redrawPending);
    EXPECT_EQ(10000, lastTick);
    IdleTick();
    // One frame for the whole stall; the next is measured from when the stall was noticed.
    EXPECT_FALSE(redrawPending);
    ASSERT_EQ(2u, fake.frameStarts.size());
    EXPECT_EQ(10000, fake.frameStarts[1]);
    EXPECT_EQ(10026, fake.sleeps.back());
}

TEST_F(FrameLoop, SleepNeverPassesTheEarliestDueMoment)
{
    lastTick = 500;
    for (long long now = 500; now <= 525; now++)
    {
        SCOPED_TRACE(now);
        fake = FakeTime();
        fake.now = now;
        redrawPending = false;
        IdleTick();
        ASSERT_EQ(1u, fake.sleeps.size());
        EXPECT_EQ(526, fake.sleeps[0]);
        // The moment slept to is already due: waking a millisecond earlier would not be.
        EXPECT_FALSE(redrawPending);
        IdleTick();
        EXPECT_TRUE(redrawPending);
        lastTick = 500;
    }
}

TEST_F(FrameLoop, FramesFollowTheTickOrTheFrameTime)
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
        lastTick = 0;
        redrawPending = true;
        while (fake.frameStarts.size() < c.frameStarts.size())
        {
            IdleTick();
        }
        EXPECT_EQ(c.frameStarts, fake.frameStarts);
    }
}

std::vector<long long> framesBeforeSteps;

void NoteFrameCount()
{
    framesBeforeSteps.push_back(framesDrawn);
    // Runs before the step: it has not seen this frame yet.
    EXPECT_EQ(framesBeforeSteps.size() - 1, fake.frameStarts.size());
}

TEST_F(FrameLoop, UnpacedDrawsOnEveryCallAndNeverWaits)
{
    // A timedemo's pace: no tick test, and the frame before each step sees the count so far.
    unpaced = true;
    beforeFrame = NoteFrameCount;
    framesBeforeSteps.clear();
    fake.frameCost = 1;
    const long long first = framesDrawn;
    for (int call = 0; call < 4; call++)
    {
        IdleTick();
    }
    EXPECT_EQ((std::vector<long long>{0, 1, 2, 3}), fake.frameStarts);
    EXPECT_TRUE(fake.sleeps.empty());
    EXPECT_EQ((std::vector<long long>{first, first + 1, first + 2, first + 3}), framesBeforeSteps);
    EXPECT_EQ(first + 4, framesDrawn);
}

// Probes what the frame hands to the scene step.
struct FrameProbe
{
    GLdouble modelView[16];
    GLubyte stencil;
    Pixel colour;
};

FrameProbe probe;

void ProbingFrameStep()
{
    glGetDoublev(GL_MODELVIEW_MATRIX, probe.modelView);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(320, 240, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &probe.stencil);
    probe.colour = ReadPixel(320, 240);
}

class RenderFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        savedStep = frameStep;
        frameStep = ProbingFrameStep;
    }

    void TearDown() override
    {
        frameStep = savedStep;
        cameraPitch = 75.0;
        cameraYaw = 0.0;
        cameraDistance = -70.0f;
        redrawPending = true;
    }

    void (*savedStep)() = nullptr;
};

TEST_F(RenderFrameTest, StartsTheSceneStepWithTheCameraOnClearedBuffers)
{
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
        cameraPitch = c.pitch;
        cameraYaw = c.yaw;
        cameraDistance = c.distance;
        redrawPending = true;

        RenderFrame();

        EXPECT_FALSE(redrawPending);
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
