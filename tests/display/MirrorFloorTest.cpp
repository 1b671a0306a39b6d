#include "arena/Arena.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "display/ArenaView.h"
#include "display/LevelModels.h"
#include "match/Level.h"
#include "objects/Wall.h"
#include "support/GameFrame.h"
#include "support/GlTestContext.h"
#include "support/ModelFixtures.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

const Vector3 arenaPosition(0, -5, 0);

// Objects that lighting cannot shade: they reflect nothing and glow a known green, so the mirror
// image has the same colour as the object and every expected pixel can be worked out.
const GLfloat glow[4] = {0.0f, 0.96f, 0.0f, 1.0f};
const GLfloat noGlow[4] = {0.0f, 0.0f, 0.0f, 1.0f};

struct Rgb8
{
    int r;
    int g;
    int b;
};

// 0.04 of the global ambient light on the default ambient material, plus the glow.
const Rgb8 objectColour = {10, 255, 10};
const Rgb8 background = {0, 0, 0};
// The floor at 0.8 over what lies beneath it.
Rgb8 FloorOver(const Rgb8& beneath)
{
    return {static_cast<int>(std::lround(0.8 * 255 + 0.2 * beneath.r)),
            static_cast<int>(std::lround(0.8 * 255 + 0.2 * beneath.g)),
            static_cast<int>(std::lround(0.8 * 255 + 0.2 * beneath.b))};
}

// A 40 by 40 floor, x from -20 to 20 and z from -40 to 0 in the arena's frame, with an upright
// panel standing on it across its right edge and one half buried in it on the left. The camera
// looks down at 30 degrees so that the mirror images show well clear of the panels.
class MirrorFloor : public testing::Test
{
protected:
    MirrorFloor()
        : floorMaterial(MakeMaterial(0.5f, 0.5f, 0.5f, 1.0f)),
          panelMaterial(MakeMaterial(0.0f, 0.0f, 0.0f, 1.0f)),
          floorModel(MakeRectangleModel(floorMaterial.get(), -20, 20, 0, 40)),
          standingModel(MakeRectangleModel(panelMaterial.get(), 10, 30, 0, 10)),
          buriedModel(MakeRectangleModel(panelMaterial.get(), -15, -5, -8, 2)),
          level(arenaPosition, Vector3(0, 1, 0), 0.0, Bounds(-20, 20, -40, 0), 1.0),
          arenaView(models)
    {
        level.Field.AddWall(Wall(Vector3(0, 0, -20), Vector3(0, 0, 1), 0.0, Bounds(), 1.0));
        level.Field.AddWall(Wall(Vector3(0, 0, -20), Vector3(0, 0, 1), 0.0, Bounds(), 1.0));
        models.Floor = floorModel.get();
        models.Walls = {standingModel.get(), buriedModel.get()};
    }

    void SetUp() override
    {
        InitGlTestContext();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
    }

    void TearDown() override
    {
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, noGlow);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glLoadIdentity();
    }

    // One frame as the game renders it, from a camera looking down at 30 degrees; `probe` runs
    // right after the arena's draw, with the camera still on the matrix.
    void RenderFrame(const std::function<void()>& probe)
    {
        static const CameraView view = {30.0, 0.0, -70.0f};
        RenderGameFrame(view,
                        [&]()
                        {
                            arenaView.Draw(level, level.Start);
                            probe();
                        });
    }

    // The pixel on which a point given in the arena's frame appears.
    Pixel PixelAt(const Vector3& point) const
    {
        GLdouble modelView[16];
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Vector3 world = point + arenaPosition;
        GLdouble x = 0.0;
        GLdouble y = 0.0;
        GLdouble z = 0.0;
        gluProject(world.x, world.y, world.z, modelView, projection, viewport, &x, &y, &z);
        return ReadPixel(static_cast<int>(x), static_cast<int>(y));
    }

    std::unique_ptr<Material> floorMaterial;
    std::unique_ptr<Material> panelMaterial;
    std::unique_ptr<ObjList> floorModel;
    std::unique_ptr<ObjList> standingModel;
    std::unique_ptr<ObjList> buriedModel;
    Level level;
    LevelModels models;
    ArenaView arenaView;
};

