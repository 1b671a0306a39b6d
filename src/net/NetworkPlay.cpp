#include "net/NetworkPlay.h"

#include "match/Match.h"
#include "net/MatchCheck.h"

#include <cstdio>

static const int hostPlayer = 0;
static const int joinerPlayer = 1;
static const char* const playerNames[] = {"Rover 1", "Rover 2"};

static const int refusedExitStatus = 2;
static const int endedExitStatus = 1;

// The tick the clocks are kept to: the frame loop's.
static const double tickMilliseconds = 26.0;
// One tick ahead is what a packet's own travel makes; past that the side ahead slows by this.
static const double aheadTicksAllowed = 1.0;
static const int stretchMilliseconds = 3;
// Frames in a row spent waiting for the other side before the screen calls it poor.
static const int poorWaitingFrames = 5;

static std::string DigestHex(unsigned long long digest)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%016llx", digest);
    return text;
}

std::string HelloMismatch(const HelloPacket& mine, const HelloPacket& theirs, const char* theirName)
{
    const std::string them = theirName;
    if (theirs.protocol != mine.protocol)
    {
        return them + "'s game speaks network protocol " + std::to_string(theirs.protocol) +
               ", this one " + std::to_string(mine.protocol);
    }
    if (std::string(theirs.version) != mine.version)
    {
        return them + "'s game is version " + theirs.version + ", this one " + mine.version;
    }
    if (theirs.levelDigest != mine.levelDigest)
    {
        return them + "'s level differs from this one (digest " + DigestHex(theirs.levelDigest) +
               ", here " + DigestHex(mine.levelDigest) + ")";
    }
    return std::string();
}

NetworkPlay::NetworkPlay(Match& match, const Level& level, const char* version)
    : Session(match, hostPlayer)
{
    Mine.protocol = protocolVersion;
    std::snprintf(Mine.version, sizeof(Mine.version), "%s", version);
    Mine.levelDigest = LevelDigest(level);
}

bool NetworkPlay::Host(int port, std::string& error)
{
    if (!Link.Host(port, error))
    {
        return false;
    }
    Hosting = true;
    Port = port;
    Phase = NetPhase::Waiting;
    Status = "waiting for Rover 2 on port " + std::to_string(port);
    Say(Status);
    return true;
}

bool NetworkPlay::Join(const char* hostName, int port, std::string& error)
{
    if (!Link.Join(hostName, port, error))
    {
        return false;
    }
    Hosting = false;
    Port = port;
    Session.Start(joinerPlayer);
    Phase = NetPhase::Joining;
    Status = "joining " + std::string(hostName) + ":" + std::to_string(port);
    return true;
}

const char* NetworkPlay::OtherName() const
{
    return playerNames[Hosting ? joinerPlayer : hostPlayer];
}

void NetworkPlay::Say(const std::string& line)
{
    Lines.push_back(line);
}

std::vector<std::string> NetworkPlay::TakeLines()
{
    std::vector<std::string> taken;
    taken.swap(Lines);
    return taken;
}

int NetworkPlay::ExitStatus() const
{
    return Ending == NetEnding::Refused ? refusedExitStatus : endedExitStatus;
}

bool NetworkPlay::IsPoor() const
{
    return Link.RoundTripMilliseconds() > poorRoundTripMilliseconds ||
           Link.PacketLoss() > poorPacketLoss || WaitingFrames >= poorWaitingFrames;
}

