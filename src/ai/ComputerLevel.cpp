/*
 * Turns computer levels into names and back through two tables kept in the same order.
 */
#include "ai/ComputerLevel.h"

#include <cstring>

// Indexed by the enum's value, so the order must follow ComputerLevel's declaration.
static const char* const levelNames[] = {"easy", "normal", "hard"};
static const ComputerLevel levels[] = {ComputerLevel::Easy, ComputerLevel::Normal,
                                       ComputerLevel::Hard};
// A level added to the tables without raising this is never parsed.
static const int levelCount = 3;

const char* ComputerLevelName(ComputerLevel level)
{
    return levelNames[static_cast<int>(level)];
}

bool ParseComputerLevel(const char* name, ComputerLevel& level)
{
    for (int i = 0; i < levelCount; i++)
    {
        if (std::strcmp(name, levelNames[i]) == 0)
        {
            level = levels[i];
            return true;
        }
    }
    return false;
}
