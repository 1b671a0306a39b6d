/*
 * Counts a result as a win or a draw; Playing adds nothing, and the same decided match passed
 * twice counts twice.
 */
#include "match/MatchTally.h"

void CountResult(MatchTally& tally, const MatchResult& result)
{
    if (result.outcome == MatchOutcome::Won && result.winner >= 0 && result.winner < 2)
    {
        tally.wins[result.winner]++;
    }
    else if (result.outcome == MatchOutcome::Draw)
    {
        tally.draws++;
    }
}

bool AnyCounted(const MatchTally& tally)
{
    return tally.wins[0] + tally.wins[1] + tally.draws > 0;
}
