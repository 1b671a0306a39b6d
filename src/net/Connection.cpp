#include "net/Connection.h"

#include <cstdlib>
#include <cstring>
#include <enet/enet.h>

static const int inputsChannel = 0;
static const int controlChannel = 1;
static const int channelCount = 2;
// The player, the guests and one more, so that a game past them can be told it is not wanted.
static const int peerSlots = 1 + maxGuests + 1;
// ENet's own time-out is kept past ours (5 s of silence), so the game says first what happened.
static const enet_uint32 timeoutMinimumMilliseconds = 8000;
static const enet_uint32 timeoutMaximumMilliseconds = 10000;
// ENet doubles the wait before each new try of a reliable packet and never stops doubling, and it
// takes the link for lost once one try has waited past its time-out. Under loss, and above all
// after an outage has already doubled it a few times, a single unlucky packet then ends a link
// over which everything else still flows. Kept to this, a lost packet is tried again every
// second, and only a link that acknowledges nothing for ENet's whole time-out is lost.
static const enet_uint32 longestRetryMilliseconds = 1000;
static const int maxPort = 65535;

// Before the library's first use; it has nothing to give back, so it is never deinitialised.
static bool StartEnet(std::string& error)
{
    static bool started = false;
    if (!started && enet_initialize() != 0)
    {
        error = "the network library could not start";
        return false;
    }
    started = true;
    return true;
}

static std::string AddressText(const ENetAddress& address)
{
    char ip[64] = {};
    enet_address_get_host_ip(&address, ip, sizeof(ip));
    return std::string(ip) + ":" + std::to_string(address.port);
}

// The intercept hook has no room for its connection; the program has one at a time.
static Connection* intercepting = nullptr;
static const ENetAddress* playerAddress = nullptr;
static long long* strangerCount = nullptr;

int Connection::Intercept(ENetHost* host, ENetEvent*)
{
    if (playerAddress != nullptr && strangerCount != nullptr &&
        (host->receivedAddress.host != playerAddress->host ||
         host->receivedAddress.port != playerAddress->port))
    {
        (*strangerCount)++;
    }
    // ENet itself drops what is not its protocol; a second player's request is answered.
    return 0;
}

static void Configure(ENetHost* host)
{
    host->checksum = enet_crc32;
    host->maximumPacketSize = maxPacketSize;
    host->maximumWaitingData = 64 * maxPacketSize;
}

Connection::~Connection()
{
    if (Local != nullptr)
    {
        for (int guest = 0; guest < maxGuests; guest++)
        {
            DropGuest(guest);
        }
        Drop();
        enet_host_destroy(Local);
    }
    if (intercepting == this)
    {
        intercepting = nullptr;
        playerAddress = nullptr;
        strangerCount = nullptr;
    }
}

bool ParsePort(const char* text, int& port)
{
    if (text == nullptr || *text == '\0' || std::strlen(text) > 5)
    {
        return false;
    }
    for (const char* c = text; *c != '\0'; c++)
    {
        if (*c < '0' || *c > '9')
        {
            return false;
        }
    }
    port = std::atoi(text);
    return port >= 1 && port <= maxPort;
}

bool ParseHostAndPort(const char* text, std::string& host, int& port)
{
    const char* colon = std::strrchr(text, ':');
    port = defaultPort;
    if (colon == nullptr)
    {
        host = text;
        return !host.empty();
    }
    host.assign(text, colon);
    return !host.empty() && ParsePort(colon + 1, port);
}

bool Connection::Host(int port, std::string& error)
{
    if (!StartEnet(error))
    {
        return false;
    }
    ENetAddress address = {};
    address.host = ENET_HOST_ANY;
    address.port = static_cast<enet_uint16>(port);
    Local = enet_host_create(&address, peerSlots, channelCount, 0, 0);
    if (Local == nullptr)
    {
        error = "cannot use port " + std::to_string(port) + " (is another game on it?)";
        return false;
    }
    Configure(Local);
    Local->intercept = Intercept;
    intercepting = this;
    strangerCount = &Strangers;
    return true;
}

