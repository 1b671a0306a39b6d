#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The faults found in the lines of one of the game's own files, reported a console line each: the
// first few in full and then their count, so that a file of any number of bad lines still starts
// the game at once and leaves the terminal readable.
class ProblemLines
{
public:
    static constexpr std::size_t shownLines = 20;

    explicit ProblemLines(const std::string& path);

    // The fault may hold bytes of the file: it is shown escaped.
    void Add(int line, const std::string& fault);
    std::size_t Count() const { return Faults.size(); }
    // In the order of their lines; a file's name is shown escaped too.
    void Print(std::FILE* to);

private:
    struct Fault
    {
        int line;
        std::string text;
    };

    const std::string Path;
    std::vector<Fault> Faults;
};
