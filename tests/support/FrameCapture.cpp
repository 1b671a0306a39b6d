/*
 * Reads the back buffer into a byte vector and compares two such frames pixel by pixel. Both
 * frames must hold windowWidth * windowHeight * 3 bytes, since the comparison indexes them by the
 * window's size.
 */
#include "support/FrameCapture.h"

#include "app/Window.h"

#include <GL/gl.h>

std::vector<unsigned char> CaptureFrame()
{
    std::vector<unsigned char> frame(windowWidth * windowHeight * 3, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, windowWidth, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.data());
    return frame;
}

FrameDifference CompareFrames(const std::vector<unsigned char>& a,
                              const std::vector<unsigned char>& b)
{
    std::vector<bool> differs(windowWidth * windowHeight, false);
    FrameDifference difference;
    for (size_t pixel = 0; pixel < differs.size(); pixel++)
    {
        // Pixel 5 owns bytes 15 to 17, and counts once however many of them differ.
        for (size_t channel = 3 * pixel; channel < 3 * pixel + 3; channel++)
        {
            differs[pixel] = differs[pixel] || a[channel] != b[channel];
        }
        difference.pixels += differs[pixel] ? 1 : 0;
    }
    // Both loops stop one short so that the neighbours exist; the empty check ends this one, as
    // the break leaves only the inner loop.
    for (int y = 0; y + 1 < windowHeight && difference.firstPatch.empty(); y++)
    {
        for (int x = 0; x + 1 < windowWidth; x++)
        {
            const int at = y * windowWidth + x;
            if (differs[at] && differs[at + 1] && differs[at + windowWidth] &&
                differs[at + windowWidth + 1])
            {
                difference.firstPatch = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                break;
            }
        }
    }
    return difference;
}
