#pragma once

// Advances an explosion's timer by one tick and says whether it has just run past its end. The
// timer was once advanced by each of a tick's two draws, and recordings depend on the tick its sum
// first passes the end: so two steps a tick, summed one at a time, stopping at the end.
bool AdvanceExplosionTimer(double& time, double step, double end);
