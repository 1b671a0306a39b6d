#pragma once

#include "net/Packet.h"

#include <string>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

// The port both sides use when none is given.
const int defaultPort = 24242;
// A game connected to a host that has not been taken as its player within this long is let go.
const long long greetingMilliseconds = 2000;
// Games connected to a host and not yet taken as its player, at most; one more is refused.
const int maxGuests = 4;
// What a news is about when it is not a guest: the player, the one other game of the match.
const int thePlayer = -1;

enum class LinkEvent
{
    None,
    // Joining: the host is connected. Hosting: a game has connected, a guest until it is taken
    // as the player; packets can go both ways.
    Connected,
    // A whole, valid packet from the player or a guest.
    Received,
    // From a guest: datagrams that are not a packet of this game. It is still connected.
    Unreadable,
    // A game tried to join a host that has its player, or all the guests it takes, and was sent
    // away.
    Refused,
    // The player is gone, or was never reached.
    Disconnected,
    // A guest went away, or was let go for not being taken within greetingMilliseconds.
    GuestLeft,
    GuestTimedOut
};

// What Poll found: the event, who it came from, and a packet received.
struct LinkNews
{
    LinkEvent event = LinkEvent::None;
    // thePlayer, or the guest's number.
    int guest = thePlayer;
    // The other game's address, for an event of a guest or a refused game.
    std::string from;
    Packet packet;
};

// One ENet host over UDP with at most one other game on it as the player, and, while hosting with
// no player yet, a few guests: games that have connected and are still to be greeted. Inputs go
// on an unreliable channel, match control on a reliable one. What comes from anyone else, and
// what the player sends that does not decode, is dropped and counted; ENet refuses datagrams
// larger than a packet can be before it reassembles anything, so no datagram makes it hold more
// than a fixed amount.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Takes the port on every address; false, with the reason, when it cannot.
    bool Host(int port, std::string& error);
    // Starts to reach the host; Poll says when it has answered.
    bool Join(const char* hostName, int port, std::string& error);
    // The next thing that happened by now, or an event of None once nothing more has.
    void Poll(long long now, LinkNews& news);
    // To the player, if there is one; false when the packet could not be sent.
    bool Send(const Packet& packet, bool reliable);
    // Reliably, to a guest still connected.
    bool SendToGuest(int guest, const Packet& packet);
    // The guest becomes the player; every other guest is told the host is busy and let go.
    void TakeGuest(int guest);
    // Lets a guest go once what was sent to it is out; it holds no place from now on.
    void DropGuest(int guest);
    // Sends what is queued now rather than at the next Poll.
    void Flush();
    // Lets the player go once what was sent to them is out, telling them so if the link still
    // stands.
    void Drop();

    bool HasPlayer() const { return Player != nullptr; }
    // Every reliable packet sent has been acknowledged.
    bool AllDelivered() const;
    // The player's mean round trip in milliseconds, and the share of packets lost (0 to 1).
    int RoundTripMilliseconds() const;
    double PacketLoss() const;
    long long GetDropped() const { return Dropped; }
    long long GetStrangers() const { return Strangers; }

private:
    static int Intercept(ENetHost* host, struct _ENetEvent* event);
    void Refuse(ENetPeer* peer);
    int GuestOf(const ENetPeer* peer) const;

    ENetHost* Local = nullptr;
    ENetPeer* Player = nullptr;
    ENetPeer* Guests[maxGuests] = {};
    long long GuestSince[maxGuests] = {};
    bool Joining = false;
    long long Dropped = 0;
    long long Strangers = 0;
};

// "HOST" or "HOST:PORT" into its parts; false when the port is not one.
bool ParseHostAndPort(const char* text, std::string& host, int& port);
bool ParsePort(const char* text, int& port);
