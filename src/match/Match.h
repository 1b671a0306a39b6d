#pragma once

#include "arena/MatchEvent.h"
#include "match/MatchInput.h"
#include "match/MatchRules.h"
#include "match/MatchState.h"

struct Level;

// One match on a level: the only place where its time moves. Each Step turns the tick's controls
// into commands and applies them, then every movement and contact, then the explosions' timers,
// and says what happened. The same state stepped with the same inputs gives the same states and
// events, bit for bit.
//
// In a match of several rounds, the first defeat decides the round; the survivor takes no more
// damage, and after a break both rovers are back at their starts with every bullet gone.
class Match
{
public:
    // Ticks between a round decided and the next one begun.
    static const int roundBreakTicks;

    // The level must outlive the match.
    explicit Match(const Level& level, const MatchRules& rules = MatchRules());

    // The events of this tick replace whatever the list held. A new match pressed starts the
    // match again at the tick's start, before its commands. The pause is the owner's: a paused
    // match is simply not stepped.
    void Step(const TickInput& input, MatchEvents& events);
    // Back to the state of the level's start, the held buttons as they are.
    void Restart();
    // The owner starts a new match with them; a match changing its rules halfway is no match.
    void SetRules(const MatchRules& rules) { Rules = rules; }
    const MatchRules& GetRules() const { return Rules; }

    const MatchState& GetState() const { return State; }
    const MatchResult& GetResult() const { return State.Result; }
    // Into a state kept by the caller, so a saved state that is reused allocates nothing.
    void Save(MatchState& into) const { into = State; }
    void Restore(const MatchState& state) { State = state; }
    const Level& GetLevel() const { return Field; }

private:
    void Apply(const CommandInput& input, MatchEvents& events);
    void AdvanceExplosions(MatchEvents& events);
    void Decide(const MatchEvents& events);
    void NextRound();
    int ShotsInFlight(int robot) const;
    // The survivor of a decided round keeps its points whatever reaches it.
    void Spare(int survivor, int hitPoints, MatchEvents& events);

    const Level& Field;
    MatchRules Rules;
    MatchState State;
    CommandList Due;
};
