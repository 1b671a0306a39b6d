#include "arena/BulletList.h"

#include "objects/Projectile.h"

#include <cstddef>

BulletList::~BulletList()
{
    for (Projectile* bullet : Members)
    {
        delete bullet;
    }
}

void BulletList::Add(Projectile* bullet)
{
    Members.push_back(bullet);
}

// Nothing moves between the mirrored and the upright draw of a frame, so the flying bullets are
// placed once for both.
void BulletList::GatherFlying()
{
    Flying.Clear();
    for (Projectile* bullet : Members)
    {
        if (bullet->IsLive() && !bullet->IsExploding())
        {
            Flying.Add(*bullet);
        }
    }
}

// The flying bullets go out in one draw per model once the explosions are drawn; all of them are
// opaque and depth-tested, so the order changes nothing on screen.
void BulletList::DrawAll()
{
    for (Projectile* bullet : Members)
    {
        if (bullet->IsExploding())
        {
            bullet->DrawExplosion();
        }
    }
    Flying.Draw();
}

void BulletList::UpdateAll()
{
    ReleaseSpent();
    for (Projectile* bullet : Members)
    {
        if (bullet->IsLive() && !bullet->IsExploding())
        {
            bullet->Move();
        }
    }
}

// A bullet neither live nor exploding is never moved, drawn or answered again.
void BulletList::ReleaseSpent()
{
    std::size_t kept = 0;
    for (Projectile* bullet : Members)
    {
        if (bullet->IsLive() || bullet->IsExploding())
        {
            Members[kept++] = bullet;
        }
        else
        {
            delete bullet;
        }
    }
    Members.resize(kept);
}
