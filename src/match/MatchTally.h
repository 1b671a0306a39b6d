#pragma once

#include "match/MatchResult.h"

// The matches decided since the program started, kept by whoever owns the matches.
struct MatchTally
{
    int wins[2] = {0, 0};
    int draws = 0;
};

void CountResult(MatchTally& tally, const MatchResult& result);
bool AnyCounted(const MatchTally& tally);
