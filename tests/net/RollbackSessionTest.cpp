/*
 * Two rollback sessions, one for each rover, play the same scripted match over a simulated link,
 * and their confirmed states and events must equal those of a session that had every input on
 * time. Play makes that reference, a Wire carries inputs and acknowledgements one way, and Check
 * compares a Side with the reference after its turn in each frame. A turn opens with BeginFrame,
 * takes in what has arrived, advances or corrects, and then sends. The remaining tests drive one
 * session by hand through its limits, its corrections, its prediction of held buttons, and
 * pausing.
 */
#include "net/RollbackSession.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "net/MatchCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// The script has inputs for ticks 0 to 479 only, so an index into it must stay below this. The
// reference has one more digest than that, for the state after the last tick.
const long long scriptTicks = 480;

// Both players' inputs for every tick, from a fixed seed: buttons held for a while and let go,
// taps shorter than a tick, two buttons at once, one pause by each player, a new match called
// while paused and one called by Rover 2 in play.
struct Script
{
    std::vector<PlayerInput> inputs[2];
};

Script MakeScript()
{
    Script script;
    unsigned int seed = 12345u;
    // A linear congruential generator on unsigned arithmetic, whose wrap-around is well defined,
    // so the script is the same on every platform. The high bits are used because the low bits of
    // such a generator repeat quickly.
    const auto next = [&seed]()
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 100;
    };
    for (int player = 0; player < 2; player++)
    {
        // Each player begins with nothing held, but the seed runs on from the first to the second,
        // so their scripts differ.
        unsigned char held = 0;
        for (long long tick = 0; tick < scriptTicks; tick++)
        {
            PlayerInput input;
            const unsigned int roll = next();
            const unsigned char button = ButtonBit(static_cast<RobotCommand>(next() % 5));
            if (roll < 10)
            {
                // Pressed, or let go and pressed again within the tick.
                held |= button;
                input.controls.pressed = button;
            }
            else if (roll < 20)
            {
                held &= static_cast<unsigned char>(~button);
            }
            else if (roll < 30)
            {
                // Pressed without being added to held, so the next tick must not be predicted as
                // still holding it.
                input.controls.pressed = ButtonBit(RobotCommand::Fire) | button;
            }
            input.controls.held = held;
            script.inputs[player].push_back(input);
        }
    }
    // Only the flags are set, leaving the buttons rolled for these ticks in place. The pause at
    // 150 still stands at 170, which makes that new match the one called while paused.
    script.inputs[0][150].flags = pauseFlag;
    script.inputs[0][170].flags = newMatchFlag;
    script.inputs[1][190].flags = pauseFlag;
    script.inputs[1][300].flags = newMatchFlag;
    return script;
}

// An event as the tests compare them: its tick and what it concerns.
typedef std::tuple<long long, int, int, int, int, int> EventKey;

// A tuple brings the equality and ordering that the sorting and set difference below rely on.
EventKey KeyOf(const SessionEvent& event)
{
    const MatchEvent& e = event.event;
    return EventKey(event.tick, static_cast<int>(e.kind), e.robot, e.bullet, e.wall, e.pod);
}

// What a session with every input on time gives: the states, and the events of each tick.
struct Reference
{
    std::vector<std::string> digests;
    std::vector<EventKey> events;
};

Reference Play(const Level& level, const Script& script)
{
    Match match(level);
    RollbackSession session(match, 0);
    Reference reference;
    // Entry n is the state before tick n is stepped, so entry 0 is the start and entry n + 1 is
    // added once tick n is done.
    reference.digests.push_back(StateDigestText(session.StateAt(0)));
    for (long long tick = 0; tick < scriptTicks; tick++)
    {
        session.BeginFrame();
        // The remote input goes in before the tick is stepped, so nothing is ever predicted. That
        // is why every fresh event must also be newly confirmed in the same frame.
        session.AddRemoteInput(tick, script.inputs[1][tick]);
        EXPECT_TRUE(session.Advance(script.inputs[0][tick]));
        EXPECT_TRUE(session.Fresh().size() == session.NewlyConfirmed().size());
        for (const SessionEvent& event : session.Fresh())
        {
            reference.events.push_back(KeyOf(event));
        }
        reference.digests.push_back(StateDigestText(session.StateAt(tick + 1)));
    }
    return reference;
}

