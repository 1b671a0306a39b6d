#include "net/NetworkPlay.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "net/MatchCheck.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <enet/enet.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Real games on loopback, each a NetworkPlay on a match of its own, and the strangers and hostile
// peers the tests make themselves, all stepped in turn by one loop on the real clock.

namespace
{

const char* const version = "1.0.0";
const char* const loopback = "127.0.0.1";
// Far past anything awaited here, so that a fault shows as a failure rather than a hang.
const long long patienceMilliseconds = 8000;

long long Milliseconds()
{
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// A UDP port on loopback that nothing holds now: the system's pick for a socket of our own.
int FreePort()
{
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// One game: its level, match and network play, and every line it has said.
struct Game
{
    Game() : level(BuildLevel()), match(*level), play(match, *level, version) {}

    void Frame()
    {
        play.Frame(Milliseconds(), PlayerInput());
        for (const std::string& line : play.TakeLines())
        {
            lines.push_back(line);
        }
    }

    std::unique_ptr<Level> level;
    Match match;
    NetworkPlay play;
    std::vector<std::string> lines;
};

// Steps everything once a millisecond until the condition holds or patience runs out.
bool PumpUntil(const std::vector<std::function<void()>>& steps, const std::function<bool()>& done)
{
    const long long deadline = Milliseconds() + patienceMilliseconds;
    while (!done())
    {
        if (Milliseconds() > deadline)
        {
            return false;
        }
        for (const std::function<void()>& step : steps)
        {
            step();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HelloPacket HelloOf(const char* gameVersion)
{
    HelloPacket hello;
    hello.protocol = protocolVersion;
    std::snprintf(hello.version, sizeof(hello.version), "%s", gameVersion);
    hello.levelDigest = LevelDigest(*BuildLevel());
    return hello;
}

// A peer of the tests' own on the bare library, so that it can send whatever bytes it likes.
class RawPeer
{
public:
    explicit RawPeer(int port)
    {
        enet_initialize();
        Local = enet_host_create(nullptr, 1, 2, 0, 0);
        Local->checksum = enet_crc32;
        ENetAddress address = {};
        enet_address_set_host(&address, loopback);
        address.port = static_cast<enet_uint16>(port);
        Peer = enet_host_connect(Local, &address, 2, 0);
    }
    ~RawPeer()
    {
        if (Peer != nullptr && Connected)
        {
            enet_peer_reset(Peer);
        }
        enet_host_destroy(Local);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    void Service()
    {
        ENetEvent event;
        while (enet_host_service(Local, &event, 0) > 0)
        {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
            {
                Connected = true;
            }
            else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            {
                Connected = false;
                Gone = true;
            }
            else if (event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                Packet packet;
                if (DecodePacket(event.packet->data, event.packet->dataLength, packet))
                {
                    Heard.push_back(packet.kind);
                }
                enet_packet_destroy(event.packet);
            }
        }
    }

    void SendBytes(const std::vector<unsigned char>& bytes, bool reliable)
    {
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(),
                               reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        enet_peer_send(Peer, reliable ? 1 : 0, packet);
        enet_host_flush(Local);
    }

    void SendPacket(const Packet& packet, bool reliable)
    {
        std::vector<unsigned char> bytes(maxPacketSize);
        bytes.resize(EncodePacket(packet, bytes.data(), bytes.size()));
        ASSERT_FALSE(bytes.empty());
        SendBytes(bytes, reliable);
    }

    void Leave()
    {
        enet_peer_disconnect(Peer, 0);
        enet_host_flush(Local);
    }

    bool HasHeard(PacketKind kind) const
    {
        for (const PacketKind heard : Heard)
        {
            if (heard == kind)
            {
                return true;
            }
        }
        return false;
    }

    bool Connected = false;
    bool Gone = false;

private:
    ENetHost* Local = nullptr;
    ENetPeer* Peer = nullptr;
    std::vector<PacketKind> Heard;
};

struct Stranger
{
    const char* what;
    // Once connected; the peer says no more after it.
    std::function<void(RawPeer&)> act;
    // The host's one line about it.
    std::string line;
};

TEST(NetworkPlayTest, AStrangerCostsTheWaitingHostOneLineAndThePlaceGoesToTheRealPlayer)
{
    Packet inputs;
    inputs.kind = PacketKind::Inputs;
    Packet oldVersion;
    oldVersion.kind = PacketKind::Hello;
    oldVersion.hello = HelloOf("0.9.0");
    const Stranger strangers[] = {
        {"says nothing", [](RawPeer&) {}, ": no hello within 2 s"},
        {"sends what is no packet",
         [](RawPeer& peer) {
             peer.SendBytes({0xde, 0xad, 0xbe, 0xef}, true);
         },
         ": its hello could not be read"},
        {"sends its inputs first", [&](RawPeer& peer) { peer.SendPacket(inputs, true); },
         ": it did not say hello"},
        {"is of another version", [&](RawPeer& peer) { peer.SendPacket(oldVersion, true); },
         "refused: Rover 2's game is version 0.9.0, this one 1.0.0"},
        {"leaves", [](RawPeer& peer) { peer.Leave(); }, " left without a hello"},
    };
    for (const Stranger& stranger : strangers)
    {
        SCOPED_TRACE(stranger.what);
        const int port = FreePort();
        Game host;
        std::string error;
        ASSERT_TRUE(host.play.Host(port, error)) << error;
        host.Frame();
        const std::size_t waitingLines = host.lines.size();

        RawPeer peer(port);
        ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, [&] { peer.Service(); }},
                              [&] { return peer.Connected; }));
        stranger.act(peer);
        ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, [&] { peer.Service(); }},
                              [&] { return host.lines.size() > waitingLines; }));
        ASSERT_EQ(host.lines.size(), waitingLines + 1);
        EXPECT_NE(host.lines.back().find(stranger.line), std::string::npos) << host.lines.back();
        EXPECT_EQ(host.play.GetPhase(), NetPhase::Waiting);
        EXPECT_FALSE(peer.HasHeard(PacketKind::Start));

        Game joiner;
        ASSERT_TRUE(joiner.play.Join(loopback, port, error)) << error;
        ASSERT_TRUE(
            PumpUntil({[&] { host.Frame(); }, [&] { joiner.Frame(); }, [&] { peer.Service(); }},
                      [&] { return host.play.IsPlaying() && joiner.play.IsPlaying(); }));
        EXPECT_EQ(host.lines.size(), waitingLines + 2);
        EXPECT_EQ(host.lines.back(), "Rover 2 joined the match");
    }
}

// The place is the first greeter's, not the first comer's: a stranger who connected first and
// says nothing is sent away as busy when the real player greets.
TEST(NetworkPlayTest, ARealPlayerWhoGreetsTakesThePlaceFromASilentStrangerWhoCameFirst)
{
    const int port = FreePort();
    Game host;
    std::string error;
    ASSERT_TRUE(host.play.Host(port, error)) << error;
    RawPeer stranger(port);
    ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, [&] { stranger.Service(); }},
                          [&] { return stranger.Connected; }));
    Game joiner;
    ASSERT_TRUE(joiner.play.Join(loopback, port, error)) << error;
    ASSERT_TRUE(
        PumpUntil({[&] { host.Frame(); }, [&] { joiner.Frame(); }, [&] { stranger.Service(); }},
                  [&] { return host.play.IsPlaying() && joiner.play.IsPlaying(); }));
    ASSERT_TRUE(
        PumpUntil({[&] { host.Frame(); }, [&] { joiner.Frame(); }, [&] { stranger.Service(); }},
                  [&] { return stranger.HasHeard(PacketKind::Busy) && stranger.Gone; }));
    EXPECT_FALSE(stranger.HasHeard(PacketKind::Start));
}