bool Connection::Join(const char* hostName, int port, std::string& error)
{
    if (!StartEnet(error))
    {
        return false;
    }
    ENetAddress address = {};
    if (enet_address_set_host(&address, hostName) != 0)
    {
        error = std::string("cannot find the host ") + hostName;
        return false;
    }
    address.port = static_cast<enet_uint16>(port);
    Local = enet_host_create(nullptr, 1, channelCount, 0, 0);
    if (Local == nullptr)
    {
        error = "cannot open a network socket";
        return false;
    }
    Configure(Local);
    Player = enet_host_connect(Local, &address, channelCount, 0);
    if (Player == nullptr)
    {
        error = std::string("cannot reach ") + hostName;
        return false;
    }
    Joining = true;
    enet_peer_timeout(Player, 0, timeoutMinimumMilliseconds, timeoutMaximumMilliseconds);
    return true;
}

static void KeepRetrying(ENetList& commands)
{
    for (ENetListIterator item = enet_list_begin(&commands); item != enet_list_end(&commands);
         item = enet_list_next(item))
    {
        ENetOutgoingCommand* command = reinterpret_cast<ENetOutgoingCommand*>(item);
        if (command->roundTripTimeout > longestRetryMilliseconds)
        {
            command->roundTripTimeout = longestRetryMilliseconds;
        }
    }
}

static void KeepRetrying(ENetPeer* peer)
{
    if (peer != nullptr)
    {
        KeepRetrying(peer->sentReliableCommands);
        KeepRetrying(peer->outgoingCommands);
    }
}

void Connection::Refuse(ENetPeer* peer)
{
    Packet busy;
    busy.kind = PacketKind::Busy;
    unsigned char bytes[maxPacketSize];
    const std::size_t size = EncodePacket(busy, bytes, sizeof(bytes));
    ENetPacket* sent = enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer, controlChannel, sent) != 0)
    {
        enet_packet_destroy(sent);
    }
    enet_peer_disconnect_later(peer, 0);
}

int Connection::GuestOf(const ENetPeer* peer) const
{
    for (int guest = 0; guest < maxGuests; guest++)
    {
        if (Guests[guest] != nullptr && Guests[guest] == peer)
        {
            return guest;
        }
    }
    return thePlayer;
}

void Connection::Poll(long long now, LinkNews& news)
{
    news.event = LinkEvent::None;
    news.guest = thePlayer;
    news.from.clear();
    if (Local == nullptr)
    {
        return;
    }
    for (int guest = 0; guest < maxGuests; guest++)
    {
        if (Guests[guest] != nullptr && now - GuestSince[guest] > greetingMilliseconds)
        {
            news.event = LinkEvent::GuestTimedOut;
            news.guest = guest;
            news.from = AddressText(Guests[guest]->address);
            // At once: a guest that says nothing would never acknowledge a polite disconnect,
            // and would keep its slot until ENet timed it out.
            enet_peer_disconnect_now(Guests[guest], 0);
            Guests[guest] = nullptr;
            return;
        }
    }
    KeepRetrying(Player);
    ENetEvent event;
    while (enet_host_service(Local, &event, 0) > 0)
    {
        KeepRetrying(Player);
        const int guest = GuestOf(event.peer);
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
        {
            if (Joining && event.peer == Player)
            {
                Joining = false;
                enet_peer_timeout(Player, 0, timeoutMinimumMilliseconds,
                                  timeoutMaximumMilliseconds);
                news.event = LinkEvent::Connected;
                return;
            }
            int free = thePlayer;
            for (int slot = 0; slot < maxGuests && Player == nullptr; slot++)
            {
                free = free == thePlayer && Guests[slot] == nullptr ? slot : free;
            }
            news.from = AddressText(event.peer->address);
            if (free == thePlayer)
            {
                Refuse(event.peer);
                news.event = LinkEvent::Refused;
                return;
            }
            Guests[free] = event.peer;
            GuestSince[free] = now;
            news.event = LinkEvent::Connected;
            news.guest = free;
            return;
        }
        case ENET_EVENT_TYPE_RECEIVE:
        {
            const bool known = event.peer == Player || guest != thePlayer;
            const bool decoded =
                known && DecodePacket(event.packet->data, event.packet->dataLength, news.packet);
            enet_packet_destroy(event.packet);
            if (decoded)
            {
                news.event = LinkEvent::Received;
                news.guest = event.peer == Player ? thePlayer : guest;
                return;
            }
            if (guest != thePlayer)
            {
                news.event = LinkEvent::Unreadable;
                news.guest = guest;
                news.from = AddressText(event.peer->address);
                return;
            }
            Dropped++;
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            if (event.peer == Player)
            {
                Player = nullptr;
                if (intercepting == this)
                {
                    playerAddress = nullptr;
                }
                news.event = LinkEvent::Disconnected;
                return;
            }
            if (guest != thePlayer)
            {
                Guests[guest] = nullptr;
                news.event = LinkEvent::GuestLeft;
                news.guest = guest;
                news.from = AddressText(event.peer->address);
                return;
            }
            break;
        default:
            break;
        }
    }
}