// How the link between the two sides treats each packet, in frames of one tick.
struct Link
{
    const char* name;
    int delay;
    // The most frames by which a packet may come earlier or later than the delay. Neighbouring
    // packets can overtake each other because of it.
    int jitter;
    int lostPercent;
    // Packets are held and let through together every this many frames.
    int burst;
    int duplicatePercent;
};

struct InFlight
{
    long long arrives;
    // How many of the receiver's own ticks the sender already has, counted from tick 0.
    long long ack;
    // The tick that ticks[0] belongs to; the others follow without gaps.
    long long first;
    std::vector<PlayerInput> ticks;
};

PlayerInput Tap(RobotCommand command)
{
    PlayerInput input;
    input.controls.pressed = ButtonBit(command);
    return input;
}

// A button held over several ticks is pressed only in the first of them, so callers pass true for
// that tick alone.
PlayerInput Holding(RobotCommand command, bool pressedNow)
{
    PlayerInput input;
    input.controls.held = ButtonBit(command);
    input.controls.pressed = pressedNow ? ButtonBit(command) : 0;
    return input;
}

// One of the two games: its match and session, what it knows the other has, and what it has
// checked against the reference.
struct Side
{
    Side(const Level& level, int local) : match(level), session(match, local) {}

    // The match is declared before the session because members are constructed in that order and
    // the session is given the match.
    Match match;
    RollbackSession session;
    // The first of this side's ticks that the other is not known to have. Each packet starts from
    // here.
    long long ackedByOther = 0;
    // The next tick whose state is to be compared, kept between frames so that each state is
    // compared once.
    long long checkedUpTo = 0;
    int longestLead = 0;
    std::vector<EventKey> confirmed;
    std::vector<EventKey> heard;
    std::vector<EventKey> takenBack;
};

// One direction of the link. Each Wire has its own seed, so the two directions lose and delay
// different packets.
class Wire
{
public:
    Wire(const Link& link, unsigned int seed) : Shape(link), Seed(seed) {}

    void Send(long long frame, const Side& from)
    {
        InFlight packet;
        packet.ack = from.session.GetRemoteKnown();
        packet.first = from.ackedByOther;
        // Every tick not yet acknowledged is sent again in each packet, so a later packet makes up
        // for a lost one without any request. With 5 acknowledged and the present at 9, the packet
        // holds ticks 5 to 8.
        for (long long tick = from.ackedByOther; tick < from.session.GetPresent(); tick++)
        {
            packet.ticks.push_back(from.session.LocalInput(tick));
        }
        if (Roll() < Shape.lostPercent)
        {
            return;
        }
        packet.arrives = Arrival(frame);
        Flying.push_back(packet);
        if (Roll() < Shape.duplicatePercent)
        {
            // The copy gets an arrival of its own, so it may land in another frame than the first,
            // even before it.
            packet.arrives = Arrival(frame);
            Flying.push_back(packet);
        }
    }

    void Deliver(long long frame, Side& to)
    {
        for (std::size_t i = 0; i < Flying.size();)
        {
            const InFlight& packet = Flying[i];
            if (packet.arrives > frame)
            {
                i++;
                continue;
            }
            for (std::size_t t = 0; t < packet.ticks.size(); t++)
            {
                const RemoteInput taken = to.session.AddRemoteInput(
                    packet.first + static_cast<long long>(t), packet.ticks[t]);
                // Repeated is fine, since resending and duplicates cause it all the time.
                // OutsideWindow would mean that a side stepped further ahead than the other can
                // accept.
                EXPECT_NE(taken, RemoteInput::OutsideWindow);
            }
            // Packets may arrive out of order, and an older one carries a lower ack, which must
            // not move the mark back. The ack has to be read before the erase below, as packet
            // refers into the vector.
            to.ackedByOther = std::max(to.ackedByOther, packet.ack);
            // The index stays put here because the next packet slides into this place.
            Flying.erase(Flying.begin() + static_cast<long>(i));
        }
    }

private:
    int Roll()
    {
        Seed = Seed * 1103515245u + 12345u;
        // Gives 0 to 99, so a comparison with a percentage of 0 never succeeds and one with 30
        // succeeds for 30 of the 100 values.
        return static_cast<int>((Seed >> 16) % 100);
    }