bool NetworkPlay::Frame(long long now, const PlayerInput& local)
{
    Now = now;
    Session.BeginFrame();
    if (Phase == NetPhase::Joining && LastHeard == 0)
    {
        LastHeard = now;
    }
    Service(now);
    bool stepped = false;
    if (Phase == NetPhase::Playing)
    {
        stepped = Session.Advance(local);
        WaitingFrames = stepped ? 0 : WaitingFrames + 1;
        CheckStates();
        // Every second frame keeps the other side well within its window over a short round
        // trip, with half the packets; over a long one the window is what limits play, so a
        // tick the other side would predict wrong goes at once.
        const bool longTrip = Link.RoundTripMilliseconds() > poorRoundTripMilliseconds;
        if (!SentLastFrame || (longTrip && HasNews()))
        {
            SendInputs();
        }
        else
        {
            SentLastFrame = false;
        }
    }
    else if (Phase == NetPhase::Ending)
    {
        // The other side's quit ends the match at its tick: this side steps on to it with no
        // more inputs of its own, so that the other can confirm it too.
        if (Ending == NetEnding::OtherLeft && Session.GetPresent() < EndTick)
        {
            Session.Advance(PlayerInput());
        }
        else
        {
            Session.Correct();
        }
        SendInputs();
        if (Ending == NetEnding::LocalQuit && !Link.AllDelivered())
        {
            SendQuit(false);
        }
        FinishEnding(now);
    }
    if (Phase == NetPhase::Playing && OtherPresentAt >= 0)
    {
        const double travelled =
            (now - OtherPresentAt + Link.RoundTripMilliseconds() / 2.0) / tickMilliseconds;
        const double ahead = Session.GetPresent() - (OtherPresent + travelled);
        Stretch = ahead > aheadTicksAllowed ? stretchMilliseconds : 0;
    }
    else
    {
        Stretch = 0;
    }
    Link.Flush();
    return stepped;
}

void NetworkPlay::Quit(long long now)
{
    Now = now;
    if (Phase != NetPhase::Playing)
    {
        EndTick = Session.Confirmed();
        Ending = NetEnding::LocalQuit;
        Link.Drop();
        Phase = NetPhase::Over;
        return;
    }
    EndTick = Session.GetPresent();
    SendQuit(true);
    Link.Flush();
    Ending = NetEnding::LocalQuit;
    Phase = NetPhase::Ending;
    EndingSince = now;
}

void NetworkPlay::Service(long long now)
{
    LinkNews news;
    for (;;)
    {
        Link.Poll(now, news);
        if (news.event == LinkEvent::None)
        {
            break;
        }
        if (news.guest != thePlayer)
        {
            HearGuest(news);
            continue;
        }
        switch (news.event)
        {
        case LinkEvent::Connected:
        {
            LastHeard = now;
            Phase = NetPhase::Greeting;
            Packet hello;
            hello.kind = PacketKind::Hello;
            hello.hello = Mine;
            Link.Send(hello, true);
            break;
        }
        case LinkEvent::Received:
            LastHeard = now;
            Receive(now, news.packet);
            break;
        case LinkEvent::Refused:
            Say("refused a second player from " + news.from + ": this match has its two players");
            break;
        case LinkEvent::Disconnected:
            if (Phase == NetPhase::Joining)
            {
                EndMatch(NetEnding::Refused, "no game answered at port " + std::to_string(Port));
            }
            else if (Phase == NetPhase::Playing || Phase == NetPhase::Greeting)
            {
                EndMatch(NetEnding::ConnectionLost, "connection lost");
            }
            else if (Phase == NetPhase::Ending && Ending == NetEnding::LocalQuit)
            {
                FinishEnding(now + quitWaitMilliseconds);
            }
            break;
        default:
            break;
        }
        if (Phase == NetPhase::Over)
        {
            return;
        }
    }
    const bool listening = Phase == NetPhase::Greeting || Phase == NetPhase::Playing ||
                           Phase == NetPhase::Joining ||
                           (Phase == NetPhase::Ending && Ending == NetEnding::OtherLeft);
    if (listening && now - LastHeard > silenceMilliseconds)
    {
        if (Phase == NetPhase::Joining)
        {
            EndMatch(NetEnding::Refused, "no game answered at port " + std::to_string(Port));
        }
        else if (Phase != NetPhase::Ending)
        {
            EndMatch(NetEnding::ConnectionLost, "connection lost");
        }
    }
}

