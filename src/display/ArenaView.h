#pragma once

#include "display/DarkenedTexture.h"
#include "display/ModelBatch.h"
#include "geometry/Box.h"

struct LevelModels;
struct Level;
struct MatchState;

// Draws a match as the players see it: the floor as a semi-transparent mirror, every object drawn
// reflected, masked to the floor, then upright. It reads the state and never changes it.
class ArenaView
{
public:
    // The models must outlive the view.
    explicit ArenaView(const LevelModels& models);

    // Expects the camera on the model-view matrix and a cleared stencil buffer. Where the mirror
    // image can show nowhere but through the floor, the mask would change no pixel, and it is left
    // out: on a software rasteriser it costs drawing the floor once more.
    void Draw(const Level& level, const MatchState& state);
    // The same picture, always masked.
    void DrawMaskingTheMirror(const Level& level, const MatchState& state);
    // Whether the mirror image Draw would draw now can show only through the floor. Expects the
    // camera on the model-view matrix, as Draw does.
    bool MirrorStaysOnFloor(const Level& level, const MatchState& state) const;
    // How bright the field is drawn from now on, the background from the next clear: 1 as the
    // game is played (and as the window starts), less to darken it all in the same passes.
    void SetBrightness(float brightness);
    // Upright, each flying bullet as a mark the size of a few pixels, whatever the distance: a
    // bright core in its rover's colour with a dark outline, which shows on the light floor and
    // on the dark walls alike. Off, the bullets are their models, as in the mirror.
    void SetBulletMarks(bool marked) { Marked = marked; }

private:
    void DrawScene(const Level& level, const MatchState& state, bool maskMirror);
    void DrawFloorInPlace(const Level& level, bool shapeOnly) const;
    void DrawLists(const Level& level, const MatchState& state, bool upright) const;
    void DrawBulletMarks(const MatchState& state) const;
    // A box, in the arena's frame, around everything the view draws for the match.
    Box DrawnBox(const Level& level, const MatchState& state) const;

    const LevelModels& Models;
    // The flying bullets, placed once for both passes of a frame.
    ModelBatch Flying;
    float Brightness = 1.0f;
    // The floor's texture at that brightness, while it is less than full.
    DarkenedTexture DarkFloor;
    bool Marked = false;
};
