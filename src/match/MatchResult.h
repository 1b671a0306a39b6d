#pragma once

// How a match stands. The first tick with a defeat decides it: a rover still standing wins, none
// standing is a draw; what happens after that tick changes nothing.
enum class MatchOutcome : unsigned char
{
    Playing,
    Won,
    Draw
};

struct MatchResult
{
    MatchOutcome outcome = MatchOutcome::Playing;
    // The winner's robot index, once won.
    int winner = -1;
};