    long long Arrival(long long frame)
    {
        long long at = frame + Shape.delay;
        if (Shape.jitter > 0)
        {
            // With a jitter of 2 the remainder is 0 to 4, which gives a shift of -2 to 2.
            at += Roll() % (2 * Shape.jitter + 1) - Shape.jitter;
        }
        if (Shape.burst > 1)
        {
            // Moves the arrival on to the next multiple of the burst, and a full burst further if
            // it is already on one. For a burst of 4, both 12 and 13 become 16.
            at += Shape.burst - at % Shape.burst;
        }
        return std::max(at, frame);
    }

    Link Shape;
    unsigned int Seed;
    std::vector<InFlight> Flying;
};

// To be called once in each frame, after the side has advanced or corrected. The session's lists
// are appended whole, so a second call in the same frame would record the same events twice.
void Check(Side& side, const Reference& reference, const char* link)
{
    RollbackSession& session = side.session;
    for (const SessionEvent& event : session.Fresh())
    {
        side.heard.push_back(KeyOf(event));
    }
    for (const SessionEvent& event : session.TakenBack())
    {
        side.takenBack.push_back(KeyOf(event));
    }
    for (const SessionEvent& event : session.NewlyConfirmed())
    {
        side.confirmed.push_back(KeyOf(event));
    }
    side.longestLead =
        std::max(side.longestLead, static_cast<int>(session.GetPresent() - session.Confirmed()));
    // The bound is inclusive because the state at tick n depends only on the ticks before it. With
    // 3 ticks confirmed, states 0 to 3 are final and must match the reference, while later ones
    // may still rest on predictions.
    for (; side.checkedUpTo <= session.Confirmed(); side.checkedUpTo++)
    {
        const long long tick = side.checkedUpTo;
        ASSERT_TRUE(session.HasStateAt(tick)) << link << ": tick " << tick;
        ASSERT_EQ(StateDigestText(session.StateAt(tick)), reference.digests[tick])
            << link << ": Rover " << session.GetLocalPlayer() + 1 << "'s side at tick " << tick;
    }
}

// Each event heard, less those taken back, is each event of the match once.
std::vector<EventKey> HeardOnce(const Side& side)
{
    std::vector<EventKey> heard = side.heard;
    std::sort(heard.begin(), heard.end());
    std::vector<EventKey> takenBack = side.takenBack;
    std::sort(takenBack.begin(), takenBack.end());
    std::vector<EventKey> left;
    // Both lists must be sorted for this. Repeats are matched one for one, so an event heard,
    // taken back and heard again is in the lists twice and once, and is left once.
    std::set_difference(heard.begin(), heard.end(), takenBack.begin(), takenBack.end(),
                        std::back_inserter(left));
    return left;
}

class RollbackSessionTest : public ::testing::Test
{
protected:
    RollbackSessionTest() : level(BuildLevel()), script(MakeScript()) {}

    std::unique_ptr<Level> level;
    Script script;
};

