#pragma once

#include "net/Packet.h"

#include <string>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

// The port both sides use when none is given.
const int defaultPort = 24242;

enum class LinkEvent
{
    None,
    // The other game is connected; packets can go both ways.
    Connected,
    // A whole, valid packet from the other game.
    Received,
    // A second game tried to join and was sent away; from names it.
    Refused,
    // The other game is gone, or was never reached.
    Disconnected
};

// One ENet host with at most one other game on it, the player, over UDP. Inputs go on an
// unreliable channel, match control on a reliable one. What comes from anyone else, and what does
// not decode, is dropped and counted; ENet refuses datagrams larger than a packet can be before
// it reassembles anything, so no datagram makes it hold more than a fixed amount.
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
    // The next thing that happened, or None once nothing more has; a packet is left in packet.
    LinkEvent Poll(Packet& packet, std::string& from);
    // To the player, if there is one; false when the packet could not be sent.
    bool Send(const Packet& packet, bool reliable);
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

    ENetHost* Local = nullptr;
    ENetPeer* Player = nullptr;
    bool Joining = false;
    long long Dropped = 0;
    long long Strangers = 0;
};

// "HOST" or "HOST:PORT" into its parts; false when the port is not one.
bool ParseHostAndPort(const char* text, std::string& host, int& port);
bool ParsePort(const char* text, int& port);
