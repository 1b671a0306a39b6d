/*
 * Compares text drawn from the picture in data/font.bmp with text drawn by GLUT's own bitmap font,
 * pixel by pixel. One test draws the same lines both ways between BeginWindowPixels and
 * EndWindowPixels, which give both frames the same GL state, so that a difference points to the
 * glyphs. Another hands the atlas a picture of the wrong size and expects it to be refused. The
 * last draws a whole Hud twice, first with the data root at an empty folder and then at the real
 * data.
 */
#include "display/GlyphAtlas.h"
#include "assets/FilePath.h"
#include "display/Hud.h"
#include "support/FrameCapture.h"
#include "support/GameViews.h"
#include "support/GlTestContext.h"
#include "support/TempFolder.h"

#include <GL/freeglut.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

void* const toolkitFont = GLUT_BITMAP_HELVETICA_18;
const int firstPrintable = 32;
const int lastPrintable = 126;
const int glyphsPerLine = 32;
const int lineLeft = 7;
const int firstBaseline = 400;
const int lineSpacing = 40;

std::string DataRoot()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return root != nullptr ? root : ".";
}

// Every printable character, a line of them at a time, so each glyph also starts where the
// advances of all before it put it.
std::vector<std::string> PrintableLines()
{
    // Starting with one empty line makes back() valid at once. The 95 characters from 32 to 126
    // come out as lines of 32, 32 and 31.
    std::vector<std::string> lines(1);
    for (int c = firstPrintable; c <= lastPrintable; c++)
    {
        if (lines.back().size() == glyphsPerLine)
        {
            lines.emplace_back();
        }
        lines.back() += static_cast<char>(c);
    }
    return lines;
}

// Makes one unit one pixel of the 640 x 480 window, with the origin at its lower left, and saves
// the enable flags and both matrices first. EndWindowPixels must follow, or the stacks stay
// pushed. Text is placed after this call, since glRasterPos takes the colour and matrices current
// at that moment.
void BeginWindowPixels()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 640.0, 0.0, 480.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(0.1f, 0.1f, 0.1f);
}

// Reads the frame, then undoes BeginWindowPixels. The modelview matrix is the current one here, so
// it is popped first, then the projection, and the mode ends on modelview again.
std::vector<unsigned char> EndWindowPixels()
{
    std::vector<unsigned char> frame = CaptureFrame();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    return frame;
}

TEST(GlyphAtlas, DrawsEveryPrintableGlyphAsTheToolkitsBitmapFont)
{
    InitGlTestContext();
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Load((DataRoot() + "/data/font.bmp").c_str()));
    const std::vector<std::string> lines = PrintableLines();

    for (int c = firstPrintable; c <= lastPrintable; c++)
    {
        const std::string glyph(1, static_cast<char>(c));
        EXPECT_EQ(glutBitmapWidth(toolkitFont, c), atlas.Width(glyph.c_str())) << glyph;
    }

    BeginWindowPixels();
    for (size_t i = 0; i < lines.size(); i++)
    {
        glRasterPos2i(lineLeft, firstBaseline - static_cast<int>(i) * lineSpacing);
        glutBitmapString(toolkitFont, reinterpret_cast<const unsigned char*>(lines[i].c_str()));
    }
    const std::vector<unsigned char> toolkit = EndWindowPixels();

    BeginWindowPixels();
    atlas.Begin();
    for (size_t i = 0; i < lines.size(); i++)
    {
        atlas.DrawString(lines[i].c_str(), lineLeft,
                         firstBaseline - static_cast<int>(i) * lineSpacing);
    }
    atlas.End();
    const std::vector<unsigned char> font = EndWindowPixels();

    const FrameDifference difference = CompareFrames(toolkit, font);
    EXPECT_EQ(0, difference.pixels) << difference.firstPatch;
}

TEST(GlyphAtlas, RefusesAPictureOfAnotherSize)
{
    InitGlTestContext();
    // The literals below that hold zero bytes are given with their lengths, as a std::string made
    // from a plain C string would end at the first zero.
    TempFolder folder;
    // A 2 x 2 picture, the smallest the reader takes.
    const std::string picture = std::string("BM") + std::string(8, '\0') +
                                std::string("\x36\0\0\0", 4) +
                                std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 16) +
                                std::string(24, '\0') + std::string(16, '\xff');
    GlyphAtlas atlas;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(atlas.Load(folder.Write("small.bmp", picture).c_str()));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("not a 256 x 256 font, not read!"));
    EXPECT_FALSE(atlas.IsBuilt());
}

class HudText : public GameSceneTest
{
protected:
    std::vector<unsigned char> Drawn(Hud& hud)
    {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        hud.Prepare(640, 480);
        hud.Draw(640, 480, 0);
        return CaptureFrame();
    }
};

// With its own font the display reads as it did with the toolkit's glyphs drawn one by one: the
// same pixels, with text measured for placing (right-aligned, centred) the same way.
TEST_F(HudText, ReadsAsWithTheToolkitsGlyphs)
{
    struct Case
    {
        const char* name;
        bool help;
        const char* notice;
    };
    const Case cases[] = {
        {"names, hit points, hint and a notice", false, "Sound off: press S to hear it again"},
        {"the controls over it", true, ""},
    };
    TempFolder noFont;
    for (const Case& c : cases)
    {
        // Each run gets a Hud of its own, so nothing one of them has read or built is carried into
        // the other. The data root has to be switched before the Hud is drawn.
        Hud shown[2];
        std::vector<unsigned char> frames[2];
        for (int withFont = 0; withFont < 2; withFont++)
        {
            Hud& hud = shown[withFont];
            hud.Start(scene->GetLevel().Start);
            hud.SetHelp({"Rover 1: A D turn, W S drive, Q fire", "Esc: quit  ~ ` {|} @#$%^&*()"});
            if (c.help)
            {
                hud.ToggleHelp();
            }
            hud.Notify(c.notice, 0);
            SetDataRoot(withFont ? DataRoot() : noFont.Path(""));
            // Whatever the drawing prints is caught and dropped, to keep it out of the test's
            // output.
            testing::internal::CaptureStdout();
            frames[withFont] = Drawn(hud);
            testing::internal::GetCapturedStdout();
            SetDataRoot("");
        }
        const FrameDifference difference = CompareFrames(frames[0], frames[1]);
        EXPECT_EQ(0, difference.pixels) << c.name << ": " << difference.firstPatch;
    }
}

} // namespace
