/*
 * Packets are encoded to bytes and decoded again to pin down the wire layout and its limits from
 * both ends. Encoded and Decodes wrap the two directions, small builders supply valid packets, and
 * ExpectSame compares the fields that matter for a kind. The refusal tests start from valid
 * packets or hand-written bytes and break a rule, expecting DecodePacket to return false or
 * EncodePacket to return 0.
 */
#include "net/Packet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace
{

// The buffer starts at the largest packet size and is cut to the length EncodePacket reports. A
// refused packet reports 0, so it comes back as an empty vector.
std::vector<unsigned char> Encoded(const Packet& packet)
{
    std::vector<unsigned char> bytes(maxPacketSize);
    bytes.resize(EncodePacket(packet, bytes.data(), bytes.size()));
    return bytes;
}

Packet FullInputs()
{
    Packet packet;
    packet.kind = PacketKind::Inputs;
    packet.inputs.ack = 4000000000LL;
    // This is the largest value that fits in 32 bits, and the ack above it is already past the
    // signed 32-bit range, so a signed or narrower field on the wire would show up as a mismatch.
    packet.inputs.present = 4294967295LL;
    packet.inputs.count = maxTicksPerPacket;
    for (int i = 0; i < maxTicksPerPacket; i++)
    {
        // Every combination of buttons held and pressed, and of the match buttons, turns up.
        PlayerInput& tick = packet.inputs.ticks[i];
        // The multipliers make held and pressed change differently from tick to tick, so swapping
        // the two bytes or shifting the ticks by one would not read back the same. The mask keeps
        // both within the buttons the encoder accepts.
        tick.controls.held = static_cast<unsigned char>((i * 7) & allButtons);
        tick.controls.pressed = static_cast<unsigned char>((i * 13 + 31) & allButtons);
        tick.flags = static_cast<unsigned char>(i % 4);
    }
    return packet;
}

Packet Hello(const char* version)
{
    Packet packet;
    packet.kind = PacketKind::Hello;
    packet.hello.protocol = protocolVersion;
    std::snprintf(packet.hello.version, sizeof(packet.hello.version), "%s", version);
    packet.hello.levelDigest = 0x0123456789abcdefULL;
    return packet;
}

Packet WithTick(PacketKind kind, long long tick)
{
    Packet packet;
    packet.kind = kind;
    packet.tick = tick;
    // The digest is filled in for every kind built here, but ExpectSame compares it for Check
    // alone.
    packet.digest = 0xfedcba9876543210ULL;
    return packet;
}

bool Decodes(const std::vector<unsigned char>& bytes)
{
    Packet packet;
    return DecodePacket(bytes.data(), bytes.size(), packet);
}

void ExpectSame(const Packet& a, const Packet& b)
{
    // The kind must match before anything else, since it selects which fields are compared. Start
    // and Busy fall to the default, having no further fields to check.
    ASSERT_EQ(a.kind, b.kind);
    switch (a.kind)
    {
    case PacketKind::Inputs:
        EXPECT_EQ(a.inputs.ack, b.inputs.ack);
        EXPECT_EQ(a.inputs.present, b.inputs.present);
        // A differing count ends the comparison here, before the loop uses it to index both tick
        // arrays.
        ASSERT_EQ(a.inputs.count, b.inputs.count);
        for (int i = 0; i < a.inputs.count; i++)
        {
            EXPECT_TRUE(SameInput(a.inputs.ticks[i], b.inputs.ticks[i])) << "tick " << i;
        }
        break;
    case PacketKind::Hello:
        EXPECT_EQ(a.hello.protocol, b.hello.protocol);
        EXPECT_STREQ(a.hello.version, b.hello.version);
        EXPECT_EQ(a.hello.levelDigest, b.hello.levelDigest);
        break;
    case PacketKind::Check:
        EXPECT_EQ(a.digest, b.digest);
        EXPECT_EQ(a.tick, b.tick);
        break;
    case PacketKind::Quit:
    case PacketKind::OutOfSync:
        EXPECT_EQ(a.tick, b.tick);
        break;
    default:
        break;
    }
}

TEST(PacketTest, EveryKindReadsBackAsWritten)
{
    Packet emptyInputs;
    emptyInputs.kind = PacketKind::Inputs;
    Packet start;
    start.kind = PacketKind::Start;
    Packet busy;
    busy.kind = PacketKind::Busy;
    const Packet packets[] = {
        FullInputs(),
        emptyInputs,
        Hello("1.0.0"),
        Hello("0123456789012345678901234567890"),
        start,
        busy,
        WithTick(PacketKind::Quit, 0),
        WithTick(PacketKind::Check, 4294967295LL),
        WithTick(PacketKind::OutOfSync, 38),
    };
    for (const Packet& packet : packets)
    {
        const std::vector<unsigned char> bytes = Encoded(packet);
        // An empty result means the encoder refused a valid packet, which is reported here rather
        // than as a decoding failure.
        ASSERT_FALSE(bytes.empty()) << "kind " << static_cast<int>(packet.kind);
        Packet read;
        ASSERT_TRUE(DecodePacket(bytes.data(), bytes.size(), read))
            << "kind " << static_cast<int>(packet.kind);
        ExpectSame(packet, read);
    }
}

// This ties maxPacketSize to the layout: if a tick or a header field grew without the constant,
// the encoder would have no room for full inputs, and if the constant were too large the sizes
// would differ.
TEST(PacketTest, FullestInputsFillTheBoundExactly)
{
    EXPECT_EQ(Encoded(FullInputs()).size(), maxPacketSize);
}

TEST(PacketTest, EveryShortenedOrLengthenedPacketIsRefused)
{
    const Packet packets[] = {FullInputs(), Hello("1.0.0"), WithTick(PacketKind::Check, 9)};
    for (const Packet& packet : packets)
    {
        const std::vector<unsigned char> bytes = Encoded(packet);
        // Each cut from 0 bytes to one short of the whole is tried. The decoder must therefore
        // check the length before every field and also insist that nothing is left over at the
        // end, which the extra zero byte below tests.
        for (std::size_t size = 0; size < bytes.size(); size++)
        {
            EXPECT_FALSE(Decodes(std::vector<unsigned char>(bytes.begin(), bytes.begin() + size)))
                << "kind " << static_cast<int>(packet.kind) << " cut to " << size;
        }
        std::vector<unsigned char> longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(Decodes(longer)) << "kind " << static_cast<int>(packet.kind);
    }
}

struct Damage
{
    const char* what;
    std::vector<unsigned char> bytes;
};

// Inputs: kind, ack, present (here 1 or 2), count; each tick its held byte and its pressed byte.
const unsigned char inputsKind = 1;
// These numbers are written out rather than taken from PacketKind, so renumbering the kinds makes
// the cases below fail instead of silently changing the wire format.
const unsigned char helloKind = 2;

// Multi-byte fields are written low byte first. In the case with more ticks than the sender has
// stepped, present is 1 and count is 2 with all four tick bytes there, so the length is right and
// only the comparison of count with present can refuse it. A hello is its kind, two protocol
// bytes, a length, the text and eight digest bytes.
TEST(PacketTest, PacketsThatBreakTheLayoutAreRefused)
{
    const Damage cases[] = {
        {"no kind", {0}},
        {"unknown kind", {8}},
        {"kind past every other", {0xff, 0, 0, 0, 0}},
        {"more ticks than a packet carries",
         {inputsKind, 0, 0, 0, 0, 0, 0, 0, 1, maxTicksPerPacket + 1}},
        {"a count with too few ticks behind it", {inputsKind, 0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0}},
        {"half a tick", {inputsKind, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
        {"more ticks than the sender has stepped",
         {inputsKind, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0}},
        {"a sixth button held", {inputsKind, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0x20, 0}},
        {"the held byte's top bit", {inputsKind, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0x80, 0}},
        {"the pressed byte's top bit", {inputsKind, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0x80}},
        {"an empty version", {helloKind, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a version longer than allowed",
         {helloKind, 1, 0, maxVersionLength + 1, '1', '.', '0', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a version with a space", {helloKind, 1, 0, 3, '1', ' ', '0', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a version with a control character",
         {helloKind, 1, 0, 3, '1', '\n', '0', 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a start with a byte after it", {3, 0}},
    };
    for (const Damage& damage : cases)
    {
        EXPECT_FALSE(Decodes(damage.bytes)) << damage.what;
    }
}

TEST(PacketTest, NothingOutsideTheBoundsIsWritten)
{
    Packet tooMany = FullInputs();
    // The count is now larger than the ticks array, so the encoder has to refuse it before it
    // reads any tick.
    tooMany.inputs.count = maxTicksPerPacket + 1;
    Packet pastTheWire = FullInputs();
    pastTheWire.inputs.present = 4294967296LL;
    Packet negative = WithTick(PacketKind::Quit, -1);
    Packet sixthHeld = FullInputs();
    sixthHeld.inputs.ticks[3].controls.held = allButtons + 1;
    Packet sixthPressed = FullInputs();
    sixthPressed.inputs.ticks[5].controls.pressed = 0x80;
    Packet beforeTheStart = FullInputs();
    // One tick fewer has been stepped than the packet claims to carry, the same rule the decoder
    // applies to count and present.
    beforeTheStart.inputs.present = maxTicksPerPacket - 1;
    Packet noVersion = Hello("");
    Packet spacedVersion = Hello("1 0");
    const Packet* packets[] = {&tooMany,      &pastTheWire,    &negative,  &sixthHeld,
                               &sixthPressed, &beforeTheStart, &noVersion, &spacedVersion};
    for (const Packet* packet : packets)
    {
        // The spare 16 bytes make sure that a refusal comes from the packet's contents and not
        // from a lack of room.
        unsigned char buffer[maxPacketSize + 16];
        EXPECT_EQ(EncodePacket(*packet, buffer, sizeof(buffer)), 0u)
            << "kind " << static_cast<int>(packet->kind);
    }
    // Here the packet is valid and the buffer is one byte too short, so the encoder must return 0
    // rather than write a truncated packet.
    unsigned char small[maxPacketSize - 1];
    EXPECT_EQ(EncodePacket(FullInputs(), small, sizeof(small)), 0u);
}

} // namespace
