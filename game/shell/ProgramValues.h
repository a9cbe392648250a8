#pragma once

#include "game/shell/Preferences.h"

// Values the front end keeps for the whole run, outside the application object.
struct ProgramValues {
    int setupColumn = 1;  // 0 Maxclients, 1 map list, 2 Fraglimit
    int maxClients = 4;
    int fragLimit = 30;
    Preferences preferences;
    // The maker's web address, opened at exit when the player asks for it on the farewell screen.
    const char* webAddress = "https://vantors2.example.org/";
};

extern ProgramValues gProgram;
