#include "support/MatchRun.h"

#include "match/HeldKeys.h"
#include "match/MatchState.h"
#include "match/SceneDigest.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>

static const int escapeKey = 27;

struct KeyCommand
{
    int key;
    int robot;
    RobotCommand command;
};

static const KeyCommand keyCommands[] = {
    {'w', 0, RobotCommand::Faster},    {'s', 0, RobotCommand::Slower},
    {'q', 0, RobotCommand::Fire},      {'a', 0, RobotCommand::TurnLeft},
    {'d', 0, RobotCommand::TurnRight}, {'o', 1, RobotCommand::Faster},
    {'l', 1, RobotCommand::Slower},    {'i', 1, RobotCommand::Fire},
    {'k', 1, RobotCommand::TurnLeft},  {';', 1, RobotCommand::TurnRight},
};

// The row of the key's command in the binding table, which the rovers' rows begin; -1 for a key
// that is none of theirs.
static int CommandRow(const KeyEvent& event)
{
    if (event.kind != OrdinaryKey)
    {
        return -1;
    }
    for (int row = 0; row < static_cast<int>(std::size(keyCommands)); row++)
    {
        if (keyCommands[row].key == event.code)
        {
            return row;
        }
    }
    return -1;
}

bool RecordedCommand(const KeyEvent& event, CommandInput& command)
{
    const int row = CommandRow(event);
    if (row < 0)
    {
        return false;
    }
    command = CommandInput{keyCommands[row].robot, keyCommands[row].command};
    return true;
}

std::vector<TickInput> TimedemoTicks(const Recording& recording)
{
    const std::vector<KeyEvent>& events = recording.events;
    long long end = events.empty() ? 0 : events.back().frame;
    for (const KeyEvent& event : events)
    {
        if (event.kind == OrdinaryKey && event.code == escapeKey)
        {
            end = event.frame;
            break;
        }
    }
    // A key goes to the held keys as the game hands it over: a tap runs its command once, a press
    // runs it and then repeats it until its release, which itself runs nothing.
    std::vector<TickInput> ticks(static_cast<size_t>(end));
    HeldKeys keys;
    std::vector<int> due;
    std::size_t next = 0;
    for (long long tick = 0; tick < end; tick++)
    {
        for (; next < events.size() && events[next].frame <= tick; next++)
        {
            const int row = CommandRow(events[next]);
            if (row < 0)
            {
                continue;
            }
            switch (events[next].action)
            {
            case KeyTap:
                keys.Tap(row);
                break;
            case KeyPress:
                keys.Press(row, tick);
                break;
            case KeyRelease:
                keys.Release(row);
                break;
            }
        }
        due.clear();
        keys.TakeDue(tick, due);
        for (const int row : due)
        {
            ticks[static_cast<size_t>(tick)].commands.push_back(
                CommandInput{keyCommands[row].robot, keyCommands[row].command});
        }
    }
    return ticks;
}

// A small linear congruential generator: the same numbers on every machine and library.
class Dice
{
public:
    explicit Dice(unsigned seed) : State(seed * 2654435761u + 1u) {}

    // From 0 to sides - 1.
    int Roll(int sides)
    {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((State >> 33) % static_cast<unsigned long long>(sides));
    }

private:
    unsigned long long State;
};

// One player's hands: a burst of fire or a pause, and now and then a run of turns or a change of
// speed, each run of presses a few ticks long. Some players hardly ever turn: their rovers stand
// in the other's fire for a long time.
struct Player
{
    const char* keys;  // faster, slower, left, right, fire
    int turnOdds = 30; // a run of turns starts in one tick of this many
    int fireTicksLeft = 0;
    int restTicksLeft = 0;
    // Up to this many presses in one tick of the burst, as a held key and taps together give.
    int burstPresses = 1;
    int turnTicksLeft = 0;
    int turnKey = 0;
};

static void PlayTick(Dice& dice, Player& player, long long tick, Recording& recording)
{
    static const int faster = 0;
    static const int slower = 1;
    static const int fire = 4;

    if (player.fireTicksLeft == 0 && player.restTicksLeft == 0)
    {
        player.fireTicksLeft = 20 + dice.Roll(120);
        player.restTicksLeft = dice.Roll(60);
        player.burstPresses = 1 + dice.Roll(4);
    }
    if (player.fireTicksLeft > 0)
    {
        player.fireTicksLeft--;
        const int presses = 1 + dice.Roll(player.burstPresses);
        for (int press = 0; press < presses; press++)
        {
            recording.events.push_back(KeyEvent{tick, OrdinaryKey, player.keys[fire]});
        }
    }
    else
    {
        player.restTicksLeft--;
    }
    if (player.turnTicksLeft > 0)
    {
        player.turnTicksLeft--;
        recording.events.push_back(KeyEvent{tick, OrdinaryKey, player.keys[player.turnKey]});
    }
    else if (dice.Roll(player.turnOdds) == 0)
    {
        player.turnTicksLeft = 1 + dice.Roll(12);
        player.turnKey = 2 + dice.Roll(2);
    }
    if (dice.Roll(8) == 0)
    {
        const int key = dice.Roll(5) < 3 ? faster : slower;
        recording.events.push_back(KeyEvent{tick, OrdinaryKey, player.keys[key]});
    }
}

