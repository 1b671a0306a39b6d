#pragma once

#include "net/Connection.h"
#include "net/RollbackSession.h"

#include <string>
#include <vector>

struct Level;
class Match;

// Once a second of ticks both sides compare the digests of their states after that tick.
const long long checkTicks = 38;
// Heard nothing for this long, a side takes the link for lost.
const long long silenceMilliseconds = 5000;
// How long a side shows why the match ended before it ends as its own ESC would.
const long long endingShownMilliseconds = 2000;
// How long ESC waits for the other side's last inputs, and for its quit to be acknowledged,
// before it ends on what it has.
const long long quitWaitMilliseconds = 3000;
// Past these a connection is called poor on screen.
const int poorRoundTripMilliseconds = 200;
const double poorPacketLoss = 0.1;

enum class NetPhase
{
    // The host, until a game that has connected greets it as this match would.
    Waiting,
    // The one joining, until the host answers.
    Joining,
    // The one joining, connected; the two compare their games before the match starts.
    Greeting,
    Playing,
    // The match has ended and the side says why; the inputs still go both ways.
    Ending,
    // The game may end now, with ExitStatus.
    Over
};

enum class NetEnding
{
    None,
    LocalQuit,
    OtherLeft,
    ConnectionLost,
    OutOfSync,
    // The other game differs, the host has its two players, or no host answered.
    Refused
};

// Why two games cannot play one match together, or empty when they can.
std::string HelloMismatch(const HelloPacket& mine, const HelloPacket& theirs,
                          const char* theirName);

// A match played by two games over the network: the host drives Rover 1, the one who joins
// Rover 2. It greets the other game, sends this side's inputs every frame with every tick the
// other has not acknowledged, takes theirs into the rollback session, compares the state once a
// second, and keeps the two clocks together. It says what happens in lines for the console and
// the screen; the game draws, records and ends as it says.
class NetworkPlay
{
public:
    // The match and level must outlive it; version is the game's own.
    NetworkPlay(Match& match, const Level& level, const char* version);

    bool Host(int port, std::string& error);
    bool Join(const char* hostName, int port, std::string& error);

    // Once a frame, with this side's input for its next tick: true when a tick was stepped with
    // it, false when the input is to be kept for a later frame.
    bool Frame(long long now, const PlayerInput& local);
    // ESC on this side.
    void Quit(long long now);

    NetPhase GetPhase() const { return Phase; }
    NetEnding GetEnding() const { return Ending; }
    bool IsPlaying() const { return Phase == NetPhase::Playing; }
    int ExitStatus() const;
    // The ticks the match ended after, once Over; everything before is confirmed.
    long long GetEndTick() const { return EndTick; }
    int GetPort() const { return Port; }

    // Lines to print since the last call, each once.
    std::vector<std::string> TakeLines();
    // What the screen says of the match's network: waiting, who left, why it ended.
    const std::string& GetStatus() const { return Status; }
    int RoundTripMilliseconds() const { return Link.RoundTripMilliseconds(); }
    bool IsPoor() const;
    // How much longer than usual this side's next tick should take, to let the other catch up.
    int TickStretchMilliseconds() const { return Stretch; }

    RollbackSession& GetSession() { return Session; }
    const RollbackSession& GetSession() const { return Session; }
    // Packets dropped: undecodable or from nobody we play, or naming ticks outside the window.
    long long GetDropped() const { return Link.GetDropped() + Rejected; }
    long long GetStrangers() const { return Link.GetStrangers(); }

private:
    void Service(long long now);
    void HearGuest(const LinkNews& news);
    void Receive(long long now, const Packet& packet);
    void TakeInputs(long long now, const InputsPacket& inputs);
    void Greet(const HelloPacket& theirs);
    bool HasNews() const;
    void SendInputs();
    void SendQuit(bool reliable);
    void CheckStates();
    void Compare(long long tick);
    void EndMatch(NetEnding why, const std::string& line);
    void FinishEnding(long long now);
    void Say(const std::string& line);
    const char* OtherName() const;

    RollbackSession Session;
    Connection Link;
    HelloPacket Mine;
    NetPhase Phase = NetPhase::Waiting;
    NetEnding Ending = NetEnding::None;
    bool Hosting = false;
    int Port = 0;
    std::string Status;
    std::vector<std::string> Lines;

    long long Now = 0;
    long long LastHeard = 0;
    long long EndingSince = 0;
    long long EndTick = 0;
    long long AckedByOther = 0;
    long long OtherPresent = 0;
    long long OtherPresentAt = -1;
    long long Rejected = 0;
    int Stretch = 0;
    int WaitingFrames = 0;
    // This side's ticks before this have gone in a packet at least once.
    long long SentUpTo = 0;
    bool SentLastFrame = false;

    struct CheckPair
    {
        long long tick = -1;
        unsigned long long mine = 0;
        unsigned long long theirs = 0;
        bool haveMine = false;
        bool haveTheirs = false;
    };
    static const int checkSlots = 8;
    CheckPair Checks[checkSlots];
    long long NextCheck = checkTicks;
};
