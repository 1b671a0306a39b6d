#include "ai/IncomingFire.h"

#include "ai/Forecast.h"
#include "ai/Random.h"
#include "match/MatchState.h"

// Where the forecast has the bullet in the step from this tick, if it has it at all.
static bool Foreseen(const IncomingFire::Flight& flight, long long tick, const Vector3& where)
{
    const long long at = tick - flight.forecastAt;
    if (flight.forecastAt < 0 || at < 0 || at >= flight.count)
    {
        return false;
    }
    return flight.x[at] == static_cast<float>(where.x) &&
           flight.z[at] == static_cast<float>(where.z);
}

static IncomingFire::Flight NewFlight(const Bullet& bullet, const Robot& robot, long long tick)
{
    IncomingFire::Flight flight;
    flight.bullet = bullet.GetId();
    flight.firstSeen = tick;
    flight.forecastAt = -1;
    flight.heeded = false;
    flight.count = 0;
    // Both footprints stand centred on their positions.
    const Bounds a = bullet.GetFootprint();
    const Bounds b = robot.GetFootprint();
    flight.reachX = static_cast<float>(0.5 * (a.maxX - a.minX + b.maxX - b.minX));
    flight.reachZ = static_cast<float>(0.5 * (a.maxZ - a.minZ + b.maxZ - b.minZ));
    return flight;
}

// Bullets are listed in firing order, so a bullet still in play is found by walking both lists
// together. A flight is forgotten once its bullet is gone, or explodes where the forecast did not
// stop it, which is on someone it hit.
void IncomingFire::Update(const MatchState& state, int player, int noticeDelay, double heedChance,
                          Forecast& forecast, Random& random)
{
    const long long tick = state.Tick;
    const Robot& robot = state.Robots.Get(player);
    std::size_t kept = 0;
    std::size_t next = 0;
    for (const Bullet& bullet : state.Bullets)
    {
        if (bullet.GetOwner() == player || !bullet.IsLive())
        {
            continue;
        }
        while (next < Flights.size() && Flights[next].bullet < bullet.GetId())
        {
            next++;
        }
        const bool known = next < Flights.size() && Flights[next].bullet == bullet.GetId();
        if (bullet.IsExploding() && !(known && Foreseen(Flights[next], tick, bullet.GetPosition())))
        {
            continue;
        }
        if (known)
        {
            if (kept != next)
            {
                Flights[kept] = Flights[next];
            }
            next++;
        }
        else
        {
            Flights.insert(Flights.begin() + static_cast<std::ptrdiff_t>(kept),
                           NewFlight(bullet, robot, tick));
            next++;
        }
        Flight& flight = Flights[kept++];
        if (flight.forecastAt < 0 && tick - flight.firstSeen >= noticeDelay)
        {
            flight.heeded = random.Chance(heedChance);
            flight.forecastAt = tick;
            flight.count = forecast.Trace(bullet, flight.x, flight.z, maxFlightTicks);
        }
        else if (flight.forecastAt >= 0 && tick - flight.forecastAt >= flight.count)
        {
            // Flying on past its forecast: a bullet sent from pod to pod that no wall stops.
            flight.forecastAt = tick;
            flight.count = forecast.Trace(bullet, flight.x, flight.z, maxFlightTicks);
        }
    }
    Flights.erase(Flights.begin() + static_cast<std::ptrdiff_t>(kept), Flights.end());
}

int IncomingFire::Touching(const Robot& robot, long long tick) const
{
    const Vector3 where = robot.GetPosition();
    const float x = static_cast<float>(where.x);
    const float z = static_cast<float>(where.z);
    int touching = 0;
    for (const Flight& flight : Flights)
    {
        if (!flight.heeded)
        {
            continue;
        }
        const long long at = tick - flight.forecastAt;
        if (at < 0 || at >= flight.count)
        {
            continue;
        }
        const float dx = flight.x[at] - x;
        const float dz = flight.z[at] - z;
        if (dx <= flight.reachX && dx >= -flight.reachX && dz <= flight.reachZ &&
            dz >= -flight.reachZ)
        {
            touching++;
        }
    }
    return touching;
}

bool IncomingFire::AnyAt(long long tick) const
{
    for (const Flight& flight : Flights)
    {
        const long long at = tick - flight.forecastAt;
        if (flight.heeded && at >= 0 && at < flight.count)
        {
            return true;
        }
    }
    return false;
}
