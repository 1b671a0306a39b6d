/*
 * Turns a match's rules into a line of text and reads that line back strictly. ParseRules splits
 * the text into words, takes the key off each with Field and hands the rest to ParseRounds or
 * ParseShots, which share SmallNumber for the digits. Results are written only once the whole read
 * has passed. FormatRules and ParseRules depend on the same keys in the same order, rounds before
 * shots, so they must change together.
 */
#include "match/MatchRules.h"

#include <cstring>
#include <sstream>

static const char* const unlimitedName = "unlimited";
static const char* const roundsKey = "rounds=";
static const char* const shotsKey = "shots=";

bool SameRules(const MatchRules& a, const MatchRules& b)
{
    return a.rounds == b.rounds && a.shots == b.shots;
}

bool IsDefaultRules(const MatchRules& rules)
{
    return SameRules(rules, MatchRules());
}

// Digits only, no sign, no leading zero; at most two of them, which every choice fits in.
static bool SmallNumber(const char* text, int& value)
{
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > 2 || (length > 1 && text[0] == '0'))
    {
        return false;
    }
    int number = 0;
    for (std::size_t i = 0; i < length; i++)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return false;
        }
        number = number * 10 + (text[i] - '0');
    }
    value = number;
    return true;
}

bool ParseRounds(const char* text, int& rounds)
{
    int number = 0;
    if (!SmallNumber(text, number))
    {
        return false;
    }
    for (int choice : roundChoices)
    {
        if (number == choice)
        {
            rounds = number;
            return true;
        }
    }
    return false;
}

bool ParseShots(const char* text, int& shots)
{
    if (std::strcmp(text, unlimitedName) == 0)
    {
        shots = unlimitedShots;
        return true;
    }
    int number = 0;
    // "0" is a readable number but lies below fewestShots, so no limit can be spelled only as the
    // word.
    if (!SmallNumber(text, number) || number < fewestShots || number > mostShots)
    {
        return false;
    }
    shots = number;
    return true;
}

std::string ShotsName(int shots)
{
    return shots == unlimitedShots ? unlimitedName : std::to_string(shots);
}

std::string FormatRules(const MatchRules& rules)
{
    return roundsKey + std::to_string(rules.rounds) + " " + shotsKey + ShotsName(rules.shots);
}

static bool Field(const std::string& word, const char* key, std::string& value)
{
    const std::size_t length = std::strlen(key);
    // A word shorter than the key simply differs. "shots=" alone matches with an empty value,
    // which the number parsers then refuse.
    if (word.compare(0, length, key) != 0)
    {
        return false;
    }
    value = word.substr(length);
    return true;
}

bool ParseRules(const std::string& text, MatchRules& rules)
{
    std::istringstream words(text);
    std::string rounds;
    std::string shots;
    std::string word;
    MatchRules read;
    if (!(words >> word) || !Field(word, roundsKey, rounds) ||
        !ParseRounds(rounds.c_str(), read.rounds))
    {
        return false;
    }
    if (!(words >> word) || !Field(word, shotsKey, shots) || !ParseShots(shots.c_str(), read.shots))
    {
        return false;
    }
    // A third word fails the read; extra blanks do not, since >> skips them.
    if (words >> word)
    {
        return false;
    }
    rules = read;
    return true;
}
