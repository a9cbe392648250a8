#pragma once

// The game program: makes the window and the application, runs the main loop until the
// application asks to quit, and shuts down in order. Returns the process exit status.
int runGame(int argc, char** argv);
