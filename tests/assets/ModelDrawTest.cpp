/*
 * Draws small models and uploads small pictures in a real GL context, then reads back pixels,
 * stencil bits and GL state. The model tests write a DXF text to a temporary folder, load it
 * through LoadDxfModel and draw the result in a fixed view where positions and colours can be
 * computed by hand. The texture tests call LoadTexture directly on a texture they have bound. GL
 * state outlives a single test, so both fixtures put back what they change and end by checking
 * that no GL error is pending.
 */
#include "AssetFixtures.h"
#include "LegacyDxfReader.h"
#include "assets/DxfReader.h"
#include "assets/Image.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "assets/Texture.h"
#include "support/GlTestContext.h"
#include "support/TempFolder.h"

#include <GL/gl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

// A square from -1 to 1 facing the viewer once turned into the scene's frame.
const double facingViewerDxf[12] = {-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1};
// The same square written in the scene's frame, as a game plane is.
const double facingViewerScene[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
// Texture coordinates in the order of the square's corners: bottom left, bottom right, top right,
// top left. The picture's first row thus lands on the lower edge.
const double wholePicture[8] = {0, 0, 1, 0, 1, 1, 0, 1};

// The three channels differ, so a swapped channel changes the result. With specular black, only
// the ambient and diffuse terms are left to compute.
const float diffuse[4] = {0.6f, 0.2f, 0.4f, 1.0f};
const float noSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Window pixels of the square's centre and of its four quarters, with the view from -2 to 2.
const int centreX = 320;
// The 640 by 480 window shows 4 units each way, 160 pixels per unit across and 120 up. The square
// therefore covers x 160 to 480 and y 120 to 360, and the quarter points lie half a unit from the
// centre: 320 - 80 = 240 and 240 - 60 = 180.
const int centreY = 240;
const int leftX = 240;
const int rightX = 400;
const int bottomY = 180;
const int topY = 300;

// Draws in an orthographic view of -2 to 2 with the light straight from the viewer, so a lit
// colour can be worked out by hand.
class ModelDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        // Must be read before the light is moved below, or TearDown would restore the test's own
        // light.
        glGetLightfv(GL_LIGHT0, GL_POSITION, SavedLightPosition);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(-2, 2, -2, 2, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // The zero fourth component makes this a direction instead of a point. GL transforms it by
        // the current modelview matrix, so it is set while that is the identity; it then runs
        // along the square's normal and the diffuse factor is 1.
        const GLfloat fromViewer[] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, fromViewer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override
    {
        // The saved position is in eye coordinates, so it goes back under the identity.
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, SavedLightPosition);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glBindTexture(GL_TEXTURE_2D, 0);
        // Reports an error raised anywhere in the test, and reading it clears the flag so that it
        // isn't blamed on the next test.
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }

    // Every model text used by this fixture is first checked against the legacy reading. That
    // happens outside the capture, so Console holds only what LoadDxfModel printed. The caller
    // owns the returned model, while its material belongs to the fixture and outlives models held
    // in the test body.
    std::unique_ptr<ObjList> Load(const std::string& text)
    {
        ExpectLegacyReading(text);
        testing::internal::CaptureStdout();
        ObjList* model = LoadDxfModel(Folder.Write("model.dxf", text).c_str(), &ModelMaterial);
        Console = testing::internal::GetCapturedStdout();
        EXPECT_NE(nullptr, model);
        return std::unique_ptr<ObjList>(model);
    }

    // The texture header has to come first, since the reader recognises a textured model by its
    // first line. The whole text holds one entity.
    std::string PictureModel(const std::string& pictureName, const std::string& entity,
                             const double corners[12])
    {
        return DxfTextureHeader(pictureName, wholePicture) + dxfSectionStart +
               DxfEntity(entity, corners) + dxfSectionEnd;
    }

    TempFolder Folder;
    Material ModelMaterial{diffuse, noSpecular};
    std::string Console;
    GLfloat SavedLightPosition[4] = {};
};

void ExpectColour(const Pixel& actual, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(r, actual.r, tolerance);
    EXPECT_NEAR(g, actual.g, tolerance);
    EXPECT_NEAR(b, actual.b, tolerance);
}

