#pragma once

#include <string>
#include <vector>

// A folder of its own for one test's fixture files, removed with everything in it at the end.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const;
    // Writes the bytes as they are, line ends included; returns the file's path.
    std::string Write(const std::string& name, const std::string& bytes);
    // A folder inside, for files written into it by name; removed after them.
    std::string MakeFolder(const std::string& name);

private:
    std::string Folder;
    std::vector<std::string> Files;
    std::vector<std::string> Folders;
};
