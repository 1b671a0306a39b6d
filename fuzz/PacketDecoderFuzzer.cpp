#include "net/Packet.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// A datagram from anyone: either refused, or a packet that writes back to the very same bytes,
// so nothing the decoder accepts can mean two things.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Packet packet;
    if (!DecodePacket(data, size, packet))
    {
        return 0;
    }
    unsigned char written[maxPacketSize];
    const size_t length = EncodePacket(packet, written, sizeof(written));
    if (length != size || std::memcmp(written, data, size) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
