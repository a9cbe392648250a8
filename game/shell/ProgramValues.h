#pragma once

#include "game/shell/Preferences.h"

// The maker's web address: shown on the farewell screen and in the credits, and opened at exit
// when the player asks for it there.
inline constexpr const char* kWebAddress = "https://vantors2.example.org/";

// Values the front end keeps for the whole run, outside the application object.
struct ProgramValues {
    int setupColumn = 1;  // 0 Maxclients, 1 map list, 2 Fraglimit
    int maxClients = 4;
    int fragLimit = 30;
    Preferences preferences;
    const char* webAddress = kWebAddress;
};

extern ProgramValues gProgram;
