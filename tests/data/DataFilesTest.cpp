#include "assets/DxfReader.h"
#include "assets/FilePath.h"
#include "assets/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

std::string DataPath(const char* fileName)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return std::string(root != nullptr ? root : ".") + "/" + LocalPath(fileName);
}

// The box a model's corners must stay in, in its own frame: the footprint the game tests the
// object with in x and z, and the floor below it in y.
struct ShippedModel
{
    const char* fileName;
    double minX, maxX, minY, maxY, minZ, maxZ;
};

// Robots, pods and walls stand at y = 5 over the floor. Bullets fly at that height and are drawn
// turned by facing (0, 1, 0), so their whole model must fit their footprint every way; the
// explosion is only ever drawn scaled, from its unscaled size of about 1.
const ShippedModel shippedModels[] = {
    {"data\\rover.dxf", -5, 5, -5, 10, -5, 5},
    {"data\\vulcanbullet.dxf", -0.5, 0.5, -0.5, 0.5, -0.5, 0.5},
    {"data\\vulcanbulletexplosion.dxf", -1, 1, -1, 1, -1, 1},
    {"data\\podtransport.dxf", -4, 4, -5, 10, -4, 4},
    {"data\\lrwall.dxf", -30, 30, -5, 10, -1, 0},
    // The end walls reach over the side walls' depth to close the field's corners.
    {"data\\tbwall.dxf", -61, 61, -5, 10, -1, 0},
};

TEST(DataFiles, ModelsStayWithinTheirFootprintsAndAboveTheFloor)
{
    for (const ShippedModel& m : shippedModels)
    {
        SCOPED_TRACE(m.fileName);
        DxfModelData model;
        ASSERT_TRUE(ReadDxfModel(DataPath(m.fileName).c_str(), model));
        EXPECT_FALSE(model.Textured);
        EXPECT_FALSE(model.HasGamePlane);
        ASSERT_FALSE(model.FaceCorners.empty());
        EXPECT_EQ(0u, model.FaceCorners.size() % 12);
        for (size_t i = 0; i + 2 < model.FaceCorners.size(); i += 3)
        {
            const double x = model.FaceCorners[i];
            const double y = model.FaceCorners[i + 1];
            const double z = model.FaceCorners[i + 2];
            EXPECT_TRUE(x >= m.minX && x <= m.maxX) << "corner " << i / 3 << " x " << x;
            EXPECT_TRUE(y >= m.minY && y <= m.maxY) << "corner " << i / 3 << " y " << y;
            EXPECT_TRUE(z >= m.minZ && z <= m.maxZ) << "corner " << i / 3 << " z " << z;
        }
    }
}

TEST(DataFiles, ArenaIsOneTexturedFloorUnderFieldAndWalls)
{
    DxfModelData arena;
    ASSERT_TRUE(ReadDxfModel(DataPath("data\\arena.dxf").c_str(), arena));
    EXPECT_TRUE(arena.Textured);
    EXPECT_TRUE(arena.HasGamePlane);
    ASSERT_EQ(12u, arena.FaceCorners.size());

    // Corners in the arena's own frame, floor in z = 0, counter-clockwise seen from above.
    const double expected[12] = {-70, -40, 0, 70, -40, 0, 70, 40, 0, -70, 40, 0};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_DOUBLE_EQ(expected[i], arena.FaceCorners[i]) << "value " << i;
    }

    Image floor;
    ASSERT_TRUE(floor.LoadBmp(DataPath(arena.TextureFileName.c_str()).c_str()))
        << arena.TextureFileName;
    EXPECT_GT(floor.numRows, 0);
    EXPECT_GT(floor.numCols, 0);
}

} // namespace
