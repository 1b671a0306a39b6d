#pragma once

#include <string>
#include <vector>

// The back buffer of the game's 640 by 480 window as RGB bytes, bottom row first.
std::vector<unsigned char> CaptureFrame();

// How two frames of the same scene, drawn two ways, differ. Drawn along different paths, edges
// may round to the other side here and there, one pixel thin; anything the two ways draw
// differently shows as a patch, at least two pixels wide both ways.
struct FrameDifference
{
    int pixels = 0;
    std::string firstPatch; // where the first two-by-two block of differing pixels starts, if any
};
FrameDifference CompareFrames(const std::vector<unsigned char>& a,
                              const std::vector<unsigned char>& b);
