#pragma once

// How well the computer plays. The levels differ in how quickly it notices, how well it aims and
// whether it gets out of the way, never in what it may do.
enum class ComputerLevel
{
    Easy,
    Normal,
    Hard
};

const ComputerLevel defaultComputerLevel = ComputerLevel::Normal;

// "easy", "normal" or "hard", as the command line names them.
const char* ComputerLevelName(ComputerLevel level);
// False for any other name, leaving the level as it was.
bool ParseComputerLevel(const char* name, ComputerLevel& level);
