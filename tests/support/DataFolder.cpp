/*
 * Builds a throwaway directory under the test temp directory, makes it the working directory and
 * fills its data folder with small DXF models. Each file written is listed in Files, which tells
 * the destructor what to delete. The working directory belongs to the whole process, so nested
 * objects must end in reverse order.
 */
#include "support/DataFolder.h"

#include "assets/AssetFixtures.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

const std::vector<std::string> gameModelFiles = {
    "arena.dxf",        "rover.dxf",  "vulcanbullet.dxf", "vulcanbulletexplosion.dxf",
    "podtransport.dxf", "lrwall.dxf", "tbwall.dxf",
};

DataFolder::DataFolder()
{
    char cwd[PATH_MAX] = {};
    EXPECT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    OldWorkingDirectory = cwd;
    // mkdtemp replaces the six X's in place, so the pattern itself becomes the path.
    std::string pattern = testing::TempDir() + "zk_setup_XXXXXX";
    EXPECT_NE(nullptr, mkdtemp(&pattern[0])) << pattern;
    Root = pattern;
    EXPECT_EQ(0, mkdir((Root + "/data").c_str(), 0700));
    EXPECT_EQ(0, chdir(Root.c_str()));
}

DataFolder::~DataFolder()
{
    EXPECT_EQ(0, chdir(OldWorkingDirectory.c_str()));
    // rmdir removes only empty directories, so the files go first, then data, then Root.
    for (const std::string& file : Files)
    {
        std::remove(file.c_str());
    }
    rmdir((Root + "/data").c_str());
    rmdir(Root.c_str());
}

void DataFolder::WriteModel(const std::string& name)
{
    static const double square[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const std::string text =
        std::string(dxfSectionStart) + DxfEntity("3DFACE", square) + dxfSectionEnd;
    const std::string path = Root + "/data/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file) << path;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    Files.push_back(path);
}

void DataFolder::WriteModels(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        WriteModel(name);
    }
}
