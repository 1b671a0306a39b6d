#pragma once

#include "objects/ModelBatch.h"

#include <vector>

class Projectile;

// Every bullet in flight or exploding, in firing order. The list owns every bullet it is given,
// from Add until it deletes it: once its explosion is over, since nothing can see it again, or at
// the list's own end. So a long game costs no more per frame than the bullets still in play.
class BulletList
{
public:
    typedef std::vector<Projectile*>::const_iterator Iterator;

    BulletList() = default;
    ~BulletList();
    BulletList(const BulletList&) = delete;
    BulletList& operator=(const BulletList&) = delete;

    // The bullet must come from new.
    void Add(Projectile* bullet);
    // Places the flying bullets for the frame's draws; call it after the update, before DrawAll.
    void GatherFlying();
    // The explosions, and the flying bullets as last gathered.
    void DrawAll();
    // Releases the spent bullets first, before any pass of this update can visit them.
    void UpdateAll();

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }

private:
    void ReleaseSpent();

    std::vector<Projectile*> Members;
    ModelBatch Flying;
};
