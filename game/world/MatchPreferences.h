#pragma once

// The player's options that a match reads when it is made and when it ends.
struct MatchPreferences {
    // The match music plays, and the closing tune at the end.
    bool musicOn = true;
    // Bots greet, taunt and answer (the chat timers run only then).
    bool botChat = false;
    // The arcade display starts on: most labels and the HUD's lists hidden.
    bool arcadeMode = false;
};
