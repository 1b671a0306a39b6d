#pragma once

#include "support/GameFrame.h"

#include <gtest/gtest.h>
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

// The game's scene as InitScene builds it, with bullets in flight over both halves, every fourth
// of them and the second rover exploding, drawn a few times so that the explosions have grown to
// a size that shows. An explosion grows with every draw, so a test that compares two ways of
// drawing builds one of these for each.
void InitBusyScene();

// Runs in the folder ZARNOK_ROOT names, with the GL test context, so that InitScene builds the
// game's scene from its own data files; goes back to the working folder afterwards.
class GameSceneTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    char oldWorkingDirectory[4096] = {};
};
