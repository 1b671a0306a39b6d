/*
 * Makes a uniquely named folder and notes each file and folder created in it, for the destructor
 * to delete. The order there matters, as rmdir takes only empty folders: files go first, then
 * inner folders, then the folder itself.
 */
#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TempFolder::TempFolder()
{
    std::string pattern = testing::TempDir() + "zk_XXXXXX";
    // mkdtemp fills in the X's in place, so it needs a writable buffer; on failure Folder stays
    // empty.
    if (mkdtemp(&pattern[0]) != nullptr)
    {
        Folder = pattern;
    }
    EXPECT_FALSE(Folder.empty()) << "cannot make a folder from " << pattern;
}

TempFolder::~TempFolder()
{
    for (const std::string& file : Files)
    {
        std::remove(file.c_str());
    }
    // Newest first, so a folder made inside an earlier one goes before its parent.
    for (auto folder = Folders.rbegin(); folder != Folders.rend(); ++folder)
    {
        rmdir(folder->c_str());
    }
    if (!Folder.empty())
    {
        rmdir(Folder.c_str());
    }
}

std::string TempFolder::Path(const std::string& name) const
{
    return Folder + "/" + name;
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes)
{
    const std::string path = Path(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, file) << path;
    if (file != nullptr)
    {
        EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
        Files.push_back(path);
    }
    return path;
}

std::string TempFolder::MakeFolder(const std::string& name)
{
    const std::string path = Path(name);
    EXPECT_EQ(0, mkdir(path.c_str(), 0700)) << path;
    Folders.push_back(path);
    return path;
}
