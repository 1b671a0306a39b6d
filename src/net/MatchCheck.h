#pragma once

#include <string>

struct Level;
struct MatchState;

// What the two sides compare to know they play the same match: the level before it starts, and
// the state once a second while it is played.

// Every robot and bullet of the state, positions to six decimals, and the next bullet's id.
std::string StateDigestText(const MatchState& state);
unsigned long long StateDigest(const MatchState& state);
// The walls, the pods and their exits, the guns and the start: all that shapes a match on it.
unsigned long long LevelDigest(const Level& level);
// 64-bit FNV-1a.
unsigned long long TextDigest(const std::string& text);
