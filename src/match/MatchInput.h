#pragma once

#include <vector>

// What a player's keys can ask of a robot; each is one press or one repeat of a held key.
enum class RobotCommand : unsigned char
{
    Faster,
    Slower,
    TurnLeft,
    TurnRight,
    Fire
};

struct CommandInput
{
    int robot;
    RobotCommand command;
};

// The commands of one tick, applied in this order at the tick's start.
struct TickInput
{
    std::vector<CommandInput> commands;
};
