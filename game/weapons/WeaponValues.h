#pragma once

#include <string>

// Reading the numbers of a weapon table entry the way formatted input reads them: leading
// blanks skipped, a number ends at the first character that cannot belong to it, and a field
// whose text does not start with a number keeps the value it had. A decimal number that is
// not finite ("nan", "inf", "1e999") counts as no number.
namespace weaponvalues {

void readInt(const std::string& text, int& value);
// "%d,%d": the second number only when the comma follows the first at once.
void readIntPair(const std::string& text, int& first, int& second);
void readFloat(const std::string& text, float& value);
// "%f,%f": the second number only when the comma follows the first at once.
// Gives how many numbers were read.
int readFloatPair(const std::string& text, float& first, float& second);
// A flag is on only for the exact text "True".
inline bool readFlag(const std::string& text) {
    return text == "True";
}

}  // namespace weaponvalues