TEST_F(RollbackSessionTest, BothSidesAgreeWithTheMatchPlayedOnTimeWhateverTheLinkDoes)
{
    // The cases run from a link with no delay, through lateness within the window, to delays long
    // enough to make a side wait and heavy loss with bursts and duplicates.
    const Link links[] = {
        {"on time", 0, 0, 0, 1, 0},
        {"one tick late", 1, 0, 0, 1, 0},
        {"50 ms each way, jittered and reordered", 2, 1, 0, 1, 0},
        {"5 % lost, duplicated", 2, 1, 5, 1, 10},
        {"in bursts of six", 1, 0, 0, 6, 0},
        {"at the edge of the window", 7, 0, 0, 1, 0},
        {"longer than the window", 12, 3, 0, 1, 0},
        {"30 % lost, bursts, duplicates", 3, 2, 30, 4, 30},
    };
    const Reference reference = Play(*level, script);
    std::vector<EventKey> everyEvent = reference.events;
    std::sort(everyEvent.begin(), everyEvent.end());

    for (const Link& link : links)
    {
        Side sides[2] = {Side(*level, 0), Side(*level, 1)};
        Wire wires[2] = {Wire(link, 7u), Wire(link, 99u)};
        long long frame = 0;
        // A side that has stepped its whole script keeps taking turns until both have confirmed
        // it, because the other may still lack some of its last ticks.
        while (sides[0].session.Confirmed() < scriptTicks ||
               sides[1].session.Confirmed() < scriptTicks)
        {
            // Bounds the loop at 9600 frames, so a session that stops confirming fails instead of
            // hanging.
            ASSERT_LT(frame, 20 * scriptTicks) << link.name << ": the sides never caught up";
            for (int s = 0; s < 2; s++)
            {
                Side& side = sides[s];
                side.session.BeginFrame();
                // Side s listens on the other side's wire and sends on its own. Since side 0 goes
                // first, its packet on a link without delay reaches side 1 in the same frame,
                // while side 1's reply waits for the next frame.
                wires[1 - s].Deliver(frame, side);
                const long long tick = side.session.GetPresent();
                if (tick < scriptTicks)
                {
                    // The result may be ignored: when the session refuses to advance, the present
                    // stays where it is and the same tick's input is offered again in the next
                    // frame.
                    side.session.Advance(script.inputs[s][tick]);
                }
                else
                {
                    // There is no input left to advance with, but late remote inputs must still be
                    // worked into the ticks already stepped.
                    side.session.Correct();
                }
                wires[s].Send(frame, side);
                Check(side, reference, link.name);
                // A failed assertion in Check leaves only Check, so the test has to look for it
                // and stop here.
                if (HasFatalFailure())
                {
                    return;
                }
            }
            frame++;
        }
        for (const Side& side : sides)
        {
            EXPECT_LE(side.longestLead, maxPredictedTicks) << link.name;
            // Compared unsorted, so events must be confirmed in the order of the match. Heard
            // events can come in another order after corrections, which is why the next line
            // compares sorted lists.
            EXPECT_EQ(side.confirmed, reference.events) << link.name;
            EXPECT_EQ(HeardOnce(side), everyEvent) << link.name;
            if (link.delay > 0)
            {
                // Makes sure that late inputs really led to replays, as the comparisons above
                // would also pass if nothing had ever been predicted wrongly.
                EXPECT_GT(side.session.GetReplayedTicks(), 0) << link.name;
            }
        }
    }
}

TEST_F(RollbackSessionTest, ASideTooFarAheadWaitsAndStepsNothing)
{
    Match match(*level);
    RollbackSession session(match, 0);
    // No remote input arrives, so the confirmed tick stays at 0 while the present climbs to the
    // limit.
    for (int tick = 0; tick < maxPredictedTicks; tick++)
    {
        ASSERT_TRUE(session.Advance(script.inputs[0][tick]));
    }
    const std::string before = StateDigestText(match.GetState());
    EXPECT_FALSE(session.CanAdvance());
    EXPECT_FALSE(session.Advance(script.inputs[0][maxPredictedTicks]));
    EXPECT_EQ(session.GetPresent(), maxPredictedTicks);
    EXPECT_EQ(StateDigestText(match.GetState()), before);

    // Confirming tick 0 shortens the lead by one, which is just enough room for the refused tick.
    EXPECT_EQ(session.AddRemoteInput(0, script.inputs[1][0]), RemoteInput::Taken);
    EXPECT_TRUE(session.Advance(script.inputs[0][maxPredictedTicks]));
}

