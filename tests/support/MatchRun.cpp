/*
 * Makes input for whole matches and turns match states and events into text for comparison.
 * MakeBusyRecording makes up a recording from a seed, with PlayTick adding each player's keys, and
 * TimedemoTicks expands a recording into one TickInput a tick. The Describe functions build their
 * text through the Append overloads. Both players draw from one Dice, so the order of rolls is
 * part of the result: adding or moving a roll changes what the same seed gives.
 */
#include "support/MatchRun.h"

#include "match/MatchState.h"
#include "match/RecordedControls.h"
#include "match/SceneDigest.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

std::vector<TickInput> TimedemoTicks(const Recording& recording)
{
    RecordedControls controls(recording);
    std::vector<TickInput> ticks(static_cast<size_t>(controls.PlayedTicks()));
    for (size_t tick = 0; tick < ticks.size(); tick++)
    {
        controls.Take(static_cast<long long>(tick), ticks[tick]);
    }
    return ticks;
}

TickInput Taps(const std::vector<CommandInput>& taps)
{
    TickInput input;
    for (const CommandInput& tap : taps)
    {
        // Setting a bit twice changes nothing, so a command listed twice for one robot is still
        // one tap.
        input.robots[tap.robot].pressed |= ButtonBit(tap.command);
    }
    return input;
}

// A small linear congruential generator: the same numbers on every machine and library.
class Dice
{
public:
    // The product is unsigned and wraps instead of overflowing. Seed 0 starts the state at 1.
    explicit Dice(unsigned seed) : State(seed * 2654435761u + 1u) {}

    // From 0 to sides - 1.
    int Roll(int sides)
    {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the low 33 are dropped.
        // sides must be above 0, as it is the divisor.
        return static_cast<int>((State >> 33) % static_cast<unsigned long long>(sides));
    }

private:
    unsigned long long State;
};

// One player's hands: a burst of fire or a pause, and now and then a run of turns or a change of
// speed, each run of taps a few ticks long, at most one tap of a key a tick. Some players hardly
// ever turn: their rovers stand in the other's fire for a long time.
struct Player
{
    // Has no default, so it must be set before the first PlayTick.
    const int* keys;   // a recording's keys of the rover's buttons, by button
    int turnOdds = 30; // a run of turns starts in one tick of this many
    int fireTicksLeft = 0;
    int restTicksLeft = 0;
    int turnTicksLeft = 0;
    int turnKey = 0;
};

// Adds at most one fire, one turn and one speed key for this tick, in that order.
static void PlayTick(Dice& dice, Player& player, long long tick, Recording& recording)
{
    static const int faster = static_cast<int>(RobotCommand::Faster);
    static const int slower = static_cast<int>(RobotCommand::Slower);
    static const int left = static_cast<int>(RobotCommand::TurnLeft);
    static const int fire = static_cast<int>(RobotCommand::Fire);

    // Both counts are rolled together: 20 to 139 ticks of fire, then 0 to 59 of rest. The rest
    // runs down only once the fire is used up, and a rest of 0 joins two bursts without a gap.
    if (player.fireTicksLeft == 0 && player.restTicksLeft == 0)
    {
        player.fireTicksLeft = 20 + dice.Roll(120);
        player.restTicksLeft = dice.Roll(60);
    }
    if (player.fireTicksLeft > 0)
    {
        player.fireTicksLeft--;
        recording.events.push_back(KeyEvent{tick, OrdinaryKey, player.keys[fire]});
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
        // The run starts on the next tick, as this one presses no turn key. A roll of 4 gives five
        // turns, and no new run is rolled for until they are used up.
        player.turnTicksLeft = 1 + dice.Roll(12);
        // Picks TurnLeft or the command numbered right after it, so this depends on the order of
        // RobotCommand.
        player.turnKey = left + dice.Roll(2);
    }
    if (dice.Roll(8) == 0)
    {
        // Rolls 0 to 2 speed up and 3 to 4 slow down, so faster comes up three times in five.
        const int key = dice.Roll(5) < 3 ? faster : slower;
        recording.events.push_back(KeyEvent{tick, OrdinaryKey, player.keys[key]});
    }
}

Recording MakeBusyRecording(unsigned seed, long long ticks)
{
    static const int turnOdds[] = {30, 300, 3000};

    Dice dice(seed);
    Player players[2];
    for (int robot = 0; robot < playerRobots; robot++)
    {
        players[robot].keys = recordedButtonKeys[robot];
    }
    for (Player& player : players)
    {
        // Rolled once a player and kept for the whole recording.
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
    // The played ticks are 0 to ticks - 1, so escape comes one tick after the last of them and the
    // events stay in tick order. With ticks at 0 it is the only event.
    recording.events.push_back(KeyEvent{ticks, OrdinaryKey, recordedEscapeKey});
    return recording;
}

Recording ReadShippedRecording(const char* path)
{
    const char* root = std::getenv("ZARNOK_ROOT");
    const std::string full = std::string(root != nullptr ? root : ".") + "/" + path;
    Recording recording;
    RecordingError error = {};
    // A failed read marks the test as failed but does not stop it; the caller still gets the
    // recording as the read left it.
    EXPECT_TRUE(ReadRecording(full.c_str(), recording, error)) << full << ": " << error.fault;
    return recording;
}

std::string DigestOf(const MatchState& state)
{
    // Only robots and bullets go in, so states that differ just in tick, held buttons or outcome
    // give the same digest. DescribeState writes those too.
    return SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets);
}

static void Append(std::string& text, const char* name, double value)
{
    char number[64];
    // %a writes a double in hexadecimal without rounding, so a difference in the last bit shows in
    // the text. It also tells -0 from 0, which compare equal as numbers.
    std::snprintf(number, sizeof(number), " %s=%a", name, value);
    text += number;
}

// A plain int or bool would fit this overload and the double one equally well and not compile,
// hence the casts at the calls.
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
        // The elements share one name, so only their place in the line tells them apart.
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

// Writes one line for the match, then one for each robot and each bullet. Bullets keep their
// stored order, so the same bullets in another order give different text.
std::string DescribeState(const MatchState& state)
{
    std::string text;
    Append(text, "tick", state.Tick);
    Append(text, "nextBulletId", static_cast<long long>(state.NextBulletId));
    Append(text, "outcome", static_cast<long long>(state.Result.outcome));
    Append(text, "winner", static_cast<long long>(state.Result.winner));
    for (int robot = 0; robot < playerRobots; robot++)
    {
        long long held = 0;
        for (int button = 0; button < robotCommandCount; button++)
        {
            // Packs the buttons into one number: with buttons 0 and 2 held it is 1 + 4 = 5.
            held |=
                state.Buttons.IsHeld(robot, static_cast<RobotCommand>(button)) ? 1 << button : 0;
        }
        Append(text, "held", held);
    }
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

// Gives one line an event in the order they are stored, and an empty string when there are none.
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
