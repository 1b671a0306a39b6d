#include "arena/BulletList.h"

#include <cstddef>

static const std::size_t roomKeptAfterBurst = 256;

void BulletList::Add(const Bullet& bullet)
{
    Members.push_back(bullet);
}

void BulletList::UpdateAll()
{
    ReleaseSpent();
    for (Bullet& bullet : Members)
    {
        if (bullet.IsLive() && !bullet.IsExploding())
        {
            bullet.Move();
        }
    }
}

// A bullet neither live nor exploding is never moved, drawn or answered again.
void BulletList::ReleaseSpent()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < Members.size(); i++)
    {
        if (Members[i].IsLive() || Members[i].IsExploding())
        {
            if (kept != i)
            {
                Members[kept] = Members[i];
            }
            kept++;
        }
    }
    Members.erase(Members.begin() + static_cast<std::ptrdiff_t>(kept), Members.end());
    // After a burst the room of its busiest tick is given back, so a long match holds no more
    // than the bullets still in play; a steady match never reaches this.
    if (Members.capacity() > roomKeptAfterBurst && Members.capacity() > 4 * Members.size())
    {
        Members.shrink_to_fit();
    }
}