TEST_F(RollbackSessionTest, TicksOutsideTheWindowAndRepeatsChangeNothing)
{
    Match match(*level);
    RollbackSession session(match, 1);
    const PlayerInput fire = Tap(RobotCommand::Fire);
    ASSERT_TRUE(session.Advance(PlayerInput()));
    ASSERT_EQ(session.AddRemoteInput(0, PlayerInput()), RemoteInput::Taken);

    // The first input given for a tick stands. Were the shot accepted, the correction below would
    // replay tick 0 and leave a bullet in play.
    EXPECT_EQ(session.AddRemoteInput(0, fire), RemoteInput::Repeated);
    EXPECT_EQ(session.AddRemoteInput(session.GetPresent() + maxRemoteLead, fire),
              RemoteInput::OutsideWindow);
    EXPECT_EQ(session.AddRemoteInput(4000000000LL, fire), RemoteInput::OutsideWindow);
    session.Correct();
    EXPECT_EQ(session.GetRemoteKnown(), 1);
    EXPECT_EQ(session.GetReplayedTicks(), 0);
    EXPECT_EQ(match.GetState().Bullets.Count(), 0);
}

// Rover 1 fires at the start; Rover 2's new match, heard late, takes that bullet out of the match
// before its first contact, which was already heard and is now taken back.
TEST_F(RollbackSessionTest, AnEventACorrectionUndoesIsTakenBackAndNeverConfirmed)
{
    const PlayerInput fire = Tap(RobotCommand::Fire);
    Match probe(*level);
    MatchEvents events;
    long long contactTick = -1;
    // A plain match finds the tick of the first event that is not a shot, so the test doesn't
    // depend on a fixed distance or bullet speed.
    for (long long tick = 0; contactTick < 0 && tick < 200; tick++)
    {
        TickInput input;
        if (tick == 0)
        {
            input.robots[0] = fire.controls;
        }
        probe.Step(input, events);
        for (const MatchEvent& event : events)
        {
            if (event.kind != EventKind::Shot)
            {
                contactTick = tick;
            }
        }
    }
    ASSERT_GT(contactTick, 4);

    Match match(*level);
    RollbackSession session(match, 0);
    PlayerInput newMatch;
    newMatch.flags = newMatchFlag;
    // Two ticks before the contact, so that the late new match removes the bullet first. If the
    // contact came at tick 30, the restart would be at 28.
    const long long restartTick = contactTick - 2;
    long long heardContact = 0;
    long long tick = 0;
    // Up to the frame before the new match is heard.
    for (; tick < restartTick + 4; tick++)
    {
        session.BeginFrame();
        if (tick >= 4)
        {
            // Remote inputs come four ticks late. With a restart at 28 the loop ends after tick
            // 31, having passed on inputs up to 27, so the contact at 30 has been stepped and
            // heard on predictions alone.
            session.AddRemoteInput(tick - 4, tick - 4 == restartTick ? newMatch : PlayerInput());
        }
        ASSERT_TRUE(session.Advance(tick == 0 ? fire : PlayerInput()));
        for (const SessionEvent& event : session.Fresh())
        {
            heardContact += event.tick == contactTick ? 1 : 0;
        }
        for (const SessionEvent& event : session.NewlyConfirmed())
        {
            EXPECT_LT(event.tick, restartTick) << "a confirmed event after the new match";
        }
    }
    EXPECT_GT(heardContact, 0);
    session.BeginFrame();
    // Hands over the four ticks still owed, 28 to 31 in that example, the first of which carries
    // the new match.
    for (long long late = tick - 4; late < tick; late++)
    {
        session.AddRemoteInput(late, late == restartTick ? newMatch : PlayerInput());
    }
    session.Correct();
    bool tookBackContact = false;
    for (const SessionEvent& event : session.TakenBack())
    {
        tookBackContact = tookBackContact || event.tick == contactTick;
    }
    EXPECT_TRUE(tookBackContact);
    EXPECT_EQ(match.GetState().Bullets.Count(), 0);
}

