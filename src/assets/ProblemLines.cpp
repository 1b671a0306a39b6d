/*
 * Gathers faults in whatever order they are found; sorting and escaping their text wait until
 * printing.
 */
#include "assets/ProblemLines.h"

#include "assets/PrintableText.h"

#include <algorithm>

ProblemLines::ProblemLines(const std::string& path) : Path(PrintableText(path)) {}

void ProblemLines::Add(int line, const std::string& fault)
{
    Faults.push_back(Fault{line, fault});
}

void ProblemLines::Print(std::FILE* to)
{
    // Stable, so faults on the same line keep the order they were added in.
    std::stable_sort(Faults.begin(), Faults.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    const std::size_t shown = std::min(Faults.size(), shownLines);
    for (std::size_t i = 0; i < shown; i++)
    {
        std::fprintf(to, "zarnok: %s:%d: %s\n", Path.c_str(), Faults[i].line,
                     PrintableText(Faults[i].text).c_str());
    }
    // With 25 faults, 20 are printed and this line reports 5 more.
    if (Faults.size() > shown)
    {
        std::fprintf(to, "zarnok: %s: and %zu more\n", Path.c_str(), Faults.size() - shown);
    }
}
