#pragma once

// The numbers key press bindings produce. The application carries out None and NewMap; the
// world carries out the rest, or hands them to the animator or the in-game editor while one of
// those tool modes is on.
namespace KeyCommand {
constexpr int None = 0;
// The in-game editor on an empty map ("new.vtm").
constexpr int NewMap = 1;
constexpr int Finish = 2;
constexpr int Screenshot = 4;
constexpr int FirePrimary = 5;
constexpr int FireSecondary = 6;
constexpr int Crouch = 7;
constexpr int NextWeapon = 8;
constexpr int PrevWeapon = 9;
// The animator's commands.
constexpr int AnimatorNextFrame = 10;
constexpr int AnimatorPrevFrame = 11;
constexpr int AnimatorNextVertex = 12;
constexpr int AnimatorNextAnimation = 13;
constexpr int AnimatorPlay = 14;
constexpr int AnimatorResetFrames = 15;
constexpr int AnimatorAddFrame = 16;
constexpr int AnimatorSave = 17;
constexpr int AnimatorUpperBody = 18;
constexpr int AnimatorRemoveFrame = 19;
// Bound to F6, Period and Numpad plus at start; nothing carries them out.
constexpr int F6Key = 21;
constexpr int PeriodKey = 24;
constexpr int NumpadPlusKey = 25;
// Tool modes: each command switches its mode on, or off again while it is on.
constexpr int Animator = 22;
constexpr int Editor = 23;
}  // namespace KeyCommand
