#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Reads the whole of a regular file of at most limit bytes into bytes. Anything else is
// refused before it is read: a missing or unreadable file, a device, a pipe or a folder (which
// could block or never end), and a file past the limit, which stops being read at the limit.
// On failure the result is false and, when error is given, it gets the reason in a few words
// ("not a regular file", "larger than 67108864 bytes"). Shared by the game and the editor, so
// it depends on nothing but the C library.
bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string* error = nullptr);

// Opens a regular file for reading as a stream, for readers that take it a piece at a time;
// the caller closes it. Like readWholeFile it refuses, without waiting, what is no regular file
// (a pipe without a writer would block the open, a device may never end): null then, and
// error, when given, gets the reason ("not a regular file", "No such file or directory").
std::FILE* openRegularFile(const std::string& path, std::string* error = nullptr);
