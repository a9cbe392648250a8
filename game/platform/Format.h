#pragma once

#include <cstdarg>
#include <string>

// Formats with printf rules into a string of whatever length the text needs.
std::string formatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
