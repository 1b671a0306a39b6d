#pragma once

#include "arena/BulletList.h"
#include "arena/MatchEvent.h"

class Robot;
struct Level;

// The level's own walls and pods applied to copies: where a bullet will fly, whether it meets a
// robot, where a robot's drive takes it. Each tick follows the arena's order (bullets move, robots
// move, hits, then the walls and pods), so what it foresees for a bullet and a robot that nothing
// else disturbs is what the match will do.
class Forecast
{
public:
    explicit Forecast(const Level& level);

    // One tick of a robot's drive: its move, then the walls and pods that stop it.
    void StepRobot(Robot& robot) const;
    // The second half of that tick, for a robot already moved; true when something stopped it.
    bool StopRobot(Robot& robot) const;
    // The tick of flight, 1 for the first, in which the shot first touches the target while the
    // target drives on as it is; 0 when the shot is stopped first or the limit comes first.
    int TicksToHit(const Bullet& shot, const Robot& target, int limit);
    // Where the bullet stands when the robots are tested in each of its next ticks, as long as it
    // can still hurt: in flight, then exploding where a wall stopped it. At most limit ticks; the
    // count.
    int Trace(const Bullet& bullet, float* x, float* z, int limit);

private:
    void Load(const Bullet& bullet);
    // The bullet's move in the probe; false once it is spent or no longer flies.
    bool MoveProbe();
    // The rest of its tick: the walls and pods; false once it no longer flies.
    bool CollideProbe();

    const Level* Field;
    // Holds the one bullet being followed, so the walls and pods take it as they take the match's.
    BulletList Probe;
    MatchEvents Unheard;
};
