#pragma once

#include "net/RollbackSession.h"

struct CommandLine;

// A match against another game over the network, as the command line's --host or --join asks.
bool IsNetworkCommandLine(const CommandLine& commandLine);
// Before the window opens: a recording file that cannot be made ends the program with status 2.
void PrepareNetworkMatch(const CommandLine& commandLine);
// Once the game exists: takes the port or reaches the host, and takes over the keys and the
// frame. A port that cannot be had ends the program with status 2.
void StartNetworkMatch();

// For the screen. The network's own line (waiting, who left, why it ended), empty when there
// is none; the round trip to the other game; whether the link is poor.
bool InNetworkMatch();
const char* NetworkStatusText();
int NetworkRoundTripMilliseconds();
bool NetworkLinkIsPoor();
// The events of the last frame: those new to readers, those a correction took back, and those
// of ticks that can no longer change. What must never be wrong, a defeat banner, reads only the
// confirmed; null outside a network match.
const RollbackSession* NetworkSession();