bool Connection::SendToGuest(int guest, const Packet& packet)
{
    if (guest < 0 || guest >= maxGuests || Guests[guest] == nullptr)
    {
        return false;
    }
    unsigned char bytes[maxPacketSize];
    const std::size_t size = EncodePacket(packet, bytes, sizeof(bytes));
    if (size == 0)
    {
        return false;
    }
    ENetPacket* sent = enet_packet_create(bytes, size, ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(Guests[guest], controlChannel, sent) != 0)
    {
        enet_packet_destroy(sent);
        return false;
    }
    return true;
}

void Connection::TakeGuest(int guest)
{
    if (guest < 0 || guest >= maxGuests || Guests[guest] == nullptr || Player != nullptr)
    {
        return;
    }
    Player = Guests[guest];
    Guests[guest] = nullptr;
    enet_peer_timeout(Player, 0, timeoutMinimumMilliseconds, timeoutMaximumMilliseconds);
    if (intercepting == this)
    {
        playerAddress = &Player->address;
    }
    for (int other = 0; other < maxGuests; other++)
    {
        if (Guests[other] != nullptr)
        {
            Refuse(Guests[other]);
            Guests[other] = nullptr;
        }
    }
}

// A guest that spoke is let go once what was sent to it is out, so that a game of another version
// hears this one's hello and can say why it was refused.
void Connection::DropGuest(int guest)
{
    if (guest < 0 || guest >= maxGuests || Guests[guest] == nullptr)
    {
        return;
    }
    enet_peer_disconnect_later(Guests[guest], 0);
    Guests[guest] = nullptr;
}

bool Connection::Send(const Packet& packet, bool reliable)
{
    if (Player == nullptr || Joining)
    {
        return false;
    }
    unsigned char bytes[maxPacketSize];
    const std::size_t size = EncodePacket(packet, bytes, sizeof(bytes));
    if (size == 0)
    {
        return false;
    }
    ENetPacket* sent = enet_packet_create(
        bytes, size, reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (enet_peer_send(Player, reliable ? controlChannel : inputsChannel, sent) != 0)
    {
        enet_packet_destroy(sent);
        return false;
    }
    return true;
}

void Connection::Flush()
{
    if (Local != nullptr)
    {
        enet_host_flush(Local);
    }
}

// Whatever was sent goes out first: an abrupt disconnect would take back the queued packets,
// and the other side would never hear why this one left.
void Connection::Drop()
{
    Flush();
    if (Player != nullptr)
    {
        enet_peer_disconnect_later(Player, 0);
        Player = nullptr;
        if (intercepting == this)
        {
            playerAddress = nullptr;
        }
    }
    Flush();
}

bool Connection::AllDelivered() const
{
    return Player == nullptr || (enet_list_empty(&Player->outgoingCommands) &&
                                 enet_list_empty(&Player->sentReliableCommands));
}

int Connection::RoundTripMilliseconds() const
{
    return Player == nullptr ? 0 : static_cast<int>(Player->roundTripTime);
}

double Connection::PacketLoss() const
{
    return Player == nullptr
               ? 0.0
               : static_cast<double>(Player->packetLoss) / ENET_PEER_PACKET_LOSS_SCALE;
}
