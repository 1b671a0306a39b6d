#include "app/ComputerOpponent.h"

#include "ai/ComputerPlayer.h"
#include "app/Game.h"
#include "app/KeyBindings.h"
#include "app/Playback.h"

#include <GL/freeglut.h>
#include <memory>
#include <vector>

static const int computerRobot = 1;
// The binding table's rows: Rover 1's five commands, then Rover 2's in the same order.
static const int roverCommands = 5;
static const int rover2FirstRow = 5;
// As often as a replay keeps its states, and on the same ticks, so a jump back finds both.
static const long long snapshotTicks = 38;
// The display's bitmap font has no dash longer than this one.
static const char* const labelSeparator = " - computer, ";
static const char* const helpLine = "Rover 2 is the computer's: either set of keys drives Rover 1.";

static int RowOffset(RobotCommand command)
{
    switch (command)
    {
    case RobotCommand::Faster:
        return 0;
    case RobotCommand::Slower:
        return 1;
    case RobotCommand::Fire:
        return 2;
    case RobotCommand::TurnLeft:
        return 3;
    case RobotCommand::TurnRight:
        return 4;
    }
    return 0;
}

struct Snapshot
{
    long long ticksRun;
    ComputerPlayer player;
};

struct Opponent
{
    ComputerLevel level;
    std::unique_ptr<ComputerPlayer> player;
    // The ticks run and the match's tick it last thought at, to notice a jump or a new match.
    long long lastTicksRun = -1;
    long long lastMatchTick = -1;
    int rover1Keys[roverCommands];
    int rover2Keys[roverCommands];
    bool keepSnapshots = false;
    std::vector<Snapshot> snapshots;
};

static Opponent* opponent = nullptr;

static int KeyOfRow(int row)
{
    for (const std::pair<const int, int>& binding : keyBindings)
    {
        if (binding.second == row)
        {
            return binding.first;
        }
    }
    return -1;
}

// A key of Rover 2 is taken as the same command's key of Rover 1.
static int PlayerKey(int code)
{
    for (int i = 0; i < roverCommands; i++)
    {
        if (code == opponent->rover2Keys[i] && opponent->rover1Keys[i] >= 0)
        {
            return opponent->rover1Keys[i];
        }
    }
    return code;
}

void StartComputerOpponent(ComputerLevel level, bool replaying)
{
    opponent = new Opponent();
    opponent->level = level;
    opponent->keepSnapshots = replaying;
    for (int i = 0; i < roverCommands; i++)
    {
        opponent->rover1Keys[i] = KeyOfRow(i);
        opponent->rover2Keys[i] = KeyOfRow(rover2FirstRow + i);
    }
    // The controls as bound, before Rover 2's keys are taken away.
    std::vector<std::string> help = ControlsText();
    help.push_back(helpLine);
    game->GetHud().SetHelp(help);
    // Unbound, Rover 2's keys in a recording reach nothing; the computer presses its commands
    // itself.
    for (int i = 0; i < roverCommands; i++)
    {
        keyBindings.erase(opponent->rover2Keys[i]);
    }
    // Before a recording sees the key, so it keeps what the player's key did: Rover 1's command.
    keyTranslation = PlayerKey;
    game->GetHud().SetRobotLabel(computerRobot, ComputerOpponentLabel());
}

static void NewPlayer()
{
    opponent->player.reset(new ComputerPlayer(game->GetLevel(), computerRobot, opponent->level));
}

// A replay's jump back puts the match as it was at a kept tick; the computer goes back with it.
static void FollowJump(long long ticksRun)
{
    for (const Snapshot& snapshot : opponent->snapshots)
    {
        if (snapshot.ticksRun == ticksRun)
        {
            *opponent->player = snapshot.player;
            return;
        }
    }
}

static void KeepSnapshot(long long ticksRun)
{
    std::vector<Snapshot>& snapshots = opponent->snapshots;
    if (!opponent->keepSnapshots || ticksRun % snapshotTicks != 0 ||
        (!snapshots.empty() && snapshots.back().ticksRun >= ticksRun))
    {
        return;
    }
    snapshots.push_back(Snapshot{ticksRun, *opponent->player});
}

// Given as a press and a release of Rover 2's key at once: the press runs at this tick, after
// the player's keys of the tick, and a recording plays it back in that same order.
static void Give(RobotCommand command)
{
    const int offset = RowOffset(command);
    const int key = DefaultKeyOf(rover2FirstRow + offset);
    RecordGivenKey(OrdinaryKey, key, KeyPress);
    RecordGivenKey(OrdinaryKey, key, KeyRelease);
    game->Press(rover2FirstRow + offset);
    game->Release(rover2FirstRow + offset);
}

void ThinkForComputer()
{
    if (opponent == nullptr)
    {
        return;
    }
    const long long ticksRun = game->GetTicksRun();
    const MatchState& state = game->GetMatch().GetState();
    if (!opponent->player)
    {
        NewPlayer();
    }
    else if (ticksRun != opponent->lastTicksRun + 1)
    {
        FollowJump(ticksRun);
    }
    else if (state.Tick != opponent->lastMatchTick + 1)
    {
        // A new match: the computer starts it afresh, as it started the first.
        NewPlayer();
    }
    KeepSnapshot(ticksRun);
    opponent->lastTicksRun = ticksRun;
    opponent->lastMatchTick = state.Tick;
    RobotCommand command = RobotCommand::Fire;
    if (opponent->player->Think(state, command))
    {
        Give(command);
    }
}

std::string ComputerOpponentLabel()
{
    if (opponent == nullptr)
    {
        return std::string();
    }
    const char* name = game->GetMatch().GetState().Robots.Get(computerRobot).GetName();
    return std::string(name) + labelSeparator + ComputerLevelName(opponent->level);
}
