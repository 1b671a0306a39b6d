#pragma once

#include <string>

// What a match is played to, chosen before it starts and the same on every machine that plays it.
// The defaults are the game's first rules: one defeat ends the match, and a gun fires as often as
// its key allows.
struct MatchRules
{
    // Round wins that take the match: 1, 3 or 5.
    int rounds = 1;
    // A rover's bullets in flight at once, 3 to 10; 0 for no limit.
    int shots = 0;
};

// The round wins a match may be played to, in order.
const int roundChoices[] = {1, 3, 5};
const int roundChoiceCount = 3;
const int unlimitedShots = 0;
const int fewestShots = 3;
const int mostShots = 10;

bool SameRules(const MatchRules& a, const MatchRules& b);
bool IsDefaultRules(const MatchRules& rules);

// "1", "3" or "5"; false for anything else, leaving the value as it was.
bool ParseRounds(const char* text, int& rounds);
// "unlimited" or a number from 3 to 10; false for anything else, leaving the value as it was.
bool ParseShots(const char* text, int& shots);
// "unlimited" or the number.
std::string ShotsName(int shots);
// "rounds=3 shots=5", as a recording and the settings file write them.
std::string FormatRules(const MatchRules& rules);
// Reads what FormatRules writes; false for any other text, leaving the rules as they were.
bool ParseRules(const std::string& text, MatchRules& rules);
