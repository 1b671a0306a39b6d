// A stand-in for the other game in the network tests: it hosts or joins like the game and greets
// with whatever protocol, version and level it is told, then prints what it hears, one line each:
// "connected", "hello PROTOCOL VERSION DIGEST", "start", "busy", "out of sync TICK",
// "disconnected".
//
//     zarnok_net_probe join HOST:PORT [--protocol N] [--version V] [--other-level] [--silent]
//                                     [--seconds S]
//     zarnok_net_probe host PORT [same options] [--wrong-check]
//
// With --wrong-check the host starts the match once greeted, plays it with no inputs of its own
// on the game's tick, and sends the first check with a digest no state has. With --silent it
// connects and never says hello, as a stranger might.

#include "app/BuildInfo.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "net/Connection.h"
#include "net/MatchCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

static const int usageStatus = 2;
// Length in milliseconds of one tick of the match that the probe plays as host under
// --wrong-check.
static const long long tickMilliseconds = 26;
// The tick named in the false check. The check goes out two ticks later, when present reaches 40.
static const long long firstCheckTick = 38;
static const unsigned long long wrongDigest = 0x0123456789abcdefULL;

// Hands back the exit status so that a caller can print the help and leave main in one statement.
static int Usage()
{
    std::fprintf(stderr, "usage: zarnok_net_probe join HOST:PORT | host PORT [--protocol N] "
                         "[--version V] [--other-level] [--silent] [--seconds S]\n");
    return usageStatus;
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        return Usage();
    }
    HelloPacket hello;
    hello.protocol = protocolVersion;
    // Greets as this build of the game would, unless told another version.
    std::snprintf(hello.version, sizeof(hello.version), "%s", gameVersion);
    // The digest of the level this build makes, so that a plain run greets with a matching one.
    hello.levelDigest = LevelDigest(*BuildLevel());
    double seconds = 5.0;
    bool wrongCheck = false;
    bool silent = false;
    // Options start after the mode and the address, which are looked at only once every option has
    // been accepted. An option that needs a value but comes last fails its hasValue test, falls
    // through to the final else and ends in the usage text.
    for (int i = 3; i < argc; i++)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--protocol") == 0 && hasValue)
        {
            hello.protocol = std::atoi(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--version") == 0 && hasValue)
        {
            std::snprintf(hello.version, sizeof(hello.version), "%s", argv[++i]);
        }
        else if (std::strcmp(argv[i], "--other-level") == 0)
        {
            // Flipping one bit gives a digest that differs from the real one whatever its value,
            // with no second level to build.
            hello.levelDigest ^= 1;
        }
        else if (std::strcmp(argv[i], "--wrong-check") == 0)
        {
            wrongCheck = true;
        }
        else if (std::strcmp(argv[i], "--silent") == 0)
        {
            silent = true;
        }
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
        {
            seconds = std::atof(argv[++i]);
        }
        else
        {
            return Usage();
        }
    }

    Connection link;
    std::string error;
    // Stays false for an unknown mode, an address or port that does not parse, and a failed Join
    // or Host, so all of these leave by the same exit below.
    bool started = false;
    if (std::strcmp(argv[1], "join") == 0)
    {
        std::string hostName;
        int port = 0;
        // The && keeps Join from running until both the host name and the port have been parsed.
        started =
            ParseHostAndPort(argv[2], hostName, port) && link.Join(hostName.c_str(), port, error);
    }
    else if (std::strcmp(argv[1], "host") == 0)
    {
        int port = 0;
        started = ParsePort(argv[2], port) && link.Host(port, error);
    }
    if (!started)
    {
        std::fprintf(stderr, "zarnok_net_probe: cannot start: %s\n", error.c_str());
        return usageStatus;
    }

    bool playing = false;
    long long present = 0;
    std::chrono::steady_clock::time_point nextTick;
    // The run is timed on the steady clock, so setting the system clock cannot stretch or cut it.
    // The default 5.0 seconds becomes 5000 ms.
    const std::chrono::steady_clock::time_point end =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
    // Poll is given the milliseconds passed since this moment, not a time of day.
    const std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end)
    {
        // Made anew on each pass, so nothing from the last event is left over. A pass handles at
        // most one event.
        LinkNews news;
        link.Poll(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - begun)
                      .count(),
                  news);
        const LinkEvent event = news.event;
        const Packet& packet = news.packet;
        // A guest has arrived at the host. The hello goes to that guest by name through
        // SendToGuest, as it is taken only after its own hello has been heard. Nothing is printed
        // here.
        if (event == LinkEvent::Connected && news.guest != thePlayer)
        {
            Packet mine;
            mine.kind = PacketKind::Hello;
            mine.hello = hello;
            link.SendToGuest(news.guest, mine);
            link.Flush();
        }
        else if (event == LinkEvent::Connected && silent)
        {
            std::printf("connected\n");
        }
        else if (event == LinkEvent::Connected)
        {
            std::printf("connected\n");
            Packet mine;
            mine.kind = PacketKind::Hello;
            mine.hello = hello;
            link.Send(mine, true);
            link.Flush();
        }
        else if (event == LinkEvent::Received && packet.kind == PacketKind::Hello)
        {
            std::printf("hello %d %s %016llx\n", packet.hello.protocol, packet.hello.version,
                        packet.hello.levelDigest);
            if (news.guest != thePlayer)
            {
                // The guest is taken before the Start below, because Send, unlike SendToGuest,
                // does not say whom it is for.
                link.TakeGuest(news.guest);
            }
            if (wrongCheck && std::strcmp(argv[1], "host") == 0)
            {
                Packet start;
                start.kind = PacketKind::Start;
                link.Send(start, true);
                playing = true;
                // Due at once, so the tick code further down runs in this same pass and its Flush
                // follows the Start just sent.
                nextTick = std::chrono::steady_clock::now();
            }
        }
        else if (event == LinkEvent::Received && packet.kind == PacketKind::OutOfSync)
        {
            std::printf("out of sync %lld\n", packet.tick);
        }
        else if (event == LinkEvent::Received && packet.kind == PacketKind::Start)
        {
            std::printf("start\n");
        }
        else if (event == LinkEvent::Received && packet.kind == PacketKind::Busy)
        {
            std::printf("busy\n");
        }
        else if (event == LinkEvent::Disconnected)
        {
            std::printf("disconnected\n");
            std::fflush(stdout);
            return 0;
        }
        // At most one tick is played per pass, whatever event the pass brought.
        if (playing && std::chrono::steady_clock::now() >= nextTick)
        {
            // Counted from the last due time and not from now, so a late pass does not slow the
            // match. If the tick due at 26 ms runs at 31, the next is still due at 52, not 57.
            nextTick += std::chrono::milliseconds(tickMilliseconds);
            present++;
            Packet inputs;
            inputs.kind = PacketKind::Inputs;
            inputs.inputs.present = present;
            // Early packets cover only the ticks played so far: the first has count 1, the second
            // 2, and so on until maxTicksPerPacket caps it.
            inputs.inputs.count =
                static_cast<int>(present > maxTicksPerPacket ? maxTicksPerPacket : present);
            link.Send(inputs, false);
            // Since present rises by one each tick, this holds exactly once, at 40, when tick 38
            // is already past.
            if (present == firstCheckTick + 2)
            {
                Packet check;
                check.kind = PacketKind::Check;
                check.tick = firstCheckTick;
                check.digest = wrongDigest;
                link.Send(check, true);
            }
            link.Flush();
        }
        // Output to a pipe is held back in blocks, so without this a test reading it would not see
        // a line as it happens.
        std::fflush(stdout);
        // Sleep only when nothing came, so waiting events are taken one after another without
        // delay. The 5 ms is short beside the 26 ms tick.
        if (event == LinkEvent::None)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Running out of time gives 0, just as a disconnection does, so a caller has to judge by the
    // printed lines.
    return 0;
}
