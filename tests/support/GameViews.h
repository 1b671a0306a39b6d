#pragma once

#include "app/Game.h"
#include "match/Level.h"
#include "match/MatchState.h"
#include "support/GameFrame.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct NamedView
{
    const char* name;
    CameraView camera;
};

// The opening camera and views the camera keys reach from it: round the field, low over the
// floor, straight down, from under the floor (which looks up through it at the mirror image),
// past the top, and close in.
const std::vector<NamedView>& ReachableViews();

// The level's start with bullets in flight over both halves, every fourth of them and the second
// rover exploding, their explosions two ticks on so that they have grown to a size that shows.
MatchState BusyState(const Level& level);

// The game as the program builds it, with the GL test context and every model read from the
// game's own data files under ZARNOK_ROOT.
class GameSceneTest : public testing::Test
{
protected:
    void SetUp() override;

    std::unique_ptr<Game> scene;
};