void ExpectBackground(const Pixel& actual)
{
    ExpectColour(actual, 255, 255, 255, 0);
}

// Full diffuse light on the face, plus the default ambient light (0.2) on the default ambient
// material colour (0.2).
int LitChannel(float diffuseChannel)
{
    // Adding 0.5 before the cast rounds to the nearest value. The diffuse channels 0.6, 0.2 and
    // 0.4 give 163, 61 and 112, all far from the white background.
    return static_cast<int>((0.04f + diffuseChannel) * 255.0f + 0.5f);
}

TEST_F(ModelDrawTest, FaceIsDrawnInItsLitMaterial)
{
    const std::unique_ptr<ObjList> model =
        Load(dxfSectionStart + DxfEntity("3DFACE", facingViewerDxf) + dxfSectionEnd);
    ASSERT_EQ(4, model->GetVertexCount());
    EXPECT_FALSE(model->IsTextured());
    model->Draw();

    const int corners[][2] = {{centreX, centreY}, {leftX, bottomY}, {rightX, topY}};
    for (const auto& at : corners)
    {
        ExpectColour(ReadPixel(at[0], at[1]), LitChannel(diffuse[0]), LitChannel(diffuse[1]),
                     LitChannel(diffuse[2]), 3);
    }
    // The square ends at -1 and 1; the view reaches -2 and 2.
    ExpectBackground(ReadPixel(100, centreY));
    // Pixel 400 is (400 - 240) / 120 = 1.33 units up, just beyond the square's edge at 1, as x 100
    // is at -1.375.
    ExpectBackground(ReadPixel(centreX, 400));
    GLfloat drawnDiffuse[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, drawnDiffuse);
    EXPECT_FLOAT_EQ(diffuse[0], drawnDiffuse[0]);
}

TEST_F(ModelDrawTest, ModelWithoutFacesDrawsNothing)
{
    const std::unique_ptr<ObjList> model = Load(dxfSectionStart + std::string(dxfSectionEnd));
    EXPECT_EQ(0, model->GetVertexCount());
    model->Draw();
    ExpectBackground(ReadPixel(centreX, centreY));
    // The material is expected to be in place even though there is no vertex to draw with it.
    GLfloat drawnDiffuse[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, drawnDiffuse);
    EXPECT_FLOAT_EQ(diffuse[2], drawnDiffuse[2]);
}

// Red and green below, blue and yellow above: four different colours, so a flipped or mirrored
// picture can't pass.
const std::vector<Rgb> quarterColours = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}; // bottom row first

TEST_F(ModelDrawTest, GamePlaneShowsItsTexels)
{
    const std::string picture = Folder.Write("p.bmp", BmpFile(2, 2, quarterColours, 2));
    // The reader cuts the name line at 38 characters. A longer temporary path would name some
    // other file, and the test would fail for a reason unrelated to drawing.
    ASSERT_LE(picture.size(), 38u) << "the picture's name must fit its header line";
    const std::unique_ptr<ObjList> model =
        Load(PictureModel(picture, "GAMEPLANE", facingViewerScene));
    EXPECT_EQ("numRows,numCols = 2,2\n", Console);
    ASSERT_TRUE(model->IsTextured());
    EXPECT_TRUE(glIsTexture(model->GetTextureId()));
    model->Draw();

    // Listed in the order of quarterColours. A quarter's centre has texture coordinates of 0.25 or
    // 0.75, the middle of a texel in a picture two wide, so nearest filtering gives one pure
    // colour. The texel is expected unchanged, without any lighting.
    const int quarters[][2] = {{leftX, bottomY}, {rightX, bottomY}, {leftX, topY}, {rightX, topY}};
    for (int i = 0; i < 4; i++)
    {
        SCOPED_TRACE(i);
        const Rgb& texel = quarterColours[i];
        ExpectColour(ReadPixel(quarters[i][0], quarters[i][1]), texel.r, texel.g, texel.b, 1);
    }
    ExpectBackground(ReadPixel(100, centreY));
    // Texturing left on would carry over into the next untextured model.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
}