// Rover 2 holds a turn from tick 0 and lets go at tick 4. Heard late, the ticks it held take
// nothing back, since held is what was predicted; the release goes back to its own tick.
TEST_F(RollbackSessionTest, AHeldButtonIsPredictedHeldAndOnlyItsReleaseIsCorrected)
{
    const long long releaseTick = 4;
    const long long ticks = 7;
    std::vector<PlayerInput> remote;
    for (long long tick = 0; tick < ticks; tick++)
    {
        remote.push_back(tick < releaseTick ? Holding(RobotCommand::TurnLeft, tick == 0)
                                            : PlayerInput());
    }
    Match onTime(*level);
    MatchEvents events;
    for (long long tick = 0; tick < ticks; tick++)
    {
        TickInput input;
        input.robots[1] = remote[tick].controls;
        onTime.Step(input, events);
    }

    Match match(*level);
    RollbackSession session(match, 0);
    // Only tick 0 is known before the seven ticks are stepped, so ticks 1 to 6 run on the
    // prediction made from it.
    session.AddRemoteInput(0, remote[0]);
    for (long long tick = 0; tick < ticks; tick++)
    {
        ASSERT_TRUE(session.Advance(PlayerInput()));
    }
    for (long long tick = 1; tick < releaseTick; tick++)
    {
        session.AddRemoteInput(tick, remote[tick]);
    }
    session.Correct();
    // Ticks 1 to 3 arrive as held but not pressed, just as predicted. Repeating the press in the
    // prediction would make them differ and force a replay.
    EXPECT_EQ(session.GetReplayedTicks(), 0);
    for (long long tick = releaseTick; tick < ticks; tick++)
    {
        session.AddRemoteInput(tick, remote[tick]);
    }
    session.Correct();
    // The replay starts at the first tick that differs, so ticks 4, 5 and 6 are stepped again,
    // which is 3.
    EXPECT_EQ(session.GetReplayedTicks(), ticks - releaseTick);
    EXPECT_EQ(StateDigestText(match.GetState()), StateDigestText(onTime.GetState()));
}

// Rover 1 drives on; its player pauses at tick 10, and Rover 2's calls a new match at tick 15.
TEST_F(RollbackSessionTest, APausedTickStepsNothingAndANewMatchInItStartsAtOnce)
{
    const long long pauseTick = 10;
    const long long newMatchTick = 15;
    Match match(*level);
    RollbackSession session(match, 0);
    for (long long tick = 0; tick < newMatchTick + 3; tick++)
    {
        PlayerInput mine = Holding(RobotCommand::Faster, tick == 0);
        // The flag is set in one tick only, and the match must stay paused after it without the
        // flag being repeated.
        mine.flags = tick == pauseTick ? pauseFlag : 0;
        PlayerInput theirs;
        theirs.flags = tick == newMatchTick ? newMatchFlag : 0;
        session.AddRemoteInput(tick, theirs);
        ASSERT_TRUE(session.Advance(mine));
    }
    // Shows that the rover had moved by the pause; otherwise the later comparison with the start
    // would hold even if no new match had begun.
    EXPECT_NE(StateDigestText(session.StateAt(pauseTick)), StateDigestText(level->Start));
    // The state at tick 10 is the one before the paused tick, so states 11 to 15 must equal it
    // although Faster is still held.
    for (long long tick = pauseTick + 1; tick <= newMatchTick; tick++)
    {
        EXPECT_EQ(StateDigestText(session.StateAt(tick)),
                  StateDigestText(session.StateAt(pauseTick)))
            << "tick " << tick;
    }
    // The new match is called in tick 15 and shows from state 16 on. The states stay at the start
    // up to 18, because the new match does not lift the pause.
    for (long long tick = newMatchTick + 1; tick <= session.GetPresent(); tick++)
    {
        EXPECT_EQ(StateDigestText(session.StateAt(tick)), StateDigestText(level->Start))
            << "tick " << tick;
    }
    EXPECT_TRUE(session.IsPaused());
}

} // namespace
