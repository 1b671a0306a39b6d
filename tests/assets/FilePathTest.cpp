#include "assets/FilePath.h"
#include "assets/FileBytes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(FilePath, NamesMapUnderTheDataRoot)
{
    struct Case
    {
        const char* root;
        const char* fileName;
        const char* expected;
    };
    const Case cases[] = {
        {"", "data\\arena.dxf", "data/arena.dxf"},
        {"", "data\\sub\\floor.bmp", "data/sub/floor.bmp"},
        {"/opt/zarnok/bin/../share/zarnok", "data\\arena.dxf",
         "/opt/zarnok/bin/../share/zarnok/data/arena.dxf"},
        // A texture named by an absolute path is opened where it names, whatever the root.
        {"/opt/zarnok", "/tmp/floor.bmp", "/tmp/floor.bmp"},
        {"/opt/zarnok", "", ""},
    };
    for (const Case& c : cases)
    {
        SetDataRoot(c.root);
        EXPECT_EQ(c.expected, LocalPath(c.fileName)) << c.root << " " << c.fileName;
    }
    SetDataRoot("");
}

// The tests run in the build tree, which has no data/ of its own: the shipped models are found
// only once the root names the folder that holds them.
TEST(FilePath, ModelsAreReadFromTheDataRoot)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    ASSERT_NE(nullptr, root);
    FileBytes outside;
    EXPECT_FALSE(outside.Open("data\\arena.dxf"));
    SetDataRoot(root);
    FileBytes inside;
    EXPECT_TRUE(inside.Open("data\\arena.dxf"));
    size_t available = 0;
    inside.Window(1, available);
    EXPECT_GT(available, 0u);
    SetDataRoot("");
}

} // namespace
