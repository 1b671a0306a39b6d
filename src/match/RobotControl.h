#pragma once

#include "match/MatchInput.h"
#include "objects/Bullet.h"

class Robot;
class VulcanBullet;

// What a command does to a robot: the step applies it, and anyone who must foresee the match (the
// computer player) applies it to a copy, so both can never disagree.

// Faster, Slower and the turns; Fire is not a drive command and changes nothing here.
void DriveRobot(Robot& robot, RobotCommand command);
// The bullet a Fire command adds, from the robot's gun point along its facing.
Bullet FireGun(const VulcanBullet& gun, const Robot& robot, int id);
