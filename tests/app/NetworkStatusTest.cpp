/*
 * Plays a host and a joiner against each other over loopback UDP, in one process and one thread,
 * and reads the status lines each would show. A Side holds a level, a match on it and the network
 * match that runs it. The host must be listening before the joiner joins; then Frame is called on
 * both in turn, with the same clock reading, until each names its rover.
 */
#include "app/MatchRecorder.h"
#include "app/NetworkMatch.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// Bounds the wait for the two sides to meet, so a match that never begins fails the test and does
// not hang it.
const long long patienceMilliseconds = 20000;
const long long whoYouAreMilliseconds = 5000;

// Counts from the first call, on a clock that never goes back; both sides are given its readings.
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
    // The port is left at 0, which asks the system to pick a free one; getsockname then tells
    // which it was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // Closed before returning, so that the host can bind the same port.
    close(probe);
    return ntohs(address.sin_port);
}

struct Side
{
    Side() : level(BuildLevel()), match(*level), network(match, *level, nullptr) {}

    bool Says(const std::string& text, long long now) const
    {
        for (const HudText& line : network.StatusLines(now))
        {
            if (line.slot == HudSlot::Status && line.wordings.front() == text)
            {
                return true;
            }
        }
        return false;
    }

    // Members are built in the order declared: the level has to come first, as the match and the
    // network are both made from it.
    std::unique_ptr<Level> level;
    Match match;
    NetworkMatch network;
};

// Each side of a real match over loopback is told which rover it drives for the first seconds,
// each line of the network's its own.
TEST(NetworkStatus, EachSideIsToldWhichRoverItDrives)
{
    const int port = FreePort();
    Side host;
    Side joiner;
    std::string error;
    ASSERT_TRUE(host.network.Host(port, error)) << error;
    EXPECT_TRUE(host.Says("waiting for Rover 2 on port " + std::to_string(port), Milliseconds()));
    ASSERT_TRUE(joiner.network.Join("127.0.0.1", port, error)) << error;
    const long long deadline = Milliseconds() + patienceMilliseconds;
    long long now = Milliseconds();
    while (!(host.Says("You are Rover 1 (blue)", now) && joiner.Says("You are Rover 2 (red)", now)))
    {
        ASSERT_LT(now, deadline) << "the match never began";
        host.network.Frame(now, TickInput());
        joiner.network.Frame(now, TickInput());
        host.network.TakeLines();
        joiner.network.TakeLines();
        // Gives the datagrams time to arrive and keeps the loop from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        now = Milliseconds();
    }
    EXPECT_FALSE(host.Says("You are Rover 2 (red)", now));
    EXPECT_FALSE(joiner.Says("You are Rover 1 (blue)", now));
    // The time is an argument, so the line's end is checked without waiting: now is no earlier
    // than the line's first showing, and five seconds on it must be gone.
    EXPECT_FALSE(host.Says("You are Rover 1 (blue)", now + whoYouAreMilliseconds));
    EXPECT_FALSE(joiner.Says("You are Rover 2 (red)", now + whoYouAreMilliseconds));
    for (const HudText& line : joiner.network.StatusLines(now))
    {
        EXPECT_EQ(HudSlot::Status, line.slot);
    }
}

} // namespace
