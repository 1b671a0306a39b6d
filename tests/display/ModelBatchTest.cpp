#include "display/ModelBatch.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "display/DrawPlaced.h"
#include "objects/Bullet.h"
#include "support/FrameCapture.h"
#include "support/GlTestContext.h"
#include "support/ModelFixtures.h"
#include "support/SceneFixtures.h"

#include <GL/gl.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The two ways place the same faces along different arithmetic, so an edge may round to the other
// side now and then; a wrong turn, tilt or normal would differ in patches.
const int roundedPixelsAllowed = 16;

struct Placement
{
    Vector3 position;
    Vector3 facing;
    double tilt;
};

// The facings include the half turn onto -z, which SceneObject spells out, and tilts both ways.
const Placement placements[] = {
    {Vector3(0, 0, 0), Vector3(0, 0, 1), 0.0},
    {Vector3(-7, 3, 0), Vector3(1, 0, 0), 0.0},
    {Vector3(6, -3, 2), Vector3(1, 0, 1), 30.0},
    {Vector3(3, 5, -4), Vector3(0, 0, -1), -45.0},
    {Vector3(-5, -4, 3), Vector3(0.3, 0.8, -0.5), 70.0},
    {Vector3(8, 4, -2), Vector3(-1, 0, 0.2), 10.0},
};

// The game's explosion and bullet models, spiky and round, in two colours, and the bullet again
// with its corners shared, as the game draws it; objects take them in turn. The camera looks down
// -z from 18 units, where a model spans dozens of pixels.
class ModelBatchDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        InitGlTestContext();
        const char* root = std::getenv("ZARNOK_ROOT");
        const std::string data = std::string(root != nullptr ? root : ".") + "/data/";
        materials.emplace_back(MakeMaterial(1.0f, 0.6f, 0.2f, 1.0f));
        materials.emplace_back(MakeMaterial(0.2f, 0.6f, 1.0f, 1.0f));
        models.emplace_back(
            LoadDxfModel((data + "vulcanbulletexplosion.dxf").c_str(), materials[0].get()));
        models.emplace_back(LoadDxfModel((data + "vulcanbullet.dxf").c_str(), materials[1].get()));
        ASSERT_NE(nullptr, models[0]);
        ASSERT_NE(nullptr, models[1]);
        models.emplace_back(LoadDxfModel((data + "vulcanbullet.dxf").c_str(), materials[1].get()));
        ASSERT_NE(nullptr, models[2]);
        models[2]->ShareCorners();
        for (const Placement& placement : placements)
        {
            objectModels.push_back(models[objects.size() % models.size()].get());
            objects.push_back(MakeBullet(placement.position, Vector3()));
            objects.back().SetFacing(placement.facing, true);
            objects.back().SetTilt(placement.tilt);
        }
    }

    void TearDown() override { glLoadIdentity(); }

    static void StartFrame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -18.0f);
    }

    std::vector<unsigned char> DrawnOneByOne(size_t count)
    {
        StartFrame();
        for (size_t i = 0; i < count; i++)
        {
            DrawPlaced(objects[i], *objectModels[i]);
        }
        return CaptureFrame();
    }

    std::vector<unsigned char> DrawnTogether(ModelBatch& batch, size_t count)
    {
        StartFrame();
        batch.Clear();
        for (size_t i = 0; i < count; i++)
        {
            batch.Add(objects[i], *objectModels[i]);
        }
        batch.Draw();
        return CaptureFrame();
    }

    static void ExpectAlike(const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b)
    {
        const FrameDifference difference = CompareFrames(a, b);
        EXPECT_LE(difference.pixels, roundedPixelsAllowed);
        EXPECT_EQ("", difference.firstPatch) << "a patch of differing pixels";
    }

    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<ObjList>> models;
    std::vector<Bullet> objects;
    std::vector<const ObjList*> objectModels;
};

TEST_F(ModelBatchDraw, DrawsEveryObjectAsItsOwnDrawDoes)
{
    ModelBatch batch;
    const std::vector<unsigned char> alone = DrawnOneByOne(objects.size());
    ExpectAlike(alone, DrawnTogether(batch, objects.size()));
    // The scene is not empty: the comparison above would pass on two blank frames.
    EXPECT_GT(CompareFrames(alone, DrawnOneByOne(0)).pixels, 1000);
}

TEST_F(ModelBatchDraw, ClearForgetsTheObjectsOfTheLastFrame)
{
    ModelBatch batch;
    DrawnTogether(batch, objects.size());
    ExpectAlike(DrawnOneByOne(1), DrawnTogether(batch, 1));
    ExpectAlike(DrawnOneByOne(0), DrawnTogether(batch, 0));
}

// Sharing the corners changes the light over a face, never which pixels the faces cover: the
// bullet drawn unlit both ways covers the same pixels, in every placement.
TEST_F(ModelBatchDraw, SharedCornersCoverWhatTheFacesCover)
{
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    std::vector<unsigned char> drawn[2];
    for (int way = 0; way < 2; way++)
    {
        StartFrame();
        for (const Placement& placement : placements)
        {
            Bullet bullet = MakeBullet(placement.position, Vector3());
            bullet.SetFacing(placement.facing, true);
            bullet.SetTilt(placement.tilt);
            DrawPlaced(bullet, *models[1 + way]);
        }
        drawn[way] = CaptureFrame();
    }
    glEnable(GL_LIGHTING);
    ExpectAlike(drawn[0], drawn[1]);
    // Six bullets of about 150 pixels each.
    EXPECT_GT(CompareFrames(drawn[0], DrawnOneByOne(0)).pixels, 600);
}

} // namespace