// A game that has connected to a waiting host is greeted, and becomes Rover 2 once its hello
// says it plays this match; anything else it does costs it its place and one line, and the host
// waits on.
void NetworkPlay::HearGuest(const LinkNews& news)
{
    const bool gone = news.event == LinkEvent::GuestTimedOut || news.event == LinkEvent::GuestLeft;
    if (Phase != NetPhase::Waiting && !gone)
    {
        Link.DropGuest(news.guest);
        return;
    }
    switch (news.event)
    {
    case LinkEvent::Connected:
    {
        Packet hello;
        hello.kind = PacketKind::Hello;
        hello.hello = Mine;
        Link.SendToGuest(news.guest, hello);
        break;
    }
    case LinkEvent::Received:
    {
        if (news.packet.kind != PacketKind::Hello)
        {
            Say("dropped " + news.from + ": it did not say hello");
            Link.DropGuest(news.guest);
            break;
        }
        const std::string mismatch = HelloMismatch(Mine, news.packet.hello, OtherName());
        if (!mismatch.empty())
        {
            Say("refused: " + mismatch);
            Link.DropGuest(news.guest);
            break;
        }
        Link.TakeGuest(news.guest);
        Packet start;
        start.kind = PacketKind::Start;
        Link.Send(start, true);
        LastHeard = Now;
        Phase = NetPhase::Playing;
        Status.clear();
        Say("Rover 2 joined the match");
        break;
    }
    case LinkEvent::Unreadable:
        Say("dropped " + news.from + ": its hello could not be read");
        Link.DropGuest(news.guest);
        break;
    case LinkEvent::GuestTimedOut:
        Say("dropped " + news.from + ": no hello within " +
            std::to_string(greetingMilliseconds / 1000) + " s");
        break;
    case LinkEvent::GuestLeft:
        Say(news.from + " left without a hello");
        break;
    default:
        break;
    }
}

void NetworkPlay::Receive(long long now, const Packet& packet)
{
    switch (packet.kind)
    {
    case PacketKind::Hello:
        if (Phase == NetPhase::Greeting && !Hosting)
        {
            Greet(packet.hello);
        }
        break;
    case PacketKind::Start:
        if (Phase == NetPhase::Greeting && !Hosting)
        {
            Phase = NetPhase::Playing;
            Status.clear();
            Say("joined the match as Rover 2");
        }
        break;
    case PacketKind::Busy:
        if (!Hosting)
        {
            EndMatch(NetEnding::Refused, "refused: the host already has its Rover 2");
        }
        break;
    case PacketKind::Inputs:
        if (Phase == NetPhase::Playing || Phase == NetPhase::Ending)
        {
            TakeInputs(now, packet.inputs);
        }
        break;
    case PacketKind::Quit:
        if (Phase == NetPhase::Playing)
        {
            // The other side stopped at its own present, which this side's window keeps near.
            const long long end = packet.tick;
            if (end < Session.GetRemoteKnown() || end > Session.GetPresent() + maxRemoteLead)
            {
                Rejected++;
                break;
            }
            EndMatch(NetEnding::OtherLeft, std::string(OtherName()) + " left");
            EndTick = end;
        }
        break;
    case PacketKind::Check:
        if (packet.tick % checkTicks == 0 && packet.tick > 0 &&
            packet.tick <= Session.GetPresent() + maxRemoteLead)
        {
            CheckPair& pair = Checks[(packet.tick / checkTicks) % checkSlots];
            if (pair.tick != packet.tick)
            {
                pair = CheckPair();
                pair.tick = packet.tick;
            }
            pair.theirs = packet.digest;
            pair.haveTheirs = true;
            Compare(packet.tick);
        }
        else
        {
            Rejected++;
        }
        break;
    case PacketKind::OutOfSync:
        if (Phase == NetPhase::Playing)
        {
            EndMatch(NetEnding::OutOfSync, "out of sync at tick " + std::to_string(packet.tick));
        }
        break;
    default:
        break;
    }
}

// The joiner's side: the host's hello says whether the two can play; the host's start begins it.
void NetworkPlay::Greet(const HelloPacket& theirs)
{
    const std::string mismatch = HelloMismatch(Mine, theirs, OtherName());
    if (!mismatch.empty())
    {
        Say("refused: " + mismatch);
        Link.Drop();
        EndMatch(NetEnding::Refused, std::string());
    }
}

// A packet that names ticks no honest game could have is dropped whole, before any of it is
// taken.
void NetworkPlay::TakeInputs(long long now, const InputsPacket& inputs)
{
    const long long present = Session.GetPresent();
    if (inputs.ack > present || inputs.present > present + maxRemoteLead)
    {
        Rejected++;
        return;
    }
    for (int i = 0; i < inputs.count; i++)
    {
        Session.AddRemoteInput(inputs.First() + i, inputs.ticks[i]);
    }
    if (inputs.ack > AckedByOther)
    {
        AckedByOther = inputs.ack;
    }
    if (inputs.present >= OtherPresent)
    {
        OtherPresent = inputs.present;
        OtherPresentAt = now;
    }
}