TEST_F(ModelDrawTest, OnlyAGamePlaneUnderTheHeaderIsTextured)
{
    const std::string picture = Folder.Write("p.bmp", BmpFile(2, 2, quarterColours, 2));
    struct Case
    {
        const char* name;
        std::string text;
        bool pictureUploaded;
    };
    // The two conditions are split: first a header without a game plane, then a game plane without
    // a header. The picture is uploaded in the first case although the model doesn't use it.
    const Case cases[] = {
        {"faces under the header", PictureModel(picture, "3DFACE", facingViewerDxf), true},
        {"game plane without the header",
         dxfSectionStart + DxfEntity("GAMEPLANE", facingViewerScene) + dxfSectionEnd, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from no texture, so a binding found after the load must come from the load
        // itself. If none was made, the width is asked of the default texture, which has no image
        // and gives 0.
        glBindTexture(GL_TEXTURE_2D, 0);
        const std::unique_ptr<ObjList> model = Load(c.text);
        EXPECT_FALSE(model->IsTextured());
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(c.pictureUploaded, bound != 0);
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(c.pictureUploaded ? 2 : 0, width);

        // Both cases draw the same square, so without this the second could be judged by pixels
        // left from the first.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model->Draw();
        ExpectColour(ReadPixel(centreX, centreY), LitChannel(diffuse[0]), LitChannel(diffuse[1]),
                     LitChannel(diffuse[2]), 3);
    }
}

TEST_F(ModelDrawTest, UntexturedDrawLeavesTextureStateAlone)
{
    const std::unique_ptr<ObjList> model =
        Load(dxfSectionStart + DxfEntity("3DFACE", facingViewerDxf) + dxfSectionEnd);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // While the array is enabled, GL reads a pair of coordinates for every vertex drawn. Eight
    // floats cover the face's four vertices, and the array is disabled again before they go out of
    // scope.
    const GLfloat coords[8] = {};
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    model->Draw();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

// The stencil bits a draw sets over the whole window, with colour and depth left alone.
std::vector<unsigned char> StencilCoverage(const ObjList& model, bool shapeOnly)
{
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    // The stencil test passes every fragment, and those that also pass the depth test write a 1.
    // Pixels not drawn keep the 0 from the clear, so the bytes can simply be added up to count the
    // covered pixels.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    if (shapeOnly)
    {
        model.DrawShape();
    }
    else
    {
        model.Draw();
    }
    glDisable(GL_STENCIL_TEST);
    // Colour writes must be back on before returning, or later draws and clears would leave the
    // window unchanged.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    std::vector<unsigned char> stencil(640 * 480);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
    return stencil;
}

TEST_F(ModelDrawTest, ShapeCoversWhatTheDrawCovers)
{
    const std::string picture = Folder.Write("p.bmp", BmpFile(2, 2, quarterColours, 2));
    const std::unique_ptr<ObjList> textured =
        Load(PictureModel(picture, "GAMEPLANE", facingViewerScene));
    const std::unique_ptr<ObjList> plain =
        Load(dxfSectionStart + DxfEntity("3DFACE", facingViewerDxf) + dxfSectionEnd);
    // Drawn first so that a shape drawn with the arrays it leaves behind would show.
    const std::unique_ptr<ObjList> empty = Load(dxfSectionStart + std::string(dxfSectionEnd));
    for (const ObjList* model : {textured.get(), plain.get()})
    {
        SCOPED_TRACE(model->IsTextured() ? "textured game plane" : "untextured face");
        const std::vector<unsigned char> drawn = StencilCoverage(*model, false);
        // Makes the empty model's arrays the current ones, so DrawShape gives the right shape only
        // if it sets its own.
        empty->Draw();
        const std::vector<unsigned char> shape = StencilCoverage(*model, true);
        long long covered = 0;
        for (unsigned char bit : shape)
        {
            covered += bit;
        }
        // The square spans half the view each way: a quarter of the window.
        EXPECT_EQ(640 * 480 / 4, covered);
        // Equal totals could hide a shifted shape, so the two coverages are compared pixel by
        // pixel.
        EXPECT_TRUE(drawn == shape);
        GLvoid* normals = nullptr;
        glGetPointerv(GL_NORMAL_ARRAY_POINTER, &normals);
        // The normal pointer must be the drawn model's again, not the one the empty model's draw
        // left current.
        EXPECT_EQ(model->GetNormalArray(), normals);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    }
}

// LoadTexture works on whatever texture is bound, so each test gets a new name, bound and without
// an image. The query helpers read the same binding and are valid only while Name stays bound.
class TextureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        glGenTextures(1, &Name);
        glBindTexture(GL_TEXTURE_2D, Name);
        // Upset the unpack state the upload depends on.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    }

    void TearDown() override
    {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &Name);
        // 4 is GL's initial alignment, which other uploads may count on.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        EXPECT_EQ(GL_NO_ERROR, glGetError());
    }

    GLint Parameter(GLenum name) const
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    // Gives 0 for a level without an image, which is how the tests recognise an empty texture.
    GLint LevelSize(int level, GLenum side) const
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, side, &value);
        return value;
    }

    // Repeat is what GL starts with, but both filters differ from its defaults, so they show that
    // the loader set them.
    void ExpectParameters() const
    {
        EXPECT_EQ(GL_REPEAT, Parameter(GL_TEXTURE_WRAP_S));
        EXPECT_EQ(GL_REPEAT, Parameter(GL_TEXTURE_WRAP_T));
        EXPECT_EQ(GL_NEAREST, Parameter(GL_TEXTURE_MAG_FILTER));
        EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, Parameter(GL_TEXTURE_MIN_FILTER));
    }

    TempFolder Folder;
    GLuint Name = 0;
};

