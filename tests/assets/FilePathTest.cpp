#include "assets/FilePath.h"
#include "assets/FileBytes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    std::vector<char> bytes;
    EXPECT_FALSE(ReadFileBytes("data\\arena.dxf", bytes));
    SetDataRoot(root);
    EXPECT_TRUE(ReadFileBytes("data\\arena.dxf", bytes));
    EXPECT_FALSE(bytes.empty());
    SetDataRoot("");
}

} // namespace
