/*
 * Turns a Packet into bytes and back, one kind per switch case, so the encoder and the decoder
 * must list the same fields in the same order. Both work through a small cursor, Writer or Reader,
 * that remembers failure, so most calls go unchecked and the verdict is read once at the end. The
 * same bounds on counts, buttons, flags and version text are applied in both directions. Nothing
 * here keeps state between packets, and whether a tick makes sense for the match is left to the
 * caller.
 */
#include "net/Packet.h"

#include <cstring>

static const long long maxWireTick = 0xffffffffLL;
// A tick's second byte holds the buttons pressed, then the match buttons.
static const int flagsShift = robotCommandCount;
// Bits outside this mask make a received tick invalid. With five buttons the flags start at bit 5,
// so a flags value of 1 travels as 0x20.
static const unsigned int pressedByteBits = allButtons | (knownFlags << flagsShift);

// Writes into a buffer of known capacity; once a write does not fit, it stays failed.
class Writer
{
public:
    Writer(unsigned char* buffer, std::size_t capacity) : Buffer(buffer), Capacity(capacity) {}

    void Byte(unsigned int value)
    {
        if (Size >= Capacity)
        {
            Failed = true;
            return;
        }
        Buffer[Size++] = static_cast<unsigned char>(value);
    }
    // Lowest byte first: 0x1234 in two bytes goes out as 34 then 12.
    void Number(unsigned long long value, int bytes)
    {
        for (int i = 0; i < bytes; i++)
        {
            Byte(static_cast<unsigned int>((value >> (8 * i)) & 0xff));
        }
    }
    void Tick(long long tick)
    {
        if (tick < 0 || tick > maxWireTick)
        {
            Failed = true;
        }
        // Runs even for a tick out of range; the truncated bytes do no harm because Written then
        // reports 0.
        Number(static_cast<unsigned long long>(tick), 4);
    }
    void Fail() { Failed = true; }
    // A successful packet holds at least its kind byte, so 0 can only mean failure.
    std::size_t Written() const { return Failed ? 0 : Size; }

private:
    unsigned char* Buffer;
    std::size_t Capacity;
    std::size_t Size = 0;
    bool Failed = false;
};

// Reads a buffer of known size; a read past its end fails and every later one with it.
class Reader
{
public:
    Reader(const unsigned char* data, std::size_t size) : Data(data), Size(size) {}

    unsigned int Byte()
    {
        if (Position >= Size)
        {
            Failed = true;
            // The zero is a filler that can pass for real data, so callers check Ok or Whole
            // before relying on it. Position stays at the end, which makes later reads fail too.
            return 0;
        }
        return Data[Position++];
    }
    unsigned long long Number(int bytes)
    {
        unsigned long long value = 0;
        for (int i = 0; i < bytes; i++)
        {
            // Widened before the shift: the eighth byte moves by 56 bits, more than an unsigned
            // int has.
            value |= static_cast<unsigned long long>(Byte()) << (8 * i);
        }
        return value;
    }
    // Four bytes always fit, so a decoded tick is never negative.
    long long Tick() { return static_cast<long long>(Number(4)); }
    bool Fail()
    {
        Failed = true;
        return false;
    }
    // Every byte read and nothing left over.
    bool Whole() const { return !Failed && Position == Size; }
    bool Ok() const { return !Failed; }

private:
    const unsigned char* Data;
    std::size_t Size;
    std::size_t Position = 0;
    bool Failed = false;
};

static bool IsVersionCharacter(char c)
{
    // Space is excluded as well as control characters. Bytes from 0x80 up fail whether char is
    // signed or not, and so does the zero a read past the end gives.
    return c > ' ' && c <= '~';
}

static void WriteInputs(const InputsPacket& inputs, Writer& out)
{
    out.Tick(inputs.ack);
    out.Tick(inputs.present);
    // A count above present would put First() below tick 0: present 3 with count 5 would start at
    // -2.
    if (inputs.count < 0 || inputs.count > maxTicksPerPacket || inputs.count > inputs.present)
    {
        out.Fail();
        return;
    }
    out.Byte(static_cast<unsigned int>(inputs.count));
    for (int i = 0; i < inputs.count; i++)
    {
        const PlayerInput& tick = inputs.ticks[i];
        // Checked before the two are merged below, since a stray pressed bit 5 would arrive as a
        // flag.
        if ((tick.controls.held & ~allButtons) != 0 || (tick.controls.pressed & ~allButtons) != 0 ||
            (tick.flags & ~knownFlags) != 0)
        {
            out.Fail();
            return;
        }
        out.Byte(tick.controls.held);
        out.Byte(tick.controls.pressed | (tick.flags << flagsShift));
    }
}