TEST_F(TextureTest, LevelZeroIsThePicture)
{
    // Rows of 12 bytes: under the alignment of 8 left by SetUp they would be read 16 apart.
    const int width = 4;
    const int height = 2;
    std::vector<Rgb> pixels;
    for (int i = 0; i < width * height; i++)
    {
        // With i up to 7 the channels reach at most 210, 255 and 50, so no value wraps round in a
        // byte.
        pixels.push_back({static_cast<unsigned char>(30 * i), static_cast<unsigned char>(255 - i),
                          static_cast<unsigned char>(7 * i + 1)});
    }
    const std::string picture = Folder.Write("level.bmp", BmpFile(width, height, pixels, 0));
    testing::internal::CaptureStdout();
    LoadTexture(picture.c_str());
    EXPECT_EQ("numRows,numCols = 2,4\n", testing::internal::GetCapturedStdout());

    ExpectParameters();
    ASSERT_EQ(width, LevelSize(0, GL_TEXTURE_WIDTH));
    ASSERT_EQ(height, LevelSize(0, GL_TEXTURE_HEIGHT));
    // The minifying filter chosen by the loader needs a full chain of levels, here 4 by 2, then 2
    // by 1, then 1 by 1.
    EXPECT_EQ(2, LevelSize(1, GL_TEXTURE_WIDTH));
    EXPECT_EQ(1, LevelSize(2, GL_TEXTURE_WIDTH));

    std::vector<Rgb> uploaded(pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
    for (size_t i = 0; i < pixels.size(); i++)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixels[i].r, uploaded[i].r);
        EXPECT_EQ(pixels[i].g, uploaded[i].g);
        EXPECT_EQ(pixels[i].b, uploaded[i].b);
    }
    // The loader leaves the alignment at 1 and doesn't restore the 8 it found, so later uploads in
    // the same context start from that.
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(1, alignment);
}

TEST_F(TextureTest, UnreadablePictureLeavesTheTextureEmpty)
{
    // The three files fail in different ways: one can't be opened, one has the wrong depth and one
    // has no width. They can share a texture because none of them uploads an image.
    const std::string files[] = {Folder.Path("missing.bmp"),
                                 Folder.Write("eight.bmp", BmpHeader(2, 2, 8)),
                                 Folder.Write("zero.bmp", BmpHeader(0, 2, 24))};
    for (const std::string& file : files)
    {
        SCOPED_TRACE(file);
        testing::internal::CaptureStdout();
        LoadTexture(file.c_str());
        EXPECT_NE("", testing::internal::GetCapturedStdout());
        // The wrapping and filter settings are expected even when no picture could be read.
        ExpectParameters();
        EXPECT_EQ(0, LevelSize(0, GL_TEXTURE_WIDTH));
    }
}

} // namespace
