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

void BulletList::DrawAll()
{
    for (Projectile* bullet : Members)
    {
        if (bullet->IsLive() && !bullet->IsExploding())
        {
            bullet->Draw();
        }
        else if (bullet->IsExploding())
        {
            bullet->DrawExplosion();
        }
    }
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
