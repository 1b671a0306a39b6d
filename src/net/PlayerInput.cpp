#include "net/PlayerInput.h"

bool SameInput(const PlayerInput& a, const PlayerInput& b)
{
    if (a.count != b.count || a.flags != b.flags)
    {
        return false;
    }
    for (int i = 0; i < a.count; i++)
    {
        if (a.commands[i] != b.commands[i])
        {
            return false;
        }
    }
    return true;
}

bool AddCommand(PlayerInput& input, RobotCommand command)
{
    if (input.count >= maxCommandsPerTick)
    {
        return false;
    }
    input.commands[input.count++] = command;
    return true;
}

void AppendCommands(const PlayerInput& input, int robot, TickInput& into)
{
    for (int i = 0; i < input.count; i++)
    {
        into.commands.push_back(CommandInput{robot, input.commands[i]});
    }
}