// A peer that greets as it should and then, every millisecond, says every button of its rover
// is held and pressed in every tick it may name, and names ticks it may not: the host's match
// fires at most once a tick for it, as a keyboard's would.
TEST(NetworkPlayTest, APeerFloodingEveryButtonGetsNoMoreThanTheScheduleGives)
{
    const int port = FreePort();
    Game host;
    std::string error;
    ASSERT_TRUE(host.play.Host(port, error)) << error;
    RawPeer peer(port);
    ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, [&] { peer.Service(); }},
                          [&] { return peer.Connected; }));
    Packet hello;
    hello.kind = PacketKind::Hello;
    hello.hello = HelloOf(version);
    peer.SendPacket(hello, true);
    ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, [&] { peer.Service(); }},
                          [&] { return peer.HasHeard(PacketKind::Start); }));

    PlayerInput everything;
    everything.controls.held = allButtons;
    everything.controls.pressed = allButtons;
    const long long floodTicks = 120;
    std::map<long long, int> shots;
    const auto flood = [&]
    {
        const long long present = host.play.GetSession().GetPresent();
        for (const long long claimed : {present + 1, present + 3, present + maxRemoteLead + 5})
        {
            Packet packet;
            packet.kind = PacketKind::Inputs;
            packet.inputs.present = claimed;
            packet.inputs.count =
                static_cast<int>(claimed < maxTicksPerPacket ? claimed : maxTicksPerPacket);
            for (int i = 0; i < packet.inputs.count; i++)
            {
                packet.inputs.ticks[i] = everything;
            }
            peer.SendPacket(packet, false);
        }
    };
    const auto countShots = [&]
    {
        for (const SessionEvent& event : host.play.GetSession().NewlyConfirmed())
        {
            if (event.event.kind == EventKind::Shot && event.event.robot == 1)
            {
                shots[event.tick]++;
            }
        }
    };
    ASSERT_TRUE(PumpUntil({[&] { host.Frame(); }, countShots, flood, [&] { peer.Service(); }},
                          [&] { return host.play.GetSession().Confirmed() >= floodTicks; }));
    EXPECT_TRUE(host.play.IsPlaying());
    EXPECT_GT(host.play.GetDropped(), 0) << "the ticks out of reach were taken";
    long long fired = 0;
    for (const auto& tick : shots)
    {
        EXPECT_LE(tick.second, 1) << "tick " << tick.first;
        fired += tick.second;
    }
    // Pressed every tick, fire fires every tick.
    EXPECT_GE(fired, floodTicks - 1);
}

} // namespace
