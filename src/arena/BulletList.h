#pragma once

#include "objects/Bullet.h"

#include <vector>

// Every bullet in flight or exploding, in firing order, by value: the list is part of the match
// state and copies with it. A bullet whose explosion is over is dropped at the next update, since
// nothing can see it again, so a long game costs no more per tick than the bullets still in play.
class BulletList
{
public:
    typedef std::vector<Bullet>::const_iterator Iterator;

    void Add(const Bullet& bullet);
    // Drops the spent bullets first, before any pass of this update can visit them, then moves the
    // rest.
    void UpdateAll();

    Iterator begin() const { return Members.begin(); }
    Iterator end() const { return Members.end(); }
    std::vector<Bullet>::iterator begin() { return Members.begin(); }
    std::vector<Bullet>::iterator end() { return Members.end(); }
    int Count() const { return static_cast<int>(Members.size()); }
    const Bullet& Get(int index) const { return Members[index]; }
    Bullet& Get(int index) { return Members[index]; }

private:
    void ReleaseSpent();

    std::vector<Bullet> Members;
};
