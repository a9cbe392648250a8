#pragma once

#include <string>

#include "game/anim/AnimationSet.h"

// Reads the readable source of an animation set: sections "[Name]" named as the set names
// its animations, each with "speed <blend per tick>" and one "frame x,y x,y ..." line per
// keyframe (six points for the lower body, five for the upper), ";" starting a comment.
// Animations without a section keep what the set had. On failure returns false and sets
// error to "<path>:<line>: <what>".
bool readAnimationSource(const std::string& path, LowerAnimationSet& set, std::string& error);
bool readAnimationSource(const std::string& path, UpperAnimationSet& set, std::string& error);
