#pragma once

// The field's background and the colours of its one light, at a brightness: 1 as the game is
// played, less to darken the whole picture behind the menu. A darkened field is drawn darker in
// the same passes, so darkening it costs no extra pass over the window. The light's place is the
// window's, given with the camera.
void LightField(float brightness);
