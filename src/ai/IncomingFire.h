#pragma once

#include <vector>

class Forecast;
class Random;
class Robot;
struct MatchState;

// The other side's bullets as one player has noticed them, each with the flight it will take:
// the walls and pods decide it alone, since a bullet never hits its own side, so one forecast
// holds until it hits someone.
class IncomingFire
{
public:
    // Enough for a flight through both halves and a pod, and the explosion after.
    static const int maxFlightTicks = 160;

    struct Flight
    {
        int bullet;
        long long firstSeen;
        // The forecast's first position is the one tested in the step from this tick.
        long long forecastAt;
        bool heeded;
        int count;
        // Half the bullet's width plus the robot's, on each axis: the distance at which they touch.
        float reachX;
        float reachZ;
        float x[maxFlightTicks];
        float z[maxFlightTicks];
    };

    // Forgets the bullets that are gone or exploding and takes note of new ones. A bullet is
    // forecast once it has flown for the delay, and heeded by the chance given.
    void Update(const MatchState& state, int player, int noticeDelay, double heedChance,
                Forecast& forecast, Random& random);

    // How many heeded bullets would touch the robot at its position in the step from tick
    // `tick`.
    int Touching(const Robot& robot, long long tick) const;
    // Whether any heeded bullet is forecast to be in play in the step from that tick.
    bool AnyAt(long long tick) const;

private:
    std::vector<Flight> Flights;
};
