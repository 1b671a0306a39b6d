#pragma once

// A small generator of the computer's own, so its choices follow from its seed alone and a match
// replays with the same choices on every machine.
class Random
{
public:
    explicit Random(unsigned seed) : State(seed != 0 ? seed : fallbackSeed) {}

    // Xorshift: 32 bits, no zero state.
    unsigned Next()
    {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State;
    }
    // In [0, 1).
    double Unit() { return (Next() >> 8) * (1.0 / 16777216.0); }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    bool Chance(double probability) { return Unit() < probability; }

private:
    static const unsigned fallbackSeed = 0x9e3779b9u;
    unsigned State;
};
