#pragma once

#include <string>

class Log;

// Asks the desktop's standard opener, "xdg-open", to show the web address. The opener runs as
// a process of its own with the address as its one argument; no shell reads the text. Waits
// for the opener, which hands the address on and returns. False, with a line in the log, when
// the opener cannot be started (a machine without one) or says it failed.
bool openWebAddress(const std::string& address, Log& log);
