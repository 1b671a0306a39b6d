#pragma once

#include "net/PlayerInput.h"

#include <cstddef>

// What the two games say to each other, and its bytes on the wire. Every field has a fixed size
// and a bound, so a packet decodes into a value of fixed size, and anything that does not fit the
// layout exactly, one byte short or one byte over, is refused.
//
// Byte 0 is the kind; numbers are little-endian; ticks go as 32 bits (years of play).
//   inputs:       ack u32, present u32, count u8 (at most present), then the ticks present - count
//                 to present - 1, two bytes each: the buttons held (low five bits, in the order of
//                 RobotCommand), then those pressed (the same five bits), the new match (bit 5)
//                 and the pause (bit 6); every other bit is zero
//   hello:        protocol u16, version length u8 (1 to maxVersionLength, printable), version,
//                 level digest u64
//   start, busy:  nothing more
//   quit:         end tick u32
//   check:        tick u32, digest u64
//   out of sync:  tick u32

// Raised whenever the layout or the meaning of a packet changes; a hello keeps its layout for
// good, so two games of any protocol can tell each other so.
const int protocolVersion = 2;

// Inputs not yet acknowledged beyond this many are sent in a later packet: the rollback window
// keeps far fewer than this in flight.
const int maxTicksPerPacket = 64;
const int maxVersionLength = 31;
const std::size_t inputBytes = 2;
const std::size_t maxPacketSize = 10 + maxTicksPerPacket * inputBytes;

enum class PacketKind : unsigned char
{
    Inputs = 1,
    Hello,
    // The host has taken the one who joined: both start the match at tick 0.
    Start,
    // The sender has left; the match ends at the end tick on both sides.
    Quit,
    // The digest of the sender's state after tick's steps, all inputs known.
    Check,
    // The sender found the states differing at tick.
    OutOfSync,
    // The host has its second player already.
    Busy
};

struct InputsPacket
{
    // Every tick of the receiver's inputs before this one has reached the sender.
    long long ack = 0;
    // Ticks the sender has stepped.
    long long present = 0;
    // The sender's own inputs for its last count ticks, from First() on.
    int count = 0;
    PlayerInput ticks[maxTicksPerPacket];

    long long First() const { return present - count; }
};

struct HelloPacket
{
    int protocol = 0;
    char version[maxVersionLength + 1] = {};
    unsigned long long levelDigest = 0;
};

struct Packet
{
    PacketKind kind = PacketKind::Start;
    InputsPacket inputs;
    HelloPacket hello;
    // Quit, Check and OutOfSync.
    long long tick = 0;
    unsigned long long digest = 0;
};

// The bytes written, or 0 when the packet does not fit the capacity or breaks a bound.
std::size_t EncodePacket(const Packet& packet, unsigned char* buffer, std::size_t capacity);
// False for anything but a whole, valid packet; the packet may then hold part of it.
bool DecodePacket(const unsigned char* data, std::size_t size, Packet& packet);
