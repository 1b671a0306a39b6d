/*
 * Walks the system's interface list and joins the IPv4 addresses of interfaces that are up and not
 * loopback, falling back to loopback when the list fails or yields none.
 */
#include "app/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

std::string LocalAddresses()
{
    static const char* const loopback = "127.0.0.1";
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return loopback;
    }
    std::string found;
    for (const ifaddrs* at = interfaces; at != nullptr; at = at->ifa_next)
    {
        // An interface can come without an address, so the null test must precede reading its
        // family.
        if (at->ifa_addr == nullptr || at->ifa_addr->sa_family != AF_INET ||
            (at->ifa_flags & IFF_LOOPBACK) != 0 || (at->ifa_flags & IFF_UP) == 0)
        {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(at->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)) != nullptr)
        {
            found += (found.empty() ? "" : " or ") + std::string(text);
        }
    }
    // Frees the whole list; found holds copies.
    freeifaddrs(interfaces);
    return found.empty() ? loopback : found;
}
