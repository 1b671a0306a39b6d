#include "display/ArenaView.h"
#include "support/FrameCapture.h"
#include "support/GameViews.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{

const CameraView opening = {75.0, 0.0, -70.0};
// The marks' colours as the frame holds them, by the rover that fired: core, then outline.
const std::array<unsigned char, 3> cores[2] = {{140, 178, 255}, {255, 140, 115}};
const std::array<unsigned char, 3> outlines[2] = {{13, 13, 102}, {102, 8, 8}};
// Half the outline's side, and a pixel for the rounding of its place: a bullet's model is smaller.
const int markReach = 4;
const int width = 640;
const int height = 480;

class BulletMarks : public GameSceneTest
{
protected:
    std::vector<unsigned char> Frame(const MatchState& state, bool marked)
    {
        ArenaView& view = scene->GetView();
        std::vector<unsigned char> frame;
        // Each after one like it, as in the game, where a frame starts from the state the one
        // before left.
        RenderGameFrame(opening,
                        [&]()
                        {
                            view.SetBulletMarks(marked);
                            view.Draw(scene->GetLevel(), state);
                        });
        RenderGameFrame(opening,
                        [&]()
                        {
                            view.SetBulletMarks(marked);
                            view.Draw(scene->GetLevel(), state);
                            frame = CaptureFrame();
                        });
        view.SetBulletMarks(false);
        return frame;
    }
};

bool Is(const std::vector<unsigned char>& frame, int x, int y,
        const std::array<unsigned char, 3>& colour)
{
    const unsigned char* pixel = &frame[3 * (y * width + x)];
    return std::equal(colour.begin(), colour.end(), pixel);
}

int Count(const std::vector<unsigned char>& frame, const std::array<unsigned char, 3>& colour)
{
    int count = 0;
    for (int y = 0; y < height; y++)
    {
        for (int x = 0; x < width; x++)
        {
            count += Is(frame, x, y, colour) ? 1 : 0;
        }
    }
    return count;
}

// The bullets of both rovers in flight: the plain picture keeps their models alone, and the marked
// one draws a core in each rover's colour inside a dark outline in their place, changing nothing
// farther off.
TEST_F(BulletMarks, ACoreInsideAnOutlineInTheRoversColourAndNothingElse)
{
    const MatchState state = BusyState(scene->GetLevel());
    const std::vector<unsigned char> plain = Frame(state, false);
    const std::vector<unsigned char> marked = Frame(state, true);
    std::vector<bool> nearMark(width * height, false);
    for (int rover = 0; rover < 2; rover++)
    {
        EXPECT_EQ(0, Count(plain, cores[rover])) << rover;
        EXPECT_EQ(0, Count(plain, outlines[rover])) << rover;
        const int core = Count(marked, cores[rover]);
        const int outline = Count(marked, outlines[rover]);
        // A mark is 3 pixels across inside 7: far more outline than core, however they overlap.
        EXPECT_GE(core, 9) << rover;
        EXPECT_GE(outline, 2 * core) << rover;
        for (int y = 0; y < height; y++)
        {
            for (int x = 0; x < width; x++)
            {
                if (!Is(marked, x, y, cores[rover]) && !Is(marked, x, y, outlines[rover]))
                {
                    continue;
                }
                for (int dy = -markReach; dy <= markReach; dy++)
                {
                    for (int dx = -markReach; dx <= markReach; dx++)
                    {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && nx < width && ny >= 0 && ny < height)
                        {
                            nearMark[ny * width + nx] = true;
                        }
                    }
                }
                // Every core pixel sits inside its outline.
                if (Is(marked, x, y, cores[rover]))
                {
                    bool ringed = false;
                    for (int dx : {-3, -2, 2, 3})
                    {
                        ringed = ringed || (x + dx >= 0 && x + dx < width &&
                                            Is(marked, x + dx, y, outlines[rover]));
                    }
                    EXPECT_TRUE(ringed) << rover << " at " << x << "," << y;
                }
            }
        }
    }
    int elsewhere = 0;
    for (int i = 0; i < width * height; i++)
    {
        const bool same = std::equal(&plain[3 * i], &plain[3 * i + 3], &marked[3 * i]);
        elsewhere += !same && !nearMark[i] ? 1 : 0;
    }
    EXPECT_EQ(0, elsewhere);
}

} // namespace