static void WriteHello(const HelloPacket& hello, Writer& out)
{
    // The bounded length copes with an array that has no terminator: it gives 32, one over the
    // limit, and is refused.
    const std::size_t length = strnlen(hello.version, sizeof(hello.version));
    if (hello.protocol < 0 || hello.protocol > 0xffff || length == 0 ||
        length > static_cast<std::size_t>(maxVersionLength))
    {
        out.Fail();
        return;
    }
    out.Number(static_cast<unsigned long long>(hello.protocol), 2);
    out.Byte(static_cast<unsigned int>(length));
    for (std::size_t i = 0; i < length; i++)
    {
        if (!IsVersionCharacter(hello.version[i]))
        {
            out.Fail();
            return;
        }
        out.Byte(static_cast<unsigned char>(hello.version[i]));
    }
    out.Number(hello.levelDigest, 8);
}

std::size_t EncodePacket(const Packet& packet, unsigned char* buffer, std::size_t capacity)
{
    Writer out(buffer, capacity);
    out.Byte(static_cast<unsigned int>(packet.kind));
    switch (packet.kind)
    {
    case PacketKind::Inputs:
        WriteInputs(packet.inputs, out);
        break;
    case PacketKind::Hello:
        WriteHello(packet.hello, out);
        break;
    case PacketKind::Start:
    case PacketKind::Busy:
        break;
    case PacketKind::Quit:
    case PacketKind::OutOfSync:
        out.Tick(packet.tick);
        break;
    case PacketKind::Check:
        out.Tick(packet.tick);
        out.Number(packet.digest, 8);
        break;
    default:
        return 0;
    }
    return out.Written();
}

static bool ReadInputs(Reader& in, InputsPacket& inputs)
{
    inputs.ack = in.Tick();
    inputs.present = in.Tick();
    const unsigned int count = in.Byte();
    // The count is bounded before the loop because it indexes the fixed ticks array. A full packet
    // of 64 ticks takes 1 + 4 + 4 + 1 + 128 = 138 bytes, exactly maxPacketSize.
    if (!in.Ok() || count > static_cast<unsigned int>(maxTicksPerPacket) ||
        static_cast<long long>(count) > inputs.present)
    {
        return in.Fail();
    }
    inputs.count = static_cast<int>(count);
    for (int i = 0; i < inputs.count; i++)
    {
        const unsigned int held = in.Byte();
        const unsigned int pressed = in.Byte();
        if (!in.Ok() || (held & ~static_cast<unsigned int>(allButtons)) != 0 ||
            (pressed & ~pressedByteBits) != 0)
        {
            return in.Fail();
        }
        PlayerInput& tick = inputs.ticks[i];
        tick.controls.held = static_cast<unsigned char>(held);
        // Splits the shared byte again: 0x21 gives pressed 0x01 and flags 1.
        tick.controls.pressed = static_cast<unsigned char>(pressed & allButtons);
        tick.flags = static_cast<unsigned char>(pressed >> flagsShift);
    }
    return in.Ok();
}

static bool ReadHello(Reader& in, HelloPacket& hello)
{
    hello.protocol = static_cast<int>(in.Number(2));
    const unsigned int length = in.Byte();
    if (!in.Ok() || length == 0 || length > static_cast<unsigned int>(maxVersionLength))
    {
        return in.Fail();
    }
    // At most 31 of the 32 characters are filled below, so the last zero always ends the string,
    // even when the packet held a longer version before.
    std::memset(hello.version, 0, sizeof(hello.version));
    for (unsigned int i = 0; i < length; i++)
    {
        const char c = static_cast<char>(in.Byte());
        if (!IsVersionCharacter(c))
        {
            return in.Fail();
        }
        hello.version[i] = c;
    }
    hello.levelDigest = in.Number(8);
    return in.Ok();
}

bool DecodePacket(const unsigned char* data, std::size_t size, Packet& packet)
{
    Reader in(data, size);
    const unsigned int kind = in.Byte();
    // Any byte value may be cast, as the enum is based on unsigned char. Unknown kinds, and the 0
    // read from empty data, end in the default case.
    packet.kind = static_cast<PacketKind>(kind);
    switch (packet.kind)
    {
    case PacketKind::Inputs:
        if (!ReadInputs(in, packet.inputs))
        {
            return false;
        }
        break;
    case PacketKind::Hello:
        if (!ReadHello(in, packet.hello))
        {
            return false;
        }
        break;
    case PacketKind::Start:
    case PacketKind::Busy:
        break;
    case PacketKind::Quit:
    case PacketKind::OutOfSync:
        packet.tick = in.Tick();
        break;
    case PacketKind::Check:
        packet.tick = in.Tick();
        packet.digest = in.Number(8);
        break;
    default:
        return false;
    }
    // Catches short reads in the cases that do not check for themselves, and trailing bytes in
    // all: a quit must be exactly 5 bytes, a check 13.
    return in.Whole();
}