struct Probe
{
    const char* name;
    Vector3 point; // in the arena's frame
    Rgb8 expected;
};

TEST_F(MirrorFloor, MirrorShowsOnlyThroughTheFloorAndBelowIt)
{
    const Probe probes[] = {
        {"standing panel", Vector3(15, 5, -20), objectColour},
        {"its mirror image, under the floor", Vector3(15, -5, -20), FloorOver(objectColour)},
        {"its mirror image, beyond the floor's edge", Vector3(26, -5, -20), background},
        {"bare floor", Vector3(0, 0, -35), FloorOver(background)},
        {"background in front of the floor", Vector3(0, 0, 10), background},
        {"buried panel, part above the floor", Vector3(-10, 1, -20), objectColour},
        {"buried panel, mirror of that part", Vector3(-10, -1, -20), FloorOver(objectColour)},
        {"buried panel, part under the floor", Vector3(-10, -4, -20), FloorOver(background)},
        // Without the clip plane the buried part would rise here as a mirror image.
        {"above the floor where the buried part mirrors", Vector3(-10, 6, -20),
         FloorOver(background)},
    };
    RenderFrame(
        [&]()
        {
            for (const Probe& probe : probes)
            {
                SCOPED_TRACE(probe.name);
                const Pixel pixel = PixelAt(probe.point);
                EXPECT_NEAR(probe.expected.r, pixel.r, 3);
                EXPECT_NEAR(probe.expected.g, pixel.g, 3);
                EXPECT_NEAR(probe.expected.b, pixel.b, 3);
            }
        });
}

TEST_F(MirrorFloor, LeavesTheStateTheNextFrameExpects)
{
    GLint stackDepthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepthBefore);
    // The first frame's draw starts with blending on, as the render state leaves it.
    glEnable(GL_BLEND);
    RenderFrame(
        [&]()
        {
            EXPECT_EQ(GL_NO_ERROR, glGetError());

            EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
            EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
            // The mirrored pass turns the front face round, and the floor's draws turn culling
            // off.
            EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
            GLint frontFace = 0;
            glGetIntegerv(GL_FRONT_FACE, &frontFace);
            EXPECT_EQ(GL_CCW, frontFace);
            GLboolean colourWrites[4] = {};
            glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
            for (GLboolean write : colourWrites)
            {
                EXPECT_TRUE(write);
            }
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_FLOAT_EQ(1.0f, colour[0]);
            EXPECT_FLOAT_EQ(1.0f, colour[1]);
            EXPECT_FLOAT_EQ(1.0f, colour[2]);
            EXPECT_FLOAT_EQ(0.8f, colour[3]);
            GLint source = 0;
            GLint destination = 0;
            glGetIntegerv(GL_BLEND_SRC, &source);
            glGetIntegerv(GL_BLEND_DST, &destination);
            EXPECT_EQ(GL_SRC_ALPHA, source);
            EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, destination);
            GLint stackDepthAfter = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackDepthAfter);
            EXPECT_EQ(stackDepthBefore, stackDepthAfter);

            // The camera is still on the matrix.
            GLdouble modelView[16];
            glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
            EXPECT_NEAR(-70.0, modelView[14], 1e-5);
            EXPECT_NEAR(-10.0, modelView[13], 1e-5);
        });
}

TEST_F(MirrorFloor, SecondFrameDrawsTheSame)
{
    Pixel first = {};
    Pixel second = {};
    RenderFrame([&]() { first = PixelAt(Vector3(15, -5, -20)); });
    RenderFrame([&]() { second = PixelAt(Vector3(15, -5, -20)); });
    EXPECT_EQ(first.r, second.r);
    EXPECT_EQ(first.g, second.g);
    EXPECT_EQ(first.b, second.b);
}

} // namespace
