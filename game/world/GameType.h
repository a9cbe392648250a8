#pragma once

// The kinds of match. The world supports free-for-all and team; capture the flag is read from
// menus and the console but finishes a match on its first frame.
enum GameType : int { kFreeForAll = 1, kTeamGame = 2, kCaptureTheFlag = 4 };
