#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The words of a console line as the commands read them; the shell's and the match's commands
// share them.

// A number as the console reads it: leading digits with an optional sign, 0 when there are
// none, held to the 32-bit range.
int consoleDecimal(const std::string& text);
// The words from index `from` on, joined by single blanks.
std::string joinWords(const std::vector<std::string>& words, std::size_t from);
// Whether a name names a file of one folder: not empty, no folder part ("/" or "\\"), not "."
// or "..", no NUL.
bool isPlainFileName(const std::string& name);
