#pragma once

#include <functional>

// A draw's GL calls compiled once into a display list, to be replayed with glCallList: the cost
// of exactly that picture on this machine, with none of the game's own work around it. The draw
// runs as it is compiled, so whatever it reads back from GL sees the state it set.
class SceneReplay
{
public:
    explicit SceneReplay(const std::function<void()>& draw);
    ~SceneReplay();

    SceneReplay(const SceneReplay&) = delete;
    SceneReplay& operator=(const SceneReplay&) = delete;

    void Replay() const;

private:
    unsigned int List;
};
