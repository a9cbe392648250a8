#pragma once

// Teams; spawn point kinds use the same numbers (0 is a spawn point for anybody).
constexpr int kTeamNone = 0;
constexpr int kTeamRed = 1;
constexpr int kTeamBlue = 2;