// Once reliably; then, while that is not acknowledged, a copy each frame that nothing queued
// before it on the reliable channel can hold back.
void NetworkPlay::SendQuit(bool reliable)
{
    Packet quit;
    quit.kind = PacketKind::Quit;
    quit.tick = EndTick;
    Link.Send(quit, reliable);
}

// The other side takes a tick it has not heard to be the one before it with the same buttons
// held and nothing pressed. Ticks that are just that change nothing there until it confirms
// them, so they may wait a frame and go with the next.
bool NetworkPlay::HasNews() const
{
    for (long long tick = SentUpTo; tick < Session.GetPresent(); tick++)
    {
        const PlayerInput predicted =
            tick == 0 ? PlayerInput() : PredictedAfter(Session.LocalInput(tick - 1));
        if (!SameInput(Session.LocalInput(tick), predicted))
        {
            return true;
        }
    }
    return false;
}

void NetworkPlay::SendInputs()
{
    Packet packet;
    packet.kind = PacketKind::Inputs;
    InputsPacket& inputs = packet.inputs;
    const long long present = Session.GetPresent();
    long long first = AckedByOther;
    if (first < present - maxTicksPerPacket)
    {
        first = present - maxTicksPerPacket;
    }
    inputs.ack = Session.GetRemoteKnown();
    inputs.present = present;
    inputs.count = static_cast<int>(present - first);
    for (int i = 0; i < inputs.count; i++)
    {
        inputs.ticks[i] = Session.LocalInput(first + i);
    }
    Link.Send(packet, false);
    SentUpTo = present;
    SentLastFrame = true;
}

void NetworkPlay::CheckStates()
{
    while (Session.Confirmed() >= NextCheck && Session.HasStateAt(NextCheck))
    {
        const long long tick = NextCheck;
        CheckPair& pair = Checks[(tick / checkTicks) % checkSlots];
        if (pair.tick != tick)
        {
            pair = CheckPair();
            pair.tick = tick;
        }
        pair.mine = StateDigest(Session.StateAt(tick));
        pair.haveMine = true;
        Packet check;
        check.kind = PacketKind::Check;
        check.tick = tick;
        check.digest = pair.mine;
        Link.Send(check, true);
        NextCheck += checkTicks;
        Compare(tick);
        if (Phase != NetPhase::Playing)
        {
            return;
        }
    }
}

void NetworkPlay::Compare(long long tick)
{
    const CheckPair& pair = Checks[(tick / checkTicks) % checkSlots];
    if (pair.tick != tick || !pair.haveMine || !pair.haveTheirs || pair.mine == pair.theirs ||
        Phase != NetPhase::Playing)
    {
        return;
    }
    Packet outOfSync;
    outOfSync.kind = PacketKind::OutOfSync;
    outOfSync.tick = tick;
    Link.Send(outOfSync, true);
    EndMatch(NetEnding::OutOfSync, "out of sync at tick " + std::to_string(tick));
}

void NetworkPlay::EndMatch(NetEnding why, const std::string& line)
{
    Ending = why;
    EndingSince = Now;
    EndTick = Session.Confirmed();
    if (!line.empty())
    {
        Say(line);
        Status = line;
    }
    Phase = why == NetEnding::Refused ? NetPhase::Over : NetPhase::Ending;
}

// The match ends on the last tick both sides have confirmed: at the quit's tick once it is
// confirmed here, else (the link gone, the wait over) on what is.
void NetworkPlay::FinishEnding(long long now)
{
    const long long confirmed = Session.Confirmed();
    switch (Ending)
    {
    case NetEnding::LocalQuit:
        // The other side must have heard the quit and every input before it, or it would end on
        // another tick.
        if ((confirmed < EndTick || AckedByOther < EndTick || !Link.AllDelivered()) &&
            now - EndingSince < quitWaitMilliseconds)
        {
            return;
        }
        break;
    case NetEnding::OtherLeft:
        if (now - EndingSince < endingShownMilliseconds)
        {
            return;
        }
        break;
    default:
        if (now - EndingSince < endingShownMilliseconds)
        {
            return;
        }
        EndTick = confirmed;
        break;
    }
    if (confirmed < EndTick)
    {
        EndTick = confirmed;
    }
    Link.Drop();
    Phase = NetPhase::Over;
}
