#include "assets/ObjList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(ObjList, EveryCornerCarriesItsFaceNormal)
{
    struct Case
    {
        const char* name;
        double corners[12];
        double normal[3];
    };
    const double big = 1e150;
    const double huge = 1e200;
    const Case cases[] = {
        {"square counter-clockwise", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 0, 1}},
        {"square clockwise", {0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, {0, 0, -1}},
        {"triangle repeating its third corner", {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 1}},
        {"corners on one line", {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, {0, 1, 0}},
        {"all corners alike", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 1, 0}},
        // The cross product is finite but the sum of its squares is not.
        {"square of side 1e150", {0, 0, 0, big, 0, 0, big, big, 0, 0, big, 0}, {0, 0, 1}},
        {"square of side 1e200", {0, 0, 0, huge, 0, 0, huge, huge, 0, 0, huge, 0}, {0, 1, 0}},
        {"opposite huge corners",
         {-huge, 0, 0, huge, 0, 0, huge, huge, 0, -huge, huge, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ObjList model(nullptr);
        model.AddFace(c.corners);
        model.AddFace(c.corners);
        model.Build();
        ASSERT_EQ(24, model.GetValueCount());
        ASSERT_EQ(8, model.GetVertexCount());
        for (int i = 0; i < 24; i++)
        {
            EXPECT_EQ(c.corners[i % 12], model.GetVertexArray()[i]) << "value " << i;
            EXPECT_DOUBLE_EQ(c.normal[i % 3], model.GetNormalArray()[i]) << "value " << i;
        }
    }
}

TEST(ObjList, ModelWithoutFacesBuildsEmpty)
{
    ObjList model(nullptr);
    model.Build();
    EXPECT_EQ(0, model.GetValueCount());
    EXPECT_EQ(0, model.GetVertexCount());
}

} // namespace
