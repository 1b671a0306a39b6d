#pragma once

#include <string>
#include <vector>

// The model files the scene setup reads, every one of them needed.
extern const std::vector<std::string> gameModelFiles;

// A fresh working directory with a data folder, for the setup functions, which open their model
// files relative to the working directory. The old working directory comes back at the end.
class DataFolder
{
public:
    DataFolder();
    ~DataFolder();

    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // Writes data/<name> with a model of one square face.
    void WriteModel(const std::string& name);
    void WriteModels(const std::vector<std::string>& names);

private:
    std::string OldWorkingDirectory;
    std::string Root;
    std::vector<std::string> Files;
};