Recording MakeBusyRecording(unsigned seed, long long ticks)
{
    static const int turnOdds[] = {30, 300, 3000};

    Dice dice(seed);
    Player players[2];
    players[0].keys = "wsadq";
    players[1].keys = "olk;i";
    for (Player& player : players)
    {
        player.turnOdds = turnOdds[dice.Roll(3)];
    }
    Recording recording;
    for (long long tick = 0; tick < ticks; tick++)
    {
        for (Player& player : players)
        {
            PlayTick(dice, player, tick, recording);
        }
    }
    recording.events.push_back(KeyEvent{ticks, OrdinaryKey, escapeKey});
    return recording;
}

Recording ReadShippedRecording(const char* path)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    const std::string full = std::string(root != nullptr ? root : ".") + "/" + path;
    Recording recording;
    RecordingError error = {};
    EXPECT_TRUE(ReadRecording(full.c_str(), recording, error)) << full << ": " << error.fault;
    return recording;
}

std::string DigestOf(const MatchState& state)
{
    return SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets);
}

static void Append(std::string& text, const char* name, double value)
{
    char number[64];
    std::snprintf(number, sizeof(number), " %s=%a", name, value);
    text += number;
}

static void Append(std::string& text, const char* name, long long value)
{
    text += std::string(" ") + name + "=" + std::to_string(value);
}

static void Append(std::string& text, const char* name, const Vector3& v)
{
    text += std::string(" ") + name;
    Append(text, "x", v.x);
    Append(text, "y", v.y);
    Append(text, "z", v.z);
}

static void AppendPlaced(std::string& text, const MovingObject& object)
{
    Append(text, "position", object.GetPosition());
    Append(text, "previous", object.GetPreviousPosition());
    Append(text, "stepStart", object.GetStepStart());
    Append(text, "velocity", object.GetVelocity());
    Append(text, "facing", object.GetFacing());
    const Matrix4 rotation = object.GetRotation();
    for (double element : rotation.m)
    {
        Append(text, "r", element);
    }
    Append(text, "tilt", object.GetTilt());
    const Bounds footprint = object.GetFootprint();
    Append(text, "minX", footprint.minX);
    Append(text, "maxX", footprint.maxX);
    Append(text, "minZ", footprint.minZ);
    Append(text, "maxZ", footprint.maxZ);
    Append(text, "scale", object.GetModelScale());
}

std::string DescribeState(const MatchState& state)
{
    std::string text;
    Append(text, "tick", state.Tick);
    Append(text, "nextBulletId", static_cast<long long>(state.NextBulletId));
    text += "\n";
    for (const Robot& robot : state.Robots)
    {
        text += std::string("robot ") + robot.GetName();
        AppendPlaced(text, robot);
        Append(text, "speed", robot.GetSpeed());
        Append(text, "gunPoint", robot.GetGunPoint());
        Append(text, "hp", static_cast<long long>(robot.GetHitPoints()));
        Append(text, "alive", static_cast<long long>(robot.IsAlive()));
        Append(text, "exploding", static_cast<long long>(robot.IsExploding()));
        Append(text, "explosionTime", robot.GetExplosionTime());
        text += "\n";
    }
    for (const Bullet& bullet : state.Bullets)
    {
        text += "bullet";
        Append(text, "id", static_cast<long long>(bullet.GetId()));
        Append(text, "owner", static_cast<long long>(bullet.GetOwner()));
        AppendPlaced(text, bullet);
        Append(text, "damage", static_cast<long long>(bullet.GetDamage()));
        Append(text, "live", static_cast<long long>(bullet.IsLive()));
        Append(text, "bounces", static_cast<long long>(bullet.GetBounces()));
        Append(text, "maxBounces", static_cast<long long>(bullet.GetMaxBounces()));
        Append(text, "exploding", static_cast<long long>(bullet.IsExploding()));
        Append(text, "explosionTime", bullet.GetExplosionTime());
        text += "\n";
    }
    return text;
}

std::string DescribeEvents(const MatchEvents& events)
{
    std::string text;
    for (const MatchEvent& event : events)
    {
        Append(text, "kind", static_cast<long long>(event.kind));
        Append(text, "robot", static_cast<long long>(event.robot));
        Append(text, "bullet", static_cast<long long>(event.bullet));
        Append(text, "wall", static_cast<long long>(event.wall));
        Append(text, "pod", static_cast<long long>(event.pod));
        Append(text, "where", event.where);
        Append(text, "to", event.to);
        text += "\n";
    }
    return text;
}
