#pragma once

class Arena;
class Robot;
class VulcanBullet;

// Set once by the setup functions that InitScene calls, then read by the frame and the keys.
extern Arena* arena;
extern Robot* robot1;
extern Robot* robot2;
extern VulcanBullet* gun1;
extern VulcanBullet* gun2;

// The arena comes first because everything else is added to it; the guns need the robots.
void InitScene();
// One game step: all movement and contacts, then the reflective draw.
void StepScene();
